// Tests of ICLOC and ICSALESP: reading locations by number and by code, and the counters.
#include "ics/icloc.h"

#include <gtest/gtest.h>

#include "ics/icsalesp.h"
#include "ics/ictestdata.h"

using namespace host;

namespace {

// Exercises the location and salesperson record operations on test files. Each test adds its own
// records, then reads them back through a key to see what was really stored. Locations need both
// keys of file 6 open; the counter test for salespersons needs file 4.
class ICLocTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(6, 2);
    Open(4, 1);
  }
  void Location(int16_t no, const char* id, const char* name) {
    ICLocRecord r;
    ClearRecord(r);
    r.LocationNo = no;
    r.LocationID = id;
    r.LocationName = name;
    AddICLoc(r);
  }
};

// Only the field of the key in use is filled before each read, so the other fields can only come
// from the file.
TEST_F(ICLocTest, ReadByNumberAndByCode) {
  Location(1, "A", "Main Street Store");
  Location(2, "W", "River Road Warehouse");
  ICLocRecord r;
  ClearRecord(r);
  r.LocationID = "W";
  Status st = 1;
  ReadICLoc(r, 0, 2, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(r.LocationNo, 2);
  EXPECT_EQ(r.LocationName.str(), "River Road Warehouse");
  ClearRecord(r);
  r.LocationNo = 1;
  ReadICLoc(r, 0, 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(r.LocationID.str(), "A");
}

TEST_F(ICLocTest, UnknownCodeIs101WithoutStopping) {
  Location(1, "A", "Main Street Store");
  ICLocRecord r;
  ClearRecord(r);
  r.LocationID = "Q";
  Status st = 0;
  ReadICLoc(r, 0, 2, st);
  EXPECT_EQ(st, kStatusNotFound);
  // The cleared record still shows 0, so a failed read has not touched it.
  EXPECT_EQ(r.LocationNo, 0);
}

TEST_F(ICLocTest, LocationCounterStartsAtZeroAndCountsModifies) {
  ICLocRecord r;
  ClearRecord(r);
  r.LocationNo = 3;
  r.LocationID = "X";
  // A leftover counter, to show that adding resets it instead of storing the caller's value.
  r.LocationChangeCount = 9;
  AddICLoc(r);
  EXPECT_EQ(r.LocationChangeCount, 0);
  // No read is needed in between: the record just added is the current one of key 1.
  ModICLoc(r);
  ICLocRecord back;
  ClearRecord(back);
  back.LocationNo = 3;
  Status st = 1;
  ReadICLoc(back, 0, 1, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.LocationChangeCount, 1);
}

TEST_F(ICLocTest, SalespersonCounterStartsAtZeroAndCountsModifies) {
  ICSalespRecord r;
  ClearRecord(r);
  r.SalespersonID = "JD";
  r.SalespersonName = "Jane Doe";
  r.SalespersonChangeCount = -4;
  AddICSalesp(r);
  EXPECT_EQ(r.SalespersonChangeCount, 0);
  ModICSalesp(r);
  EXPECT_EQ(r.SalespersonChangeCount, 1);
  ICSalespRecord back;
  ClearRecord(back);
  back.SalespersonID = "JD";
  Status st = 1;
  // Reading into a second, cleared record proves the count reached the file, not just the caller's
  // copy.
  ReadICSalesp(back, 0, st);
  ASSERT_EQ(st, 0);
  EXPECT_EQ(back.SalespersonChangeCount, 1);
  EXPECT_EQ(back.SalespersonName.str(), "Jane Doe");
  back.SalespersonID = "ZZ";
  ReadICSalesp(back, 0, st);
  EXPECT_EQ(st, kStatusNotFound);
}

}  // namespace
