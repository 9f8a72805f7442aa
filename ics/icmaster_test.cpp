// Tests of ICMASTER: item records by ID and by description, and the change counter.
#include "ics/icmaster.h"

#include <gtest/gtest.h>

#include "host/hostcontext.h"
#include "ics/ictestdata.h"

using namespace host;

namespace {

// Exercises the item master calls by storing records and reading them back into fresh ones, so a
// value is checked as the file holds it and not just as the caller left it. Item builds the
// cleared record that serves both as data to store and as search key. The fixture opens the files
// before a test body runs, and the last argument of the calls picks the key: 1 for the item ID, 2
// for the description. Status variables start at a value the test does not expect, so a call that
// failed to set them would be caught.
ICMasterRecord Item(const char* id, const char* description) {
  ICMasterRecord r;
  ClearRecord(r);
  r.ItemID = id;
  r.ItemDescription = description;
  return r;
}

class ICMasterTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(2, 2);
  }
};

TEST_F(ICMasterTest, AddStoresChangeCounterZeroWhateverTheCallerHeld) {
  ICMasterRecord r = Item("HAMMER-16", "Claw hammer 16 oz");
  // 37 stands for a leftover count: the add must replace it with 0 both in this record and in the
  // stored one.
  r.ItemChangeCount = 37;
  r.Bytes254[3] = 0xAB;  // bytes without a name travel unchanged
  AddICMaster(r, 1);
  EXPECT_EQ(r.ItemChangeCount, 0);

  ICMasterRecord back = Item("HAMMER-16", "");
  Status st = 1;
  ReadICMaster(back, 0, 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.ItemChangeCount, 0);
  EXPECT_EQ(back.ItemDescription.str(), "Claw hammer 16 oz");
  EXPECT_EQ(back.Bytes254[3], 0xAB);
}

TEST_F(ICMasterTest, DescriptionKeyIgnoresCase) {
  ICMasterRecord a = Item("SAW", "SMITH hand saw");
  AddICMaster(a, 1);
  // The ID stays empty, so the item can be found through its description alone; the stored text
  // differs in case in both words.
  ICMasterRecord r = Item("", "smith HAND saw");
  Status st = 1;
  ReadICMaster(r, 0, 2, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(r.ItemID.str(), "SAW");
}

TEST_F(ICMasterTest, MissingItemIs101AndLeavesTheRecord) {
  ICMasterRecord a = Item("HAMMER-16", "Claw hammer");
  AddICMaster(a, 1);
  ICMasterRecord r = Item("NOSUCH", "kept");
  Status st = 0;
  ReadICMaster(r, 0, 1, st);
  EXPECT_EQ(st, kStatusNotFound);
  EXPECT_EQ(r.ItemDescription.str(), "kept");
  // Mode 1 steps to the next item instead of matching exactly; with a single item stored there is
  // none to step to.
  ReadICMaster(r, 1, 1, st);  // past the last item
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(ICMasterTest, ModifyTwiceRaisesTheCounterByTwo) {
  ICMasterRecord r = Item("HAMMER-16", "Claw hammer");
  AddICMaster(r, 1);
  ModICMaster(r, 1);
  // The same record can be modified again without a new read because the first call raised its
  // counter along with the file's: 0, then 1, then 2.
  ModICMaster(r, 1);
  EXPECT_EQ(r.ItemChangeCount, 2);
  ICMasterRecord back = Item("HAMMER-16", "");
  Status st = 1;
  ReadICMaster(back, 0, 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.ItemChangeCount, 2);
}

// Two users hold the same item; the one who stores first raises the counter, so the other's
// copy no longer matches the file, which is how a conflict is noticed before writing.
TEST_F(ICMasterTest, ChangeCounterShowsAnotherUsersChange) {
  ICMasterRecord r = Item("HAMMER-16", "Claw hammer");
  AddICMaster(r, 1);
  ICMasterRecord mine = Item("HAMMER-16", "");
  ICMasterRecord theirs = Item("HAMMER-16", "");
  Status st = 1;
  ReadICMaster(mine, 0, 1, st);
  ASSERT_EQ(st, 0);
  ReadICMaster(theirs, 0, 1, st);
  ASSERT_EQ(st, 0);
  theirs.ItemDescription = "Claw hammer, steel";
  ModICMaster(theirs, 1);

  ICMasterRecord now = Item("HAMMER-16", "");
  ReadICMaster(now, 0, 1, st);
  ASSERT_EQ(st, 0);
  // mine was read at count 0 and is not touched again, while the other store took the file and
  // theirs to 1.
  EXPECT_NE(now.ItemChangeCount, mine.ItemChangeCount);
  EXPECT_EQ(now.ItemChangeCount, theirs.ItemChangeCount);
  EXPECT_EQ(now.ItemDescription.str(), "Claw hammer, steel");
}

TEST_F(ICMasterTest, DeleteRemovesTheCurrentItem) {
  ICMasterRecord r = Item("HAMMER-16", "Claw hammer");
  AddICMaster(r, 1);
  Status st = 1;
  // The read makes the item current, which is what the delete below acts on.
  ReadICMaster(r, 0, 1, st);
  ASSERT_EQ(st, 0);
  DelICMaster(r, 1);
  ReadICMaster(r, 0, 1, st);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(ICMasterTest, ModifyThroughTheDescriptionKeyActsOnItsCurrentItem) {
  ICMasterRecord a = Item("A1", "Alpha");
  ICMasterRecord b = Item("B1", "Beta");
  AddICMaster(a, 1);
  AddICMaster(b, 1);
  ICMasterRecord r = Item("", "alpha");
  Status st = 1;
  ReadICMaster(r, 0, 2, st);
  ASSERT_EQ(st, 0);
  r.SellingPrice.b[0] = 1;
  // The key number matches the read above, which made A1 current through key 2. B1 is in the file
  // too, so a change that went to the wrong item would show when A1 is read back by ID.
  ModICMaster(r, 2);
  EXPECT_EQ(r.ItemChangeCount, 1);
  ICMasterRecord back = Item("A1", "");
  ReadICMaster(back, 0, 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.ItemChangeCount, 1);
  EXPECT_EQ(back.SellingPrice.b[0], 1);
}

}  // namespace
