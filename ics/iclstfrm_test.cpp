// Tests of ICLSTFRM: KifGetNext over a keyed file whose records are deleted as it goes.
#include "ics/iclstfrm.h"

#include <gtest/gtest.h>

#include "host/storage.h"
#include "ics/icsalesp.h"
#include "ics/ictestdata.h"

using namespace host;

namespace {

// Drives KifGetNext over the salesperson file through the handle of its key 1. A test adds
// records, makes one current with At, may delete it, and then steps on. At, Delete and KifGetNext
// must share the handle h_, because the current position belongs to it.
class KifGetNextTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(4, 1);
    h_ = ICHandle(4, 1);
  }
  void Add(const char* id) {
    ICSalespRecord r;
    ClearRecord(r);
    r.SalespersonID = id;
    AddICSalesp(r);
  }
  // Reads id through the list's handle, making it the current record.
  ICSalespRecord At(const char* id) {
    ICSalespRecord r;
    ClearRecord(r);
    r.SalespersonID = id;
    Status st = 1;
    KeyedRead(st, h_, &r, 0);
    EXPECT_EQ(st, 0) << id;
    return r;
  }
  void Delete() {
    Status st = 1;
    KeyedDelete(st, h_);
    ASSERT_EQ(st, 0);
  }
  int16_t h_ = -1;
};

// With moved at 0 the fallback is closed, so reaching "CC" shows that the position outlives the
// deletion of "BB".
TEST_F(KifGetNextTest, MovesToTheRecordAfterADeletedOne) {
  Add("AA");
  Add("BB");
  Add("CC");
  ICSalespRecord r = At("BB");
  Delete();
  uint8_t moved = 0;
  Status st = 1;
  KifGetNext(h_, &r, moved, false, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(r.SalespersonID.str(), "CC");
}

// Nothing follows "BB", and moved is 1, so the last remaining record is read while the status
// still reports 101.
TEST_F(KifGetNextTest, AfterTheLastRecordItFallsBackToTheNewLastOne) {
  Add("AA");
  Add("BB");
  ICSalespRecord r = At("BB");
  Delete();
  uint8_t moved = 1;
  Status st = 0;
  KifGetNext(h_, &r, moved, false, st);
  EXPECT_EQ(st, kStatusNotFound);
  EXPECT_EQ(r.SalespersonID.str(), "AA");
}

// Both reads find nothing here, which turns 101 into 99.
TEST_F(KifGetNextTest, DeletingTheOnlyRecordGives99) {
  Add("AA");
  ICSalespRecord r = At("AA");
  Delete();
  uint8_t moved = 1;
  Status st = 0;
  KifGetNext(h_, &r, moved, false, st);
  EXPECT_EQ(st, kKifFileEmpty);
}

TEST_F(KifGetNextTest, NotMovedAtTheEndStays101AndKeepsTheRecord) {
  Add("AA");
  ICSalespRecord r = At("AA");
  uint8_t moved = 0;
  Status st = 0;
  KifGetNext(h_, &r, moved, false, st);
  EXPECT_EQ(st, kStatusNotFound);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(r.SalespersonID.str(), "AA");
}

}  // namespace

namespace {

// "ZZ" sorts last, so there is never a next record, and the three rows reach the three messages by
// what is left on file and by moved.
TEST_F(KifGetNextTest, MessagesWhenAsked) {
  const struct {
    bool deleteLast;  // delete the current (last) record before the call
    bool keepOther;   // a second record stays on file
    uint8_t moved;
    Status status;
    const char* shown;
  } cases[] = {
      {true, true, 1, kStatusNotFound, "66 ICLstFrm"},
      {true, false, 1, kKifFileEmpty, "64 ICLstFrm"},
      {false, false, 0, kStatusNotFound, "66 KifGetNext"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    Add("ZZ");
    if (c.keepOther) Add("AA");
    ICSalespRecord r = At("ZZ");
    if (c.deleteLast) Delete();
    ScriptRun run("snap Enter");
    // A fresh copy for each row, since KifGetNext may write to it.
    uint8_t moved = c.moved;
    Status st = 0;
    KifGetNext(h_, &r, moved, true, st);
    EXPECT_EQ(st, c.status);
    EXPECT_NE(run.Snap(1).find(c.shown), std::string::npos) << run.Snap(1);
    // Empty the file for the next case.
    ICSalespRecord any;
    ClearRecord(any);
    // Each pass deletes the first record, so the next one becomes first, until the read fails on
    // the empty file.
    for (KeyedRead(st, h_, &any, 3); st == 0; KeyedRead(st, h_, &any, 3)) Delete();
  }
}

}  // namespace
