// The host's file services: read modes, positions, changes, record files, transactions,
// faults, names, and a second workstation on the same data set.
#include "host/storage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/testing/fault_backend.h"
#include "host/testing/fault_sweep.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Test record, 24 bytes.
//   offset  width  name
//   0       9      Code    PStr<8>: key 1, unique, without regard to case
//   9       2      Group   key 2, duplicates allowed
//   11      4      Amount
//   15      9      Tag     carried unchanged
struct Rec {
  PStr<8> Code;
  I16 Group;
  I32 Amount;
  char Tag[9];
};
static_assert(sizeof(Rec) == 24);

Rec R(const char* code, int16_t group = 0, int32_t amount = 0) {
  Rec r;
  ClearRecord(r);
  r.Code = code;
  r.Group = group;
  r.Amount = amount;
  std::memcpy(r.Tag, "tag-bytes", 9);
  return r;
}

FileDef TestFile(const char* name) {
  FileDef def;
  def.Name = name;
  def.RecordLength = sizeof(Rec);
  def.Keys = {KeyDef{{{0, 9, kSegPText, true}}, true}, KeyDef{{{9, 2, kSegInt, false}}, false}};
  return def;
}

std::string Hex(const void* p, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    uint8_t b = static_cast<const uint8_t*>(p)[i];
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.path();
    ASSERT_FALSE(root_.empty());
    dir_ = TestDataSetName(root_ + "/ds");
    DataSetBusyWait(5000);
    ASSERT_EQ(DataSetCreate(dir_), kStatusOk);
    ASSERT_EQ(FileDefine(TestFile("ITEMS")), kStatusOk);
  }
  void TearDown() override {
    DataSetClose();
    DataSetBusyWait(5000);
  }

 public:
  Handle Open(int16_t key, const char* name = "ITEMS") {
    Status st;
    Handle h;
    KeyedOpen(st, name, key, kOpenShared, h);
    EXPECT_EQ(st, kStatusOk);
    return h;
  }
  void Add(Handle h, const Rec& r) {
    Status st;
    KeyedAdd(st, h, &r);
    ASSERT_EQ(st, kStatusOk) << r.Code.str();
  }
  // Reads with mode; the record's code, or "-" and the status when nothing was read.
  std::string Read(Handle h, int16_t mode, Rec r = R("")) {
    Status st;
    KeyedRead(st, h, &r, mode);
    if (st != kStatusOk) return "-" + std::to_string(st);
    return r.Code.str() + (r.Group != 0 ? "/" + std::to_string(r.Group) : "");
  }
  // Codes from a read with mode first, then reads with mode then until one fails.
  std::string Walk(Handle h, int16_t first, int16_t then, Rec start = R("")) {
    std::string out;
    for (std::string got = Read(h, first, start); got[0] != '-'; got = Read(h, then)) {
      out += (out.empty() ? "" : " ") + got;
    }
    return out;
  }
  int Fixture(const std::string& args) {
    std::string cmd = std::string(ICS_BINARY_DIR) + "/storage_fixture " + dir_ + " " + args;
    return std::system(cmd.c_str());
  }

  TestDir temp_{"storage_test."};
  std::string root_, dir_;
};

TEST_F(StorageTest, ReadModesOverUniqueAndDuplicateKeys) {
  Handle k1 = Open(1), k2 = Open(2);
  for (const Rec& r : {R("B", 2), R("a", 1), R("D", 2), R("C", 1), R("E", 2)}) Add(k1, r);

  EXPECT_EQ(Walk(k1, kReadFirst, kReadNext), "a/1 B/2 C/1 D/2 E/2");  // case folded: a = A
  EXPECT_EQ(Walk(k1, kReadLast, kReadPrevious), "E/2 D/2 C/1 B/2 a/1");
  // Duplicates come in the order they were added, both ways.
  EXPECT_EQ(Walk(k2, kReadFirst, kReadNext), "a/1 C/1 B/2 D/2 E/2");
  EXPECT_EQ(Walk(k2, kReadLast, kReadPrevious), "E/2 D/2 B/2 C/1 a/1");
  // Equal finds the first duplicate; greater or equal the first at or above.
  EXPECT_EQ(Read(k2, kReadEqual, R("", 2)), "B/2");
  EXPECT_EQ(Read(k2, kReadNext), "D/2");
  EXPECT_EQ(Read(k1, kReadEqual, R("c")), "C/1");
  EXPECT_EQ(Read(k1, kReadGreaterOrEqual, R("BB")), "C/1");
  EXPECT_EQ(Read(k1, kReadGreaterOrEqual, R("Z")), "-101");
  EXPECT_EQ(Read(k2, kReadEqual, R("", 3)), "-101");
  EXPECT_EQ(Read(k1, kReadGreaterOrEqual, R("")), "a/1");
  // A failed equal read places the handle at the searched key.
  EXPECT_EQ(Read(k1, kReadEqual, R("BB")), "-101");
  EXPECT_EQ(Read(k1, kReadNext), "C/1");
  EXPECT_EQ(Read(k1, kReadEqual, R("BB")), "-101");
  EXPECT_EQ(Read(k1, kReadPrevious), "B/2");
  // A handle just opened: next reads the first record, previous the last.
  EXPECT_EQ(Read(Open(2), kReadNext), "a/1");
  EXPECT_EQ(Read(Open(2), kReadPrevious), "E/2");
  // Running off either end gives 101.
  EXPECT_EQ(Read(k1, kReadLast), "E/2");
  EXPECT_EQ(Read(k1, kReadNext), "-101");
  EXPECT_EQ(Read(k1, kReadFirst), "a/1");
  EXPECT_EQ(Read(k1, kReadPrevious), "-101");
  EXPECT_EQ(Read(k1, 6), "-108");
  EXPECT_EQ(Read(k1, -1), "-108");
}

// Eight keys, each its own order; keys of several segments of mixed types.
TEST_F(StorageTest, EveryKeyOfAnEightKeyFileHasItsOwnOrder) {
  // Records of 8 bytes; key n is byte n - 1, except key 8: byte 7 descending by its sign
  // (signed), then byte 0.
  FileDef def;
  def.Name = "WIDE";
  def.RecordLength = 8;
  for (uint16_t k = 0; k < 7; ++k) def.Keys.push_back(KeyDef{{{k, 1, kSegUInt, false}}, false});
  def.Keys.push_back(KeyDef{{{7, 1, kSegInt, false}, {0, 1, kSegUInt, false}}, true});
  ASSERT_EQ(FileDefine(def), kStatusOk);
  const uint8_t recs[3][8] = {{1, 3, 2, 1, 3, 2, 1, 0x80},  // a: key 8 = (-128, 1)
                              {2, 1, 3, 2, 1, 3, 2, 0x7F},  // b: key 8 = (127, 2)
                              {3, 2, 1, 3, 2, 1, 3, 0xFF}}; // c: key 8 = (-1, 3)
  const char* expected[8] = {"abc", "bca", "cab", "abc", "bca", "cab", "abc", "acb"};
  Status st;
  Handle add;
  KeyedOpen(st, "WIDE", 1, 1, add);
  for (const auto& r : recs) {
    KeyedAdd(st, add, r);
    ASSERT_EQ(st, kStatusOk);
  }
  for (int16_t key = 1; key <= 8; ++key) {
    Handle h;
    KeyedOpen(st, "WIDE", key, 1, h);
    ASSERT_EQ(st, kStatusOk) << key;
    std::string order;
    uint8_t r[8];
    for (KeyedRead(st, h, r, kReadFirst); st == kStatusOk; KeyedRead(st, h, r, kReadNext)) {
      order += static_cast<char>('a' + r[0] - 1);
    }
    EXPECT_EQ(order, expected[key - 1]) << "key " << key;
  }
  uint8_t dup[8] = {9, 9, 9, 9, 9, 9, 9, 0x80};
  dup[0] = 1;  // key 8 = (-128, 1) again
  KeyedAdd(st, add, dup);
  EXPECT_EQ(st, kStatusDuplicateKey);
}

TEST_F(StorageTest, ReadCopiesTheWholeRecordAndAFailedReadLeavesItAlone) {
  Handle h = Open(1);
  Rec in = R("X1", 7, -123456);
  Add(h, in);
  Rec out = R("x1");
  Status st;
  KeyedRead(st, h, &out, kReadEqual);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(std::memcmp(&out, &in, sizeof(Rec)), 0);
  Rec miss = R("Y");
  Rec before = miss;
  KeyedRead(st, h, &miss, kReadEqual);
  EXPECT_EQ(st, kStatusNotFound);
  EXPECT_EQ(std::memcmp(&miss, &before, sizeof(Rec)), 0);
}

TEST_F(StorageTest, NextAndPreviousAfterTheCurrentRecordWasDeleted) {
  Handle k1 = Open(1), k2 = Open(2);
  for (const Rec& r : {R("A", 1), R("B", 2), R("C", 2), R("D", 2), R("E", 3)}) Add(k1, r);
  Status st;
  // Key 2, in the middle of duplicates: delete C, next is D, previous is B.
  EXPECT_EQ(Read(k2, kReadEqual, R("", 2)), "B/2");
  EXPECT_EQ(Read(k2, kReadNext), "C/2");
  KeyedDelete(st, k2);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Read(k2, kReadNext), "D/2");
  EXPECT_EQ(Read(k2, kReadPrevious), "B/2");
  // Key 1: delete B through key 1 while key 2 stands on it.
  EXPECT_EQ(Read(k1, kReadEqual, R("B")), "B/2");
  KeyedDelete(st, k1);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Read(k1, kReadNext), "D/2");
  EXPECT_EQ(Read(k2, kReadNext), "D/2");
  // Delete every record while walking: each next finds the one after.
  std::string seen;
  for (std::string got = Read(k1, kReadFirst); got[0] != '-'; got = Read(k1, kReadNext)) {
    seen += got + " ";
    KeyedDelete(st, k1);
    ASSERT_EQ(st, kStatusOk);
  }
  EXPECT_EQ(seen, "A/1 D/2 E/3 ");
  EXPECT_EQ(Read(k1, kReadFirst), "-101");
  EXPECT_EQ(Read(k2, kReadLast), "-101");
}

// A long walk goes on from where the last read left it; what changes while it goes on is seen
// all the same.
TEST_F(StorageTest, WalkSeesWhatChangesWhileItGoesOn) {
  Handle walk = Open(2), other = Open(1);
  Status st;
  TransBegin(st);
  for (int i = 0; i < 300; ++i) {
    char code[8];
    std::snprintf(code, sizeof code, "C%03d", i);
    Add(other, R(code, static_cast<int16_t>(i / 100 + 1)));  // groups 1, 2, 3 of 100 each
  }
  TransCommit(st);
  ASSERT_EQ(st, kStatusOk);
  std::string seen;
  int count = 0;
  for (std::string got = Read(walk, kReadFirst); got[0] != '-'; got = Read(walk, kReadNext)) {
    ++count;
    if (count == 50) {
      // Through another handle: a record ahead goes to the end, one ahead is deleted, one
      // is added ahead.
      Rec r = R("C060");
      ASSERT_EQ(Read(other, kReadEqual, r), "C060/1");
      r = R("C060", 9);
      KeyedModify(st, other, &r);
      ASSERT_EQ(st, kStatusOk);
      ASSERT_EQ(Read(other, kReadEqual, R("C061")), "C061/1");
      KeyedDelete(st, other);
      ASSERT_EQ(st, kStatusOk);
      Add(other, R("NEW", 1));
    }
    if (count == 150) {
      // By another workstation, seen once this one has waited for a key.
      Rec m = R("FROMTWO", 2);
      ASSERT_EQ(Fixture("add ITEMS " + Hex(&m, sizeof m)), 0);
      StorageIdle();
    }
    if (got.rfind("C060", 0) == 0 || got.rfind("C061", 0) == 0 || got.rfind("NEW", 0) == 0 ||
        got.rfind("FROMTWO", 0) == 0) {
      seen += got + " ";
    }
  }
  EXPECT_EQ(seen, "NEW/1 FROMTWO/2 C060/9 ");
  EXPECT_EQ(count, 301);
  // Backwards inside a transaction, with a delete behind and ahead of the walk.
  TransBegin(st);
  count = 0;
  for (std::string got = Read(walk, kReadLast); got[0] != '-';
       got = Read(walk, kReadPrevious)) {
    if (++count == 10) {
      ASSERT_EQ(Read(other, kReadEqual, R("C000")), "C000/1");
      KeyedDelete(st, other);
      ASSERT_EQ(st, kStatusOk);
    }
  }
  TransCommit(st);
  EXPECT_EQ(count, 300);
}

// Through handle h of key 1: deletes the record of code, or gives it group.
void DeleteCode(StorageTest& t, Handle h, const char* code) {
  ASSERT_NE(t.Read(h, kReadEqual, R(code))[0], '-') << code;
  Status st;
  KeyedDelete(st, h);
  EXPECT_EQ(st, kStatusOk) << code;
}
void Regroup(StorageTest& t, Handle h, const char* code, int16_t group) {
  ASSERT_NE(t.Read(h, kReadEqual, R(code))[0], '-') << code;
  Rec r = R(code, group);
  Status st;
  KeyedModify(st, h, &r);
  EXPECT_EQ(st, kStatusOk) << code;
}

// A walk by next over key 2 stands on C/1 when something happens; then it reads on to the end.
// Whatever happened, the rest of the walk is what the files hold by then, from where it stood:
// outside a transaction, and again with the walk and the change inside one.
TEST_F(StorageTest, AWalkReadsOnFromItsPlaceWhateverHappensBetweenTwoNexts) {
  using Change = void (*)(StorageTest&, Handle walk, Handle other);
  struct Case {
    const char* what;
    Change change;
    const char* rest;
    bool outsideOnly = false;  // the change begins a transaction, or waits for another's
  };
  static const Case cases[] = {
      {"nothing", [](StorageTest&, Handle, Handle) {}, "D/2 E/2 F/3 G/3 H/3"},
      {"a record added ahead", [](StorageTest& t, Handle, Handle o) { t.Add(o, R("X", 2)); },
       "D/2 E/2 X/2 F/3 G/3 H/3"},
      {"a record ahead deleted", [](StorageTest& t, Handle, Handle o) { DeleteCode(t, o, "E"); },
       "D/2 F/3 G/3 H/3"},
      {"a record ahead moved behind",
       [](StorageTest& t, Handle, Handle o) { Regroup(t, o, "F", 0); }, "D/2 E/2 G/3 H/3"},
      {"a record behind moved ahead",
       [](StorageTest& t, Handle, Handle o) { Regroup(t, o, "A", 2); },
       "A/2 D/2 E/2 F/3 G/3 H/3"},  // duplicates in the order they were added
      {"the current record deleted through the walking handle",
       [](StorageTest&, Handle w, Handle) {
         Status st;
         KeyedDelete(st, w);
         EXPECT_EQ(st, kStatusOk);
       },
       "D/2 E/2 F/3 G/3 H/3"},
      {"the current record deleted through another handle",
       [](StorageTest& t, Handle, Handle o) { DeleteCode(t, o, "C"); }, "D/2 E/2 F/3 G/3 H/3"},
      {"a write to another file",
       [](StorageTest&, Handle, Handle) {
         Status st;
         Handle r;
         RecOpen(st, "LOG", r);
         Rec d = R("L");
         int32_t n;
         RecAdd(st, r, &d, n);
         EXPECT_EQ(st, kStatusOk);
       },
       "D/2 E/2 F/3 G/3 H/3"},
      {"another handle walking the same key",
       [](StorageTest& t, Handle, Handle) {
         Handle h = t.Open(2);
         EXPECT_EQ(t.Walk(h, kReadLast, kReadPrevious), "H/3 G/3 F/3 E/2 D/2 C/1 B/1 A/1");
       },
       "D/2 E/2 F/3 G/3 H/3"},
      {"a transaction that added a record ahead",
       [](StorageTest& t, Handle, Handle o) {
         Status st;
         TransBegin(st);
         t.Add(o, R("X", 1));
         TransCommit(st);
         EXPECT_EQ(st, kStatusOk);
       },
       "X/1 D/2 E/2 F/3 G/3 H/3", true},
      {"a transaction begun, its writes seen by the rest of the walk",
       [](StorageTest& t, Handle, Handle o) {
         Status st;
         TransBegin(st);
         t.Add(o, R("X", 2));
         DeleteCode(t, o, "G");
       },
       "D/2 E/2 X/2 F/3 H/3", true},
      {"a commit by another workstation, then a wait for a key",
       [](StorageTest& t, Handle, Handle) {
         Rec y = R("Y", 2), e = R("E");
         EXPECT_EQ(t.Fixture("add ITEMS " + Hex(&y, sizeof y)), 0);
         EXPECT_EQ(t.Fixture("delete ITEMS 1 " + Hex(&e, sizeof e)), 0);
         StorageIdle();
       },
       "D/2 Y/2 F/3 G/3 H/3", true},
      {"a read that failed",
       [](StorageTest& t, Handle w, Handle) {
         FaultBackend& fault = FaultBackendInstall();
         fault.Arm(1, FaultKind::kRead);
         EXPECT_EQ(t.Read(w, kReadNext), "-111");
         FaultBackendRemove();
       },
       "D/2 E/2 F/3 G/3 H/3"},
  };
  for (bool inTransaction : {false, true}) {
    for (const Case& c : cases) {
      if (inTransaction && c.outsideOnly) continue;
      SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
      DataSetClose();
      TestDataSetRemove(dir_);
      ASSERT_EQ(DataSetCreate(dir_), kStatusOk);
      ASSERT_EQ(FileDefine(TestFile("ITEMS")), kStatusOk);
      Status st;
      RecCreate(st, "LOG", sizeof(Rec));
      Handle walk = Open(2), other = Open(1);
      for (const Rec& r : {R("A", 1), R("B", 1), R("C", 1), R("D", 2), R("E", 2), R("F", 3),
                           R("G", 3), R("H", 3)})
        Add(other, r);
      if (inTransaction) TransBegin(st);
      EXPECT_EQ(Read(walk, kReadFirst), "A/1") << c.what;
      EXPECT_EQ(Read(walk, kReadNext), "B/1") << c.what;
      EXPECT_EQ(Read(walk, kReadNext), "C/1") << c.what;
      c.change(*this, walk, other);
      std::string rest;
      for (std::string got = Read(walk, kReadNext); got[0] != '-'; got = Read(walk, kReadNext))
        rest += (rest.empty() ? "" : " ") + got;
      EXPECT_EQ(rest, c.rest) << c.what;
      if (TransActive()) {
        TransCommit(st);
        EXPECT_EQ(st, kStatusOk) << c.what;
      }
    }
  }
}

TEST_F(StorageTest, EachHandleHasItsOwnPositionAndCurrentRecord) {
  Handle a = Open(1), b = Open(1), g = Open(2);
  for (const Rec& r : {R("A", 3), R("B", 2), R("C", 1)}) Add(a, r);
  EXPECT_EQ(Read(a, kReadFirst), "A/3");
  EXPECT_EQ(Read(b, kReadLast), "C/1");
  EXPECT_EQ(Read(g, kReadFirst), "C/1");
  EXPECT_EQ(Read(a, kReadNext), "B/2");
  EXPECT_EQ(Read(b, kReadPrevious), "B/2");
  EXPECT_EQ(Read(g, kReadNext), "B/2");
  EXPECT_EQ(Read(g, kReadNext), "A/3");
  // Deleting through g deletes g's current record (A), not a's or b's (B).
  Status st;
  KeyedDelete(st, g);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Walk(a, kReadFirst, kReadNext), "B/2 C/1");
  // An added record becomes the adding handle's current record and position.
  Add(b, R("AA", 9));
  EXPECT_EQ(Read(b, kReadNext), "B/2");
  Add(b, R("Z", 9));
  Rec z = R("Z", 8);
  KeyedModify(st, b, &z);
  EXPECT_EQ(st, kStatusOk);
  EXPECT_EQ(Read(g, kReadLast), "AA/9");
}

TEST_F(StorageTest, ModifyMayChangeKeysAndThePositionFollowsTheRecord) {
  Handle k1 = Open(1), k2 = Open(2);
  for (const Rec& r : {R("A", 1), R("B", 2), R("C", 3), R("D", 4)}) Add(k1, r);
  Status st;
  EXPECT_EQ(Read(k1, kReadEqual, R("B")), "B/2");
  Rec changed = R("CC", 9);
  KeyedModify(st, k1, &changed);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Read(k1, kReadNext), "D/4");  // after CC, not after B
  EXPECT_EQ(Read(k1, kReadEqual, R("B")), "-101");
  EXPECT_EQ(Read(k1, kReadEqual, R("cc")), "CC/9");
  EXPECT_EQ(Walk(k2, kReadFirst, kReadNext), "A/1 C/3 D/4 CC/9");
  // Modify through key 2: group changes, code stays.
  EXPECT_EQ(Read(k2, kReadEqual, R("", 3)), "C/3");
  Rec regroup = R("C", 0);
  KeyedModify(st, k2, &regroup);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Read(k2, kReadNext), "A/1");
  EXPECT_EQ(Walk(k1, kReadFirst, kReadNext), "A/1 C CC/9 D/4");
}

TEST_F(StorageTest, DuplicateUniqueKeyIsRefusedAndChangesNothing) {
  Handle k1 = Open(1);
  Add(k1, R("A", 1));
  Add(k1, R("B", 2));
  Status st;
  Rec dup = R("a", 5);  // same key without regard to case
  KeyedAdd(st, k1, &dup);
  EXPECT_EQ(st, kStatusDuplicateKey);
  EXPECT_EQ(Read(k1, kReadEqual, R("B")), "B/2");
  Rec clash = R("A", 7);
  KeyedModify(st, k1, &clash);
  EXPECT_EQ(st, kStatusDuplicateKey);
  EXPECT_EQ(Walk(k1, kReadFirst, kReadNext), "A/1 B/2");
  // Duplicates on key 2 are allowed.
  Add(k1, R("C", 2));
}

TEST_F(StorageTest, AKeyOrderDeferredForABulkLoadReadsRightAndIsBuiltAfter) {
  if (TestOnServer()) GTEST_SKIP() << "the server keeps every key's index through a bulk load";
  FileDef def = TestFile("BULK");
  def.Keys[1].Unique = true;
  ASSERT_EQ(FileDefine(def), kStatusOk);
  ASSERT_EQ(KeyedOrderDefer("BULK", 2), kStatusOk);
  Handle k1 = Open(1, "BULK"), k2 = Open(2, "BULK");
  for (const Rec& r : {R("A", 3), R("B", 1), R("C", 2)}) Add(k1, r);
  EXPECT_EQ(Walk(k2, kReadFirst, kReadNext), "B/1 C/2 A/3");
  EXPECT_EQ(Read(k2, kReadEqual, R("", 2)), "C/2");
  // D repeats B's key 2: not enforced while deferred, refused by the build.
  Add(k1, R("D", 1));
  EXPECT_EQ(KeyedOrderBuild("BULK", 2), kStatusDuplicateKey);
  Status st;
  ASSERT_EQ(Read(k1, kReadEqual, R("D")), "D/1");
  KeyedDelete(st, k1);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(KeyedOrderBuild("BULK", 2), kStatusOk);
  EXPECT_EQ(KeyedOrderBuild("BULK", 2), kStatusOk);
  Rec dup = R("E", 2);
  KeyedAdd(st, k1, &dup);
  EXPECT_EQ(st, kStatusDuplicateKey);
  EXPECT_EQ(Walk(k2, kReadLast, kReadPrevious), "A/3 C/2 B/1");
  RecCreate(st, "FLAT", 8);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(KeyedOrderDefer("FLAT", 1), kStatusBadDefinition);
  EXPECT_EQ(KeyedOrderDefer("NOSUCH", 2), kStatusNoFile);
  EXPECT_EQ(KeyedOrderDefer("BULK", 3), kStatusBadArgument);
}

TEST_F(StorageTest, ModifyAndDeleteNeedACurrentRecord) {
  Handle k1 = Open(1);
  Add(k1, R("A", 1));
  Status st;
  Rec r = R("A", 2);
  struct Step {
    const char* what;
    void (*before)(StorageTest&, Handle);
  };
  const Step steps[] = {
      {"just opened", nullptr},
      {"after a failed equal read",
       [](StorageTest& t, Handle h) { EXPECT_EQ(t.Read(h, kReadEqual, R("Q")), "-101"); }},
      {"after running off the end",
       [](StorageTest& t, Handle h) {
         EXPECT_EQ(t.Read(h, kReadLast), "A/1");
         EXPECT_EQ(t.Read(h, kReadNext), "-101");
       }},
      {"after a delete",
       [](StorageTest& t, Handle h) {
         Status s;
         EXPECT_EQ(t.Read(h, kReadFirst), "A/1");
         KeyedDelete(s, h);
         EXPECT_EQ(s, kStatusOk);
         t.Add(h, R("A", 1));
         EXPECT_EQ(t.Read(h, kReadEqual, R("A")), "A/1");
         KeyedDelete(s, h);
         EXPECT_EQ(s, kStatusOk);
       }},
  };
  for (const Step& s : steps) {
    Handle h = Open(1);
    if (s.before != nullptr) s.before(*this, h);
    KeyedModify(st, h, &r);
    EXPECT_EQ(st, kStatusNoCurrent) << s.what;
    KeyedDelete(st, h);
    EXPECT_EQ(st, kStatusNoCurrent) << s.what;
  }
}

TEST_F(StorageTest, CurrentRecordDeletedElsewhereIsReportedGone) {
  Handle a = Open(1), b = Open(1);
  Add(a, R("A", 1));
  Add(a, R("B", 2));
  Status st;
  // Through another handle of this workstation.
  EXPECT_EQ(Read(a, kReadEqual, R("A")), "A/1");
  EXPECT_EQ(Read(b, kReadEqual, R("A")), "A/1");
  KeyedDelete(st, b);
  ASSERT_EQ(st, kStatusOk);
  Rec r = R("A", 5);
  KeyedModify(st, a, &r);
  EXPECT_EQ(st, kStatusRecordGone);
  KeyedModify(st, a, &r);
  EXPECT_EQ(st, kStatusNoCurrent);
  // By another workstation (process) meanwhile.
  EXPECT_EQ(Read(a, kReadEqual, R("B")), "B/2");
  Rec key = R("B");
  ASSERT_EQ(Fixture("delete ITEMS 1 " + Hex(&key, sizeof key)), 0);
  KeyedDelete(st, a);
  EXPECT_EQ(st, kStatusRecordGone);
  // A record added there meanwhile is seen here, and keeps its place in key order.
  Rec m = R("M", 4);
  ASSERT_EQ(Fixture("add ITEMS " + Hex(&m, sizeof m)), 0);
  EXPECT_EQ(Read(a, kReadNext), "M/4");
  // Even when the deleted record had the highest row id, a new record does not inherit it.
  Add(a, R("Z", 9));
  EXPECT_EQ(Read(b, kReadEqual, R("Z")), "Z/9");
  Rec z = R("Z");
  ASSERT_EQ(Fixture("delete ITEMS 1 " + Hex(&z, sizeof z)), 0);
  Add(a, R("Y", 8));
  KeyedModify(st, b, &r);
  EXPECT_EQ(st, kStatusRecordGone);
  EXPECT_EQ(Walk(a, kReadFirst, kReadNext), "M/4 Y/8");
}

TEST_F(StorageTest, HandlesThatAreNotOpenGive103) {
  Handle h = Open(1);
  Status st;
  KeyedClose(st, h);
  ASSERT_EQ(st, kStatusOk);
  Handle rec;
  RecCreate(st, "DTL", 10);
  ASSERT_EQ(st, kStatusOk);
  RecOpen(st, "DTL", rec);
  ASSERT_EQ(st, kStatusOk);
  Rec r = R("A");
  int32_t n;
  for (Handle bad : {Handle{-1}, Handle{0}, Handle{999}, h, Handle{-32768}}) {
    KeyedRead(st, bad, &r, kReadFirst);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    KeyedAdd(st, bad, &r);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    KeyedModify(st, bad, &r);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    KeyedDelete(st, bad);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    KeyedClose(st, bad);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    RecRead(st, bad, 0, &r);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    RecAdd(st, bad, &r, n);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
    RecClose(st, bad);
    EXPECT_EQ(st, kStatusNotOpen) << bad;
  }
  // A keyed handle is not a record handle and the other way round.
  Handle k = Open(1);
  RecRead(st, k, 0, &r);
  EXPECT_EQ(st, kStatusNotOpen);
  KeyedRead(st, rec, &r, kReadFirst);
  EXPECT_EQ(st, kStatusNotOpen);
  // After the data set is closed, every handle is gone.
  DataSetClose();
  KeyedRead(st, k, &r, kReadFirst);
  EXPECT_EQ(st, kStatusNotOpen);
  RecRead(st, rec, 0, &r);
  EXPECT_EQ(st, kStatusNotOpen);
  KeyedOpen(st, "ITEMS", 1, 1, h);
  EXPECT_EQ(st, kStatusNotOpen);
  EXPECT_EQ(h, kNoHandle);
}

TEST_F(StorageTest, OpenChecksKeyNumberModeAndKind) {
  Status st;
  Handle h = 5;
  struct Case {
    const char* path;
    int16_t key, mode;
    Status expected;
  };
  RecCreate(st, "DTL", 10);
  ASSERT_EQ(st, kStatusOk);
  const Case cases[] = {
      {"ITEMS", 0, 1, kStatusBadArgument}, {"ITEMS", 3, 1, kStatusBadArgument},
      {"ITEMS", 1, 3, kStatusBadArgument}, {"ITEMS", 1, -1, kStatusBadArgument},
      {"NOSUCH", 1, 1, kStatusNoFile},     {"DTL", 1, 1, kStatusBadDefinition},
      {"items", 2, 0, kStatusOk},          {"Items", 1, 2, kStatusOk},
  };
  for (const Case& c : cases) {
    KeyedOpen(st, c.path, c.key, c.mode, h);
    EXPECT_EQ(st, c.expected) << c.path << " " << c.key << " " << c.mode;
    EXPECT_EQ(h == kNoHandle, c.expected != kStatusOk) << c.path;
  }
  RecOpen(st, "ITEMS", h);
  EXPECT_EQ(st, kStatusBadDefinition);
  // Read-only handles read but do not write.
  Handle ro;
  KeyedOpen(st, "ITEMS", 1, kOpenReadOnly, ro);
  ASSERT_EQ(st, kStatusOk);
  Add(Open(1), R("A"));
  EXPECT_EQ(Read(ro, kReadFirst), "A");
  Rec r = R("B");
  KeyedAdd(st, ro, &r);
  EXPECT_EQ(st, kStatusReadOnly);
  KeyedModify(st, ro, &r);
  EXPECT_EQ(st, kStatusReadOnly);
  KeyedDelete(st, ro);
  EXPECT_EQ(st, kStatusReadOnly);
}

TEST_F(StorageTest, NamesThatCouldLeaveTheDataSetAreRefused) {
  const char* bad[] = {"../x", "..", "a/b", "/etc/passwd", "x'y", "ITEMS'--", "a\"b", "",
                       ".x", "a b", "ITEMS;DROP", "a\\b"};
  Status st;
  Handle h;
  for (const char* name : bad) {
    KeyedOpen(st, name, 1, 1, h);
    EXPECT_EQ(st, kStatusBadName) << name;
    RecOpen(st, name, h);
    EXPECT_EQ(st, kStatusBadName) << name;
    RecCreate(st, name, 10);
    EXPECT_EQ(st, kStatusBadName) << name;
    FileDelete(st, name);
    EXPECT_EQ(st, kStatusBadName) << name;
    EXPECT_FALSE(FileExists(name)) << name;
    FileDef def = TestFile("X");
    def.Name = name;
    EXPECT_EQ(FileDefine(def), kStatusBadName) << name;
  }
  // Nothing outside the data set was made, and the data set is whole.
  EXPECT_FALSE(fs::exists(root_ + "/x"));
  std::vector<std::string> names;
  ASSERT_EQ(FileList(names), kStatusOk);
  EXPECT_EQ(names, std::vector<std::string>{"ITEMS"});
  // Names are matched without regard to case.
  EXPECT_TRUE(FileExists("items"));
  RecCreate(st, "Ictcd01", 24);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_TRUE(FileExists("ICTCD01"));
  RecCreate(st, "ICTCD01", 24);
  EXPECT_EQ(st, kStatusFileExists);
}

TEST_F(StorageTest, RecordFilesNumberFromZero) {
  Status st;
  RecCreate(st, "ICTCD01", sizeof(Rec));
  ASSERT_EQ(st, kStatusOk);
  Handle h;
  RecOpen(st, "ICTCD01", h);
  ASSERT_EQ(st, kStatusOk);
  Rec r = R("X");
  RecRead(st, h, 0, &r);
  EXPECT_EQ(st, kStatusNotFound);  // empty file
  for (int32_t i = 0; i < 3; ++i) {
    Rec add = R("N", static_cast<int16_t>(i));
    int32_t n = -5;
    RecAdd(st, h, &add, n);
    ASSERT_EQ(st, kStatusOk);
    EXPECT_EQ(n, i);
  }
  Rec w = R("W", 7);
  RecWrite(st, h, 1, &w);
  ASSERT_EQ(st, kStatusOk);
  RecRead(st, h, 1, &r);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(std::memcmp(&r, &w, sizeof r), 0);
  RecRead(st, h, 3, &r);
  EXPECT_EQ(st, kStatusNotFound);
  RecRead(st, h, -1, &r);
  EXPECT_EQ(st, kStatusNotFound);
  RecWrite(st, h, 4, &w);
  EXPECT_EQ(st, kStatusNotFound);  // would leave a gap
  RecWrite(st, h, 3, &w);
  EXPECT_EQ(st, kStatusOk);  // one past the last appends
  int32_t n;
  RecAdd(st, h, &w, n);
  EXPECT_EQ(n, 4);
  // Delete and create again: empty; a second handle on the old file is closed.
  Handle other;
  RecOpen(st, "ictcd01", other);
  ASSERT_EQ(st, kStatusOk);
  FileDelete(st, "ICTCD01");
  ASSERT_EQ(st, kStatusOk);
  EXPECT_FALSE(FileExists("ICTCD01"));
  RecRead(st, other, 0, &r);
  EXPECT_EQ(st, kStatusNotOpen);
  FileDelete(st, "ICTCD01");
  EXPECT_EQ(st, kStatusNoFile);
  RecCreate(st, "ICTCD01", sizeof(Rec));
  ASSERT_EQ(st, kStatusOk);
  RecOpen(st, "ICTCD01", h);
  RecRead(st, h, 0, &r);
  EXPECT_EQ(st, kStatusNotFound);
  // Bad lengths; a dictionary entry fixes the length of its record file.
  RecCreate(st, "BADLEN", 0);
  EXPECT_EQ(st, kStatusBadArgument);
  FileDef cat;
  cat.Name = "GLSTATUS";
  cat.Kind = kFileRecord;
  cat.RecordLength = 300;
  ASSERT_EQ(FileDefine(cat), kStatusOk);
  FileDelete(st, "GLSTATUS");
  ASSERT_EQ(st, kStatusOk);
  RecCreate(st, "GLSTATUS", 200);
  EXPECT_EQ(st, kStatusBadDefinition);
  RecCreate(st, "GLSTATUS", 300);
  EXPECT_EQ(st, kStatusOk);
  FileDef got;
  ASSERT_EQ(FileDefinition("glstatus", got), kStatusOk);
  EXPECT_EQ(got.RecordLength, 300);
  ASSERT_EQ(FileDefinition("ICTCD01", got), kStatusOk);
  EXPECT_EQ(got.Kind, kFileRecord);
  EXPECT_EQ(got.RecordLength, sizeof(Rec));
  EXPECT_EQ(FileDefinition("NOSUCH", got), kStatusBadDefinition);
}

// Appends inside a transaction number on from what the file holds, however the transaction
// before ended and whatever was written in between.
TEST_F(StorageTest, RecordNumbersFollowTheFileAcrossTransactions) {
  Status st;
  RecCreate(st, "ICTCD01", sizeof(Rec));
  Handle h;
  RecOpen(st, "ICTCD01", h);
  ASSERT_EQ(st, kStatusOk);
  Rec r = R("N");
  auto add = [&] {
    int32_t n = -5;
    RecAdd(st, h, &r, n);
    EXPECT_EQ(st, kStatusOk);
    return n;
  };
  TransBegin(st);
  EXPECT_EQ(add(), 0);
  EXPECT_EQ(add(), 1);
  RecWrite(st, h, 2, &r);  // appends
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(add(), 3);
  TransAbort(st);
  TransBegin(st);
  EXPECT_EQ(add(), 0);  // the aborted appends are gone
  TransCommit(st);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(add(), 1);  // on its own, outside a transaction
  TransBegin(st);
  EXPECT_EQ(add(), 2);
  RecCreate(st, "ICTCD01", sizeof(Rec));  // a change that fails and is undone inside
  EXPECT_EQ(st, kStatusFileExists);
  EXPECT_EQ(add(), 3);
  TransCommit(st);
  ASSERT_EQ(st, kStatusOk);
  TransBegin(st);
  EXPECT_EQ(add(), 4);
  TransCommit(st);
  RecRead(st, h, 5, &r);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(StorageTest, KeyedFileKeepsItsDefinitionAcrossDeleteAndReopen) {
  Status st;
  FileDef def;
  ASSERT_EQ(FileDefinition("ITEMS", def), kStatusOk);
  EXPECT_EQ(FileDefText(def), FileDefText(TestFile("ITEMS")));
  EXPECT_EQ(FileDefine(TestFile("items")), kStatusFileExists);
  Add(Open(1), R("A", 1));
  FileDelete(st, "ITEMS");
  ASSERT_EQ(st, kStatusOk);
  EXPECT_FALSE(FileExists("ITEMS"));
  ASSERT_EQ(FileDefinition("ITEMS", def), kStatusOk);
  ASSERT_EQ(FileDefine(def), kStatusOk);
  EXPECT_EQ(Read(Open(1), kReadFirst), "-101");
  // The dictionary and the records survive closing and opening the data set.
  Add(Open(2), R("B", 2));
  DataSetClose();
  ASSERT_EQ(DataSetOpen(dir_), kStatusOk);
  EXPECT_EQ(Read(Open(2), kReadFirst), "B/2");
}

// ---- Transactions ---------------------------------------------------------------------------

// Everything a test transaction touches, as text, to compare before and after.
std::string Snapshot(StorageTest& t) {
  std::string out;
  Status st;
  Handle k;
  KeyedOpen(st, "ITEMS", 1, 1, k);
  out += "items:" + (st == kStatusOk ? t.Walk(k, kReadFirst, kReadNext) : "none");
  Handle r;
  RecOpen(st, "DTL", r);
  out += " dtl:";
  if (st == kStatusOk) {
    Rec rec;
    for (int32_t n = 0;; ++n) {
      RecRead(st, r, n, &rec);
      if (st != kStatusOk) break;
      out += rec.Code.str() + ",";
    }
    RecClose(st, r);
  } else {
    out += "none";
  }
  out += FileExists("NEWFILE") ? " new" : "";
  std::string v;
  SettingGet("Counter", v);
  out += " counter:" + v;
  return out;
}

// A transaction over two files, a new file and a setting; stops at the first failure and
// returns its status.
Status StoreBatch(StorageTest& t) {
  Status st;
  Handle k, r;
  KeyedOpen(st, "ITEMS", 1, 1, k);
  if (st != kStatusOk) return st;
  RecOpen(st, "DTL", r);
  if (st != kStatusOk) return st;
  TransBegin(st);
  if (st != kStatusOk) return st;
  auto fail = [&](Status s) {
    Status ignored;
    TransAbort(ignored);
    return s;
  };
  Rec a = R("NEW1", 5);
  KeyedAdd(st, k, &a);
  if (st != kStatusOk) return fail(st);
  Rec b = R("A");
  KeyedRead(st, k, &b, kReadEqual);
  if (st != kStatusOk) return fail(st);
  b.Group = 42;
  KeyedModify(st, k, &b);
  if (st != kStatusOk) return fail(st);
  Rec c = R("B");
  KeyedRead(st, k, &c, kReadEqual);
  if (st != kStatusOk) return fail(st);
  KeyedDelete(st, k);
  if (st != kStatusOk) return fail(st);
  Rec d = R("D2");
  int32_t n;
  RecAdd(st, r, &d, n);
  if (st != kStatusOk) return fail(st);
  RecWrite(st, r, 0, &d);
  if (st != kStatusOk) return fail(st);
  RecCreate(st, "NEWFILE", 8);
  if (st != kStatusOk) return fail(st);
  st = SettingSet("Counter", "2");
  if (st != kStatusOk) return fail(st);
  TransCommit(st);
  (void)t;
  return st;
}

class TransactionTest : public StorageTest {
 protected:
  void SetUp() override {
    StorageTest::SetUp();
    Handle k = Open(1);
    Add(k, R("A", 1));
    Add(k, R("B", 2));
    Status st;
    RecCreate(st, "DTL", sizeof(Rec));
    ASSERT_EQ(st, kStatusOk);
    Handle r;
    RecOpen(st, "DTL", r);
    Rec d = R("D1");
    int32_t n;
    RecAdd(st, r, &d, n);
    ASSERT_EQ(st, kStatusOk);
    ASSERT_EQ(SettingSet("Counter", "1"), kStatusOk);
  }
};

TEST_F(TransactionTest, CommitChangesEveryFileAbortNone) {
  const std::string before = Snapshot(*this);
  EXPECT_EQ(before, "items:A/1 B/2 dtl:D1, counter:1");
  // Aborted: everything as before, including the file made inside it.
  Status st;
  TransBegin(st);
  ASSERT_EQ(st, kStatusOk);
  Handle k = Open(1);
  Add(k, R("X", 3));
  RecCreate(st, "NEWFILE", 8);
  ASSERT_EQ(st, kStatusOk);
  Handle nf;
  RecOpen(st, "NEWFILE", nf);
  ASSERT_EQ(st, kStatusOk);
  ASSERT_EQ(SettingSet("Counter", "9"), kStatusOk);
  TransAbort(st);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Snapshot(*this), before);
  Rec r;
  RecRead(st, nf, 0, &r);
  EXPECT_EQ(st, kStatusNotOpen);  // its file is gone
  Rec m = R("X", 4);
  KeyedModify(st, k, &m);
  EXPECT_EQ(st, kStatusRecordGone);  // the added record is gone
  // Committed: all of it.
  ASSERT_EQ(StoreBatch(*this), kStatusOk);
  EXPECT_EQ(Snapshot(*this), "items:A/42 NEW1/5 dtl:D2,D2, new counter:2");
}

TEST_F(TransactionTest, BeginCommitAndAbortOutOfTurn) {
  Status st;
  TransCommit(st);
  EXPECT_EQ(st, kStatusTransaction);
  TransAbort(st);
  EXPECT_EQ(st, kStatusTransaction);
  TransBegin(st);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_TRUE(TransActive());
  TransBegin(st);
  EXPECT_EQ(st, kStatusTransaction);
  EXPECT_TRUE(TransActive());
  TransCommit(st);
  EXPECT_EQ(st, kStatusOk);
  EXPECT_FALSE(TransActive());
  // Closing the data set rolls an open transaction back.
  TransBegin(st);
  Add(Open(1), R("LOST"));
  DataSetClose();
  EXPECT_FALSE(TransActive());
  ASSERT_EQ(DataSetOpen(dir_), kStatusOk);
  EXPECT_EQ(Snapshot(*this), "items:A/1 B/2 dtl:D1, counter:1");
}

// Fails each backend call of the batch in turn: the batch either commits whole or leaves
// every file as it was (so the next run starts from the same files), and the failure is
// reported.
TEST_F(TransactionTest, FaultAtAnyStepLeavesAllOrNothing) {
  const std::string before = Snapshot(*this);
  const std::string after = "items:A/42 NEW1/5 dtl:D2,D2, new counter:2";
  Status st = kStatusOk;
  int last = FaultSweep(
      {}, nullptr,
      [&] { return (st = StoreBatch(*this)) == kStatusOk; },
      [&](const FaultRun& run) {
        std::string now = Snapshot(*this);
        if (run.Fired) {
          EXPECT_EQ(st, kStatusIoError) << "fault at call " << run.N;
          EXPECT_EQ(now, before) << "fault at call " << run.N;
        } else {
          EXPECT_EQ(st, kStatusOk);
          EXPECT_EQ(now, after);
        }
        return !HasFailure();
      });
  EXPECT_GT(last, 10);
}

TEST_F(TransactionTest, FailedCommitRollsBack) {
  FaultBackend& fault = FaultBackendInstall();
  Status st;
  TransBegin(st);
  Add(Open(1), R("C", 3));
  fault.Arm(1, FaultKind::kCommit, kStatusBusy);
  TransCommit(st);
  EXPECT_EQ(st, kStatusBusy);
  EXPECT_FALSE(TransActive());
  FaultBackendRemove();
  EXPECT_EQ(Snapshot(*this), "items:A/1 B/2 dtl:D1, counter:1");
}

// Another workstation holding a write transaction until HolderRelease closes its input.
struct Holder {
  pid_t pid = -1;
  int toChild = -1;
  FILE* fromChild = nullptr;
};

// Starts the holder on dir; true once it holds the write transaction.
bool HolderStart(Holder& h, const std::string& dir) {
  int in[2], out[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0) return false;
  h.pid = ::fork();
  if (h.pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
    std::string exe = std::string(ICS_BINARY_DIR) + "/storage_fixture";
    ::execl(exe.c_str(), exe.c_str(), dir.c_str(), "hold", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  h.toChild = in[1];
  h.fromChild = ::fdopen(out[0], "r");
  char line[16] = {};
  return h.pid > 0 && h.fromChild != nullptr &&
         std::fgets(line, sizeof line, h.fromChild) != nullptr && std::strcmp(line, "held\n") == 0;
}

// Lets the holder commit and end; its exit status.
int HolderRelease(Holder& h) {
  if (h.toChild >= 0) ::close(h.toChild);
  if (h.fromChild != nullptr) std::fclose(h.fromChild);
  int status = -1;
  if (h.pid > 0) ::waitpid(h.pid, &status, 0);
  return status;
}

TEST_F(StorageTest, BusyDataSetIsWaitedForThenReported) {
  DataSetBusyWait(100);
  Holder other;
  ASSERT_TRUE(HolderStart(other, dir_)) << "the other workstation did not get the write lock";
  Status st;
  TransBegin(st);
  EXPECT_EQ(st, kStatusBusy);
  EXPECT_FALSE(TransActive());
  Handle h = Open(1);
  Rec r = R("A");
  KeyedAdd(st, h, &r);
  EXPECT_EQ(st, kStatusBusy);
  RecCreate(st, "DTL", 4);
  EXPECT_EQ(st, kStatusBusy);
  // Reading goes on while the other workstation writes.
  EXPECT_EQ(Read(h, kReadFirst), "-101");
  // Once the other workstation has committed, the write goes through.
  EXPECT_EQ(HolderRelease(other), 0);
  DataSetBusyWait(10000);
  KeyedAdd(st, h, &r);
  EXPECT_EQ(st, kStatusOk);
}

TEST_F(StorageTest, BusyWaitInWords) {
  const struct {
    int ms;
    const char* words;
  } cases[] = {{5000, "5 seconds"}, {1000, "1 second"}, {250, "0.25 seconds"},
               {1500, "1.5 seconds"}, {0, "0 seconds"}};
  for (const auto& c : cases) {
    DataSetBusyWait(c.ms);
    EXPECT_EQ(DataSetBusyWaitText(), c.words) << c.ms;
  }
}

// ---- The data set ---------------------------------------------------------------------------

TEST_F(StorageTest, DataSetCreateOpenAndSettings) {
  DataSetClose();
  EXPECT_EQ(DataSetCreate(dir_), kStatusFileExists);
  EXPECT_EQ(DataSetDir(), "");
  EXPECT_EQ(DataSetOpen(root_ + "/nothing"), kStatusNoFile);
  EXPECT_EQ(DataSetOpen(root_), kStatusNoFile);  // a directory without data.db
  EXPECT_EQ(DataSetCreate(root_ + "/no/such/parent"), kStatusNoFile);
  // A database of some other program is not a data set, and is left as it was.
  fs::create_directory(root_ + "/other");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((root_ + "/other/data.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  auto size = fs::file_size(root_ + "/other/data.db");
  EXPECT_EQ(DataSetOpen(root_ + "/other"), kStatusNotDataSet);
  EXPECT_EQ(fs::file_size(root_ + "/other/data.db"), size);
  EXPECT_EQ(fs::directory_iterator(root_ + "/other")->path().filename(), "data.db");
  // Not a database at all.
  fs::create_directory(root_ + "/junk");
  std::FILE* f = std::fopen((root_ + "/junk/data.db").c_str(), "w");
  std::fputs("this is not a database, just some text of enough length to look at....", f);
  std::fclose(f);
  EXPECT_EQ(DataSetOpen(root_ + "/junk"), kStatusNotDataSet);
  // Settings need an open data set; names are matched without regard to case.
  std::string v = "x";
  EXPECT_EQ(SettingGet("SysGLAccount", v), kStatusNotOpen);
  ASSERT_EQ(DataSetOpen(dir_), kStatusOk);
  EXPECT_EQ(DataSetDir(), dir_);
  EXPECT_EQ(SettingGet("SysGLAccount", v), kStatusNotFound);
  EXPECT_EQ(v, "");
  ASSERT_EQ(SettingSet("SysGLAccount", "1000-0-0"), kStatusOk);
  ASSERT_EQ(SettingSet("sysglaccount", "2000-0-0"), kStatusOk);
  EXPECT_EQ(SettingGet("SYSGLACCOUNT", v), kStatusOk);
  EXPECT_EQ(v, "2000-0-0");
  EXPECT_EQ(SettingSet("", "x"), kStatusBadName);
  // A second data set can be made beside it; the first is closed.
  ASSERT_EQ(DataSetCreate(root_ + "/second"), kStatusOk);
  EXPECT_FALSE(FileExists("ITEMS"));
  EXPECT_EQ(SettingGet("SysGLAccount", v), kStatusNotFound);
}

}  // namespace
}  // namespace host
