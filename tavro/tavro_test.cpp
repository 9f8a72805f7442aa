// The counter-ticket program end to end: the tavro executable runs headless on data sets
// made by `icdata init --seed` from the example seed, and the files are read back afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/storage.h"
#include "tavro/icctmp.h"
#include "tavro/ictct.h"
#include "tavro/tavro1.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string BinDir() {
  const char* env = std::getenv("ICS_BINARY_DIR");
  return env != nullptr ? env : ICS_BINARY_DIR;
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One data set from the example seed (adapted by the test) and the runs of the program on it.
class TavroRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tavro-test-XXXXXX";
    root_ = mkdtemp(tmpl);
    seed_ = json::parse(ReadText(fs::path(ICS_SOURCE_DIR) / "tools/icdata/seed-example.json"));
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Data() const { return root_ / "data"; }

  // Creates the data set from the (adapted) seed.
  void Create() {
    std::ofstream(root_ / "seed.json") << seed_.dump();
    std::string cmd = BinDir() + "/icdata init " + Data().string() + " --seed " +
                      (root_ / "seed.json").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  // Runs tavro on the data set with the key script; returns the exit status and leaves the
  // screens in screens_.
  int Run(const std::string& script, const std::string& mode = "", int station = 1) {
    std::ofstream(root_ / "keys") << script;
    std::string cmd = BinDir() + "/tavro --data " + Data().string() + " --date 2026-12-21" +
                      " --station " + std::to_string(station) + " --keys " +
                      (root_ / "keys").string() + " --screens " + (root_ / "screens").string();
    if (!mode.empty()) cmd += " --mode " + mode;
    cmd += " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    screens_ = ReadText(root_ / "screens");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // `icdata dump` of one file, one record a line.
  std::string Dump(const std::string& name) {
    std::string out = (root_ / "dump").string();
    std::string cmd = BinDir() + "/icdata dump " + Data().string() + " " + name + " > " + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadText(out);
  }

  // Exit status of `icdata check` (0 clean).
  int Check() {
    std::string cmd = BinDir() + "/icdata check " + Data().string() + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // Every record of a keyed file the data-set tool does not dump, in key order.
  template <typename R>
  std::vector<R> Records(const char* name) {
    std::vector<R> out;
    EXPECT_EQ(host::DataSetOpen(Data().string()), host::kStatusOk);
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(st, name, 1, 1, h);
    EXPECT_EQ(st, host::kStatusOk) << name;
    R r{};
    for (int16_t mode = host::kReadFirst;; mode = host::kReadNext) {
      host::KeyedRead(st, h, &r, mode);
      if (st != host::kStatusOk) break;
      out.push_back(r);
    }
    host::KeyedClose(st, h);
    host::DataSetClose();
    return out;
  }

  // Adds records to a keyed file of the data set.
  template <typename R>
  void Add(const char* name, const std::vector<R>& records) {
    ASSERT_EQ(host::DataSetOpen(Data().string()), host::kStatusOk);
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(st, name, 1, 1, h);
    ASSERT_EQ(st, host::kStatusOk) << name;
    for (const R& r : records) {
      host::KeyedAdd(st, h, &r);
      ASSERT_EQ(st, host::kStatusOk) << name;
    }
    host::KeyedClose(st, h);
    host::DataSetClose();
  }

  bool Shows(const std::string& text) const { return screens_.find(text) != std::string::npos; }

  fs::path root_;
  json seed_;
  std::string screens_;
};

// Keys that open the batch of 12/21/26 at location A (the date field offers the processing
// date, 12/21/26) and accept it.
const char* kOpenTodayA = "Enter \"A\" Enter \"Y\" Enter\n";
// Keys that open the seeded batch of 12/18/26 at location A.
const char* kOpenSeededBatch = "\"12/18/26\" Enter \"A\" Enter \"Y\" Enter\n";
// On the ticket header screen: take the offered number, make the ticket a void, save it.
const char* kVoidTicket = "Enter \"V\" Enter \"void\" Enter \"Y\" Enter\n";
// F7, the register shortage as it is, and Y: the batch is stored and posted.
const char* kStoreBatch = "F7 Enter \"Y\" Enter\n";

// ---- The offered ticket number -----------------------------------------------------------

TEST(ProposeTicketNo, FollowsTheLastNumberSaved) {
  struct Case {
    const char* last;
    const char* proposed;
  } cases[] = {
      {"000123", "124"},   {"999999", "1"},     {"100", "101"},       {"7", "8"},
      {"AB0099", "AB0100"}, {"AB9999", "AB0001"}, {"XY12345", "XY12346"}, {"12345A", ""},
      {"ABCD", ""},        {"AB12", ""},        {"", ""},             {"A1B2345", "A1B2346"}, {"AB12C345", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposeTicketNo(c.last), c.proposed) << c.last;
}

// ---- Batch screen ------------------------------------------------------------------------

TEST_F(TavroRun, EscapeOnTheEmptyBatchScreenEndsWithoutAQuestion) {
  Create();
  EXPECT_EQ(Run("Esc\n"), 0);
  EXPECT_EQ(screens_, "");  // nothing was asked: no snap, not even the last one
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, DatesOutsideTheProcessingMonthOrLaterAreRefused) {
  Create();
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"12/22/26", "85 TAVROb"},  // the processing month, later than the processing date
      {"01/05/27", "85 TAVROb"},
      {"11/30/26", "86 TAVROb"},
      {"12/21/25", "86 TAVROb"},
  };
  for (const Case& c : cases) {
    std::string keys = std::string("\"") + c.typed + "\" Enter snap Enter snap Esc\n";
    EXPECT_EQ(Run(keys), 0) << c.typed;
    EXPECT_TRUE(Shows(c.message)) << c.typed << "\n" << screens_;
    // The refused date gives way to the previous one, the processing date.
    size_t second = screens_.find("--- snap 2");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(screens_.find("Date 12/21/26", second), std::string::npos) << c.typed;
  }
  EXPECT_EQ(Run("\"12/01/26\" Enter snap Esc\n"), 0);  // earlier in the month is fine
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
}

TEST_F(TavroRun, LocationsNotOnFileOrUnusableAreRefused) {
  Create();
  EXPECT_EQ(Run("Enter \"Q\" Enter snap Enter Esc\n"), 0);
  EXPECT_TRUE(Shows("22 TAVROb")) << screens_;
  EXPECT_EQ(Run("Enter \"X\" Enter snap Enter Esc\n"), 0);  // LocationDeleted 1
  EXPECT_TRUE(Shows("158 TAVROb")) << screens_;
  EXPECT_EQ(Run("Enter \"W\" Enter snap Esc\n"), 0);
  EXPECT_TRUE(Shows("River Road Warehouse")) << screens_;
  EXPECT_FALSE(Shows("TAVROb"));
}

TEST_F(TavroRun, TheModeDecidesWhichBatchesMayBeOpened) {
  Create();
  // Entering new batches: the seeded batch of 12/18 is on file.
  EXPECT_EQ(Run(std::string(kOpenSeededBatch) + "snap Enter Esc\n"), 0);
  EXPECT_TRUE(Shows("145 TAVROb")) << screens_;
  // Changing batches: there is none of 12/21.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Enter Esc\n", "E"), 0);
  EXPECT_TRUE(Shows("88 TAVROb")) << screens_;
  // Changing the seeded batch is allowed; its ticket 100 is listed with its number.
  EXPECT_EQ(Run(std::string(kOpenSeededBatch) + "snap Esc\n", "E"), 0);
  EXPECT_TRUE(Shows("Ticket Number")) << screens_;
  EXPECT_FALSE(Shows("TAVROb"));
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, NothingToChangeEndsAnEditRun) {
  seed_["files"]["ICSTATUS"]["CTInProcess"] = 0;
  seed_["files"].erase("ICBTCHDR");
  seed_["files"].erase("ICCTHDR");
  seed_["files"].erase("ICCTMP");
  seed_["files"]["ICSTATUS"]["CTHeaderCount"] = 0;
  Create();
  EXPECT_EQ(Run("snap Enter\n", "E"), 0);
  EXPECT_TRUE(Shows("91 TAVROb")) << screens_;
}

// ---- Tickets, posting and discarding -----------------------------------------------------

TEST_F(TavroRun, AVoidTicketIsPostedWithItsBatch) {
  Create();
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket + "snap " + kStoreBatch + "Esc\n"), 0);
  // The next ticket was offered the following number.
  EXPECT_TRUE(Shows("Ticket Number A102")) << screens_;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("TicketDate":"2026-12-21","Location":"A","TicketNo":"A101","TicketType":"V")"),
            std::string::npos)
      << headers;
  EXPECT_NE(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-21")"), std::string::npos);
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":2)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTDrawerTable":["101")"), std::string::npos) << status;
  EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty());
  EXPECT_EQ(Check(), 0);

  // Stored again with another ticket: the batch header is rewritten, not counted again.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "\"102\" " + kVoidTicket + kStoreBatch + "Esc\n", "E"),
            0);
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketNo":"A102")"), std::string::npos);
  std::string batches = Dump("ICBTCHDR");
  EXPECT_EQ(std::count(batches.begin(), batches.end(), '\n'), 2) << batches;
  status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":3)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, SavingATicketInErrorClearsItOnce) {
  seed_["files"]["ICCTHDR"].push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"},
                                       {"TicketNo", "A101"}, {"TicketType", "V"},
                                       {"InError", 1}, {"Lines", json::array()}});
  seed_["files"]["ICSTATUS"]["CTHeaderCount"] = 2;
  seed_["files"]["ICBTCHDR"][0]["ErrorCount"] = 1;
  Create();
  // Saved twice in one run: the second save finds the flag already cleared.
  std::string keys = std::string(kOpenSeededBatch) + "\"101\" Enter Enter Enter \"Y\" Enter " +
                     "\"101\" Enter Enter Enter \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  std::string batch = Dump("ICBTCHDR");
  EXPECT_NE(batch.find(R"("BatchFlag":0,"ErrorCount":0)"), std::string::npos) << batch;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("TicketNo":"A101","TicketType":"V")"), std::string::npos) << headers;
  EXPECT_EQ(headers.find(R"("InError":1)"), std::string::npos) << headers;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, AnotherNumberAfterAChangeAsksBeforeTheChangeIsLost) {
  Create();
  // A new ticket 101 with a description, then the number 200 typed over it: No keeps 101.
  std::string keys = std::string(kOpenTodayA) + "Enter Enter \"lunch\" Enter Up Up Up \"200\" " +
                     "Enter snap \"N\" Enter snap Esc snap \"Y\" Enter\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("You have made changes to the current Counter Ticket")) << screens_;
  size_t second = screens_.find("--- snap 2");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(screens_.find("Ticket Number A101", second), std::string::npos) << screens_;
  // Escape with the change unsaved asks whether to end.
  EXPECT_NE(screens_.find("Are You Sure? (Y/N)", second), std::string::npos) << screens_;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, EscapeAfterASavedTicketLeavesThePermanentFilesAsTheyWere) {
  Create();
  const char* files[] = {"ICCTHDR", "ICCTDTL", "ICBTCHDR", "ICCTMP"};
  std::vector<std::string> before;
  for (const char* f : files) before.push_back(Dump(f));
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket + "Esc snap \"Y\" Enter\n"), 0);
  EXPECT_TRUE(Shows("If you escape at this point you will lose all of")) << screens_;
  EXPECT_TRUE(Shows("the data entered for this counter ticket batch.")) << screens_;
  for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(Dump(files[i]), before[i]) << files[i];
  EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty());
  EXPECT_TRUE(Records<CTPayment>("ICCTTMP").empty());
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, DeletingTheLastTicketOfABatchRemovesTheBatchWhenPosted) {
  Create();
  // Ticket 100 of the seeded batch: opened, F4, Yes; then the batch is stored.
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter F4 snap \"Y\" Enter F7 snap " +
                     "Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_TRUE(Shows("Delete OK? (Y/N)")) << screens_;
  EXPECT_TRUE(Shows("BATCH TOTALS"));
  EXPECT_EQ(Dump("ICCTHDR"), "");
  EXPECT_EQ(Dump("ICBTCHDR"), "");
  EXPECT_EQ(Dump("ICCTMP"), "");
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":0)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":0)"), std::string::npos) << status;
  EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty());
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ADeletedTicketTypedAgainComesBackWithItsTotals) {
  Create();
  // The totals row after F4 on ticket 100, and after typing 100 again.
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter F4 \"Y\" Enter F7 snap Enter " +
                     "\"N\" Enter \"100\" Enter F7 snap Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  size_t second = screens_.find("--- snap 2");
  ASSERT_NE(second, std::string::npos) << screens_;
  std::string deleted = screens_.substr(0, second);
  std::string restored = screens_.substr(second);
  const char* zero = "                 0.00           0.00            0.00               0.00";
  const char* full = "               107.00         107.00            0.00             107.00";
  EXPECT_NE(deleted.find(zero), std::string::npos) << deleted;
  EXPECT_NE(restored.find(full), std::string::npos) << restored;
  // Posted after the restore: ticket 100 and its batch are still there.
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketNo":"A100")"), std::string::npos);
  EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"107.00")"), std::string::npos);
  EXPECT_NE(Dump("ICCTMP").find(R"("CashAmount":"107.00")"), std::string::npos);
  EXPECT_EQ(Check(), 0);
}

// ---- Several workstations ----------------------------------------------------------------

TEST_F(TavroRun, ABatchIsWorkedAtOneWorkstationAtATime) {
  Create();
  // Workstation 1 opens the batch and saves a ticket, and is still at work (its script ends
  // while it waits, so its records stay as a running workstation's would).
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket, "", 1), 4);
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Enter Esc\n", "", 2), 0);
  EXPECT_TRUE(Shows("Counter Ticket Batch is being changed at workstation 1   83 TAVROb"))
      << screens_;
  // Workstation 1 again: what it left is gone; it opens the batch, keys a ticket, posts.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap " + kVoidTicket + kStoreBatch + "Esc\n", "", 1), 0);
  EXPECT_TRUE(Shows("Ticket Number A101")) << screens_;
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  // Now workstation 2 may change it.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Esc\n", "E", 2), 0);
  EXPECT_TRUE(Shows("Ticket Number")) << screens_;
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ARestartedWorkstationRemovesOnlyWhatItLeftBehind) {
  Create();
  // Workstation 3 loses power while it holds the batch with a ticket.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket, "", 3), 4);
  // Its payment record of a ticket, and workstation 5's work of another batch.
  auto temp = [](int16_t station, int day, const char* location, const char* number) {
    CTTempHeader h{};
    SetCTTempHeaderKey(h, host::DateOf(2026, 12, day), host::PStr<1>::of(location), station,
                       host::PStr<8>::of(number));
    h.Ticket.TicketType = host::PStr<1>::of("R");
    return h;
  };
  std::vector<CTTempHeader> headers = {temp(3, 21, "A", "A77"), temp(5, 20, "W", "W5")};
  Add("ICTCTHDR", headers);
  std::vector<CTPayment> payments;
  for (const CTTempHeader& h : headers) {
    CTPayment p{};
    SetCTPaymentKey(p, h.Ticket);
    payments.push_back(p);
  }
  Add("ICCTTMP", payments);
  std::string permanent = Dump("ICCTHDR");

  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Esc\n", "", 3), 0);
  EXPECT_TRUE(Shows("Ticket Number A101")) << screens_;  // the lost ticket was never stored
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  std::vector<CTTempHeader> left = Records<CTTempHeader>("ICTCTHDR");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].StationNo, 5);
  std::vector<CTPayment> paid = Records<CTPayment>("ICCTTMP");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].TicketNo.view(), "W5");
  EXPECT_EQ(Dump("ICCTHDR"), permanent);
}

}  // namespace
