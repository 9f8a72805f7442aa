// Tests of ICASSM: counting the components of an assembly.
#include "ics/icassm.h"

#include <gtest/gtest.h>

#include "ics/ictestdata.h"

using namespace host;

namespace {

// Runs the component operations on file 72, which SetUp opens on key 1 after the base fixture's
// setup. Component adds a record with two IDs and the rest cleared. The tests then count, change
// and delete such records, or provoke a read failure.
class ICAssmTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(72, 1);
  }
  void Component(const char* assembly, const char* component) {
    ICAssmRecord r;
    ClearRecord(r);
    r.AssemblyID = assembly;
    r.ComponentID = component;
    AddICAssm(r, 1);
  }
};

TEST_F(ICAssmTest, CountsTheComponentsOfOneAssembly) {
  Component("KIT", "HAMMER-16");
  Component("KIT", "SAW");
  Component("KIT", "SCREWDRIVER");
  Component("TOOLKIT", "HAMMER-16");
  Component("TOOLKIT", "SCREWDRIVER");
  const struct {
    const char* assembly;
    int16_t count;
  } cases[] = {
      {"KIT", 3},
      {"TOOLKIT", 2},
      {"KIT2", 0},      // none, another assembly follows
      {"TOOL", 0},      // a prefix of TOOLKIT is another assembly
      {"ZZZ", 0},       // none, the file ends
      {"", 0},
  };
  for (const auto& c : cases) {
    // Starts at -1 so that an expected 0 must have been written by the call.
    int16_t count = -1;
    CountICAssm(PStr<21>::of(c.assembly), count);
    EXPECT_EQ(count, c.count) << c.assembly;
  }
}

TEST_F(ICAssmTest, EmptyFileCountsZero) {
  int16_t count = -1;
  CountICAssm(PStr<21>::of("KIT"), count);
  EXPECT_EQ(count, 0);
}

TEST_F(ICAssmTest, ModifyAndDeleteActOnTheRecordRead) {
  Component("KIT", "SAW");
  ICAssmRecord r;
  ClearRecord(r);
  r.AssemblyID = "KIT";
  r.ComponentID = "SAW";
  Status st = 1;
  // This read also makes the record current for the rewrite below.
  ReadICAssm(r, 0, 1, st);
  ASSERT_EQ(st, 0);
  r.ComponentQty.b[0] = 7;
  ModICAssm(r, 1);
  ICAssmRecord back = r;
  // Cleared here so that the 7 can only come from the file.
  back.ComponentQty.b[0] = 0;
  ReadICAssm(back, 0, 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.ComponentQty.b[0], 7);
  // Deletes the record left current by the last read; the contents of back are not used.
  DelICAssm(back, 1);
  int16_t count = -1;
  CountICAssm(PStr<21>::of("KIT"), count);
  EXPECT_EQ(count, 0);
}

TEST_F(ICAssmTest, AReadFailureEndsTheProgram) {
  // With the files closed, the first read inside CountICAssm fails.
  CloseAllICFiles();
  int16_t count = -1;
  ExpectFileFailure([&] { CountICAssm(PStr<21>::of("KIT"), count); }, kStatusNotOpen,
                    "CountICAssm", "count");
}

}  // namespace
