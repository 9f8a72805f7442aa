// Storing a batch against counters of the status records that are close to what their 16 bits
// hold: a store that would take one past 32767 is refused with the counter named and nothing
// written, and the batch can still be given up or stored afterwards; a store that reaches 32767
// exactly goes through.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ics/ictct.h"
#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

// A new batch with one void ticket adds one to each of the three counters.
TEST_F(TavroRun, ACounterThatWouldPass32767RefusesTheStore) {
  struct Case {
    const char* file;
    const char* field;
    int value;
    const char* named;  // the counter's name in the refusal; null: the store goes through
  } cases[] = {
      {"ICSTATUS", "CTHeaderCount", 32767, "counter tickets on file"},
      {"ICSTATUS", "CTInProcess", 32767, "counter-ticket batches in process"},
      {"GLSTATUS", "GLPendingCount", 32767, "inventory work waiting for the ledger"},
      {"ICSTATUS", "CTHeaderCount", 32766, nullptr},
  };
  const json seed = seed_;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + std::to_string(c.value));
    RemoveData();
    seed_ = seed;
    seed_["files"][c.file][c.field] = c.value;
    Create();
    const std::string headers = Dump("ICCTHDR");
    const std::string batches = Dump("ICBTCHDR");
    // The answer refused, then the batch given up; or stored, and the program left.
    std::string keys = std::string(kOpenTodayA) + kVoidTicket + "F7 Enter \"Y\" Enter snap ";
    keys += c.named != nullptr ? "Enter \"N\" Enter Esc \"Y\" Enter\n" : "Esc\n";
    ASSERT_EQ(Run(keys), 0) << screens_;
    const json counted = json::parse(Dump(c.file));
    if (c.named == nullptr) {
      EXPECT_FALSE(Shows("166 TAVRO8")) << screens_;
      EXPECT_EQ(counted[c.field], 32767);
      EXPECT_NE(Dump("ICCTHDR"), headers);
      continue;
    }
    EXPECT_TRUE(Shows("166 TAVRO8")) << screens_;
    EXPECT_TRUE(Shows(std::string("The count of ") + c.named + " cannot pass 32767")) << screens_;
    EXPECT_EQ(counted[c.field], c.value) << "the counter wrapped or moved";
    EXPECT_EQ(Dump("ICCTHDR"), headers);
    EXPECT_EQ(Dump("ICBTCHDR"), batches);
    const json ic = json::parse(Dump("ICSTATUS"));
    const json gl = json::parse(Dump("GLSTATUS"));
    const json& seeded = seed_["files"];
    for (const char* field : {"CTHeaderCount", "CTInProcess"})
      EXPECT_EQ(ic[field], seeded["ICSTATUS"][field]) << field;
    EXPECT_EQ(gl["GLPendingCount"], seeded["GLSTATUS"]["GLPendingCount"]);
    EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty()) << "the batch was not given up";
  }
}

}  // namespace
