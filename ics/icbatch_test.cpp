// Chains: appends, reuse of freed records, walks by position and their cost in reads, deletes,
// header operations, and chains that disagree with their free list.
#include "ics/icbatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "host/testing/fault_sweep.h"
#include "host/storage.h"
#include "ics/ictrans.h"
#include "ics/ictesting.h"

using namespace host;

namespace {

// A 20-byte header keyed on Key, and a 16-byte line.
struct TestHdr {
  BatchAnchor Anchor;
  I32 Key;
  uint8_t Rest[6];
};
static_assert(sizeof(TestHdr) == 20);

struct TestLine {
  DetailLinks Links;
  I32 Value;
  I32 Rest;
};
static_assert(sizeof(TestLine) == 16);

FileDef HeaderDef() {
  FileDef d;
  d.Name = "TSTHDR";
  d.Kind = kFileKeyed;
  d.RecordLength = sizeof(TestHdr);
  d.Keys.push_back(KeyDef{{KeySegment{10, 4, kSegInt, false}}, true});
  return d;
}

FileDef DetailDef() {
  FileDef d;
  d.Name = "TSTDTL";
  d.Kind = kFileRecord;
  d.RecordLength = sizeof(TestLine);
  return d;
}

class Chains : public ::testing::Test {
 protected:
  ICTestDataSet data{{}, {HeaderDef(), DetailDef()}};
  Handle hdr = kNoHandle;
  Handle dtl = kNoHandle;
  TestHdr header{};

  void SetUp() override {
    Status st = kStatusOk;
    KeyedOpen(st, "TSTHDR", 1, 1, hdr);
    ASSERT_EQ(st, kStatusOk);
    RecOpen(st, "TSTDTL", dtl);
    ASSERT_EQ(st, kStatusOk);
    InitBatching(st, hdr, dtl, kNoHandle, kNoHandle);
    ASSERT_EQ(st, kStatusOk);
    BeginDetails(st, header, 1);
    ASSERT_EQ(st, kStatusOk);
  }

  void Append(int value) {
    TestLine line{};
    line.Value = value;
    Status st = kStatusOk;
    AppendDetail(st, 1, line);
    ASSERT_EQ(st, kStatusOk);
  }

  DetailControl Control() {
    std::vector<uint8_t> rec(sizeof(TestLine));
    Status st = kStatusOk;
    RecRead(st, dtl, 0, rec.data());
    EXPECT_EQ(st, kStatusOk);
    DetailControl c{};
    std::memcpy(&c, rec.data(), sizeof c);
    return c;
  }

  TestLine Raw(int32_t recno) {
    TestLine l{};
    Status st = kStatusOk;
    RecRead(st, dtl, recno, &l);
    EXPECT_EQ(st, kStatusOk);
    return l;
  }

  void PutRaw(int32_t recno, const TestLine& l) {
    Status st = kStatusOk;
    RecWrite(st, dtl, recno, &l);
    ASSERT_EQ(st, kStatusOk);
  }

  // Every record of the detail file, record 0 included.
  std::vector<TestLine> FileBytes() {
    std::vector<TestLine> all;
    for (int32_t r = 0;; ++r) {
      TestLine l{};
      Status rs = kStatusOk;
      RecRead(rs, dtl, r, &l);
      if (rs != kStatusOk) break;
      all.push_back(l);
    }
    return all;
  }

  void PutControl(const DetailControl& c) {
    std::vector<uint8_t> rec(sizeof(TestLine));
    std::memcpy(rec.data(), &c, sizeof c);
    Status st = kStatusOk;
    RecWrite(st, dtl, 0, rec.data());
    ASSERT_EQ(st, kStatusOk);
  }

  // The values of the chain walked forward with mode next, and the record numbers.
  std::vector<int> Values(std::vector<int32_t>* recnos = nullptr) {
    std::vector<int> out;
    TestLine l{};
    int32_t recno = 0;
    Status st = kStatusOk;
    GetDetail(st, 1, l, kDetailFirst, 0, recno);
    while (st == kStatusOk) {
      out.push_back(l.Value);
      if (recnos) recnos->push_back(recno);
      GetDetail(st, 1, l, kDetailNext, 0, recno);
    }
    EXPECT_EQ(st, kStatusNotFound);
    return out;
  }

  // Reads line n and returns what the read cost.
  uint64_t ReadsFor(int16_t n, int expectValue) {
    TestLine l{};
    int32_t recno = 0;
    Status st = kStatusOk;
    uint64_t before = ICBatchReadCount();
    GetDetail(st, 1, l, kDetailAt, n, recno);
    uint64_t cost = ICBatchReadCount() - before;
    EXPECT_EQ(st, kStatusOk);
    EXPECT_EQ(l.Value, expectValue);
    return cost;
  }
};

TEST_F(Chains, NewDetailFileGetsControlRecordAndFirstAppendIsRecordOne) {
  DetailControl c = Control();
  EXPECT_EQ(c.FreeHead, 0);
  EXPECT_EQ(c.FreeTail, 0);
  EXPECT_EQ(c.RecordCount, 1);
  Append(10);
  EXPECT_EQ(header.Anchor.FirstDetail, 1);
  EXPECT_EQ(header.Anchor.LastDetail, 1);
  EXPECT_EQ(header.Anchor.DetailCount, 1);
  EXPECT_EQ(Control().RecordCount, 2);
  TestLine l = Raw(1);
  EXPECT_EQ(l.Links.NextDetail, 0);
  EXPECT_EQ(l.Links.PrevDetail, 0);
  // A second InitBatching finds the control record and leaves it.
  Status st = kStatusOk;
  InitBatching(st, hdr, dtl, kNoHandle, kNoHandle);
  EXPECT_EQ(st, kStatusOk);
  EXPECT_EQ(Control().RecordCount, 2);
}

TEST_F(Chains, DeletedRecordIsReusedAndRecordCountStays) {
  for (int v = 1; v <= 3; ++v) Append(v);
  Status st = kStatusOk;
  DeleteDetail(st, 1, 2);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Control().FreeHead, 2);
  EXPECT_EQ(Control().FreeTail, 2);
  Append(4);
  std::vector<int32_t> recnos;
  EXPECT_EQ(Values(&recnos), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(recnos, (std::vector<int32_t>{1, 3, 2}));
  DetailControl c = Control();
  EXPECT_EQ(c.RecordCount, 4);
  EXPECT_EQ(c.FreeHead, 0);
  EXPECT_EQ(c.FreeTail, 0);
}

TEST_F(Chains, FreedChainIsReusedInChainOrder) {
  // Chain order differs from record order: 1 2 3 4 5, then line 2 (record 2) deleted and
  // appended again as record 2 at the end: records 1 3 4 5 2.
  for (int v = 1; v <= 5; ++v) Append(v);
  Status st = kStatusOk;
  DeleteDetail(st, 1, 2);
  Append(6);
  std::vector<int32_t> chain;
  Values(&chain);
  ASSERT_EQ(chain, (std::vector<int32_t>{1, 3, 4, 5, 2}));
  FreeAllDetails(st, 1);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(header.Anchor.FirstDetail, 0);
  EXPECT_EQ(header.Anchor.DetailCount, 0);
  EXPECT_EQ(Control().FreeHead, 1);
  EXPECT_EQ(Control().FreeTail, 2);

  TestHdr other{};
  BeginDetails(st, other, 1);
  for (int v = 11; v <= 15; ++v) Append(v);
  std::vector<int32_t> reused;
  EXPECT_EQ(Values(&reused), (std::vector<int>{11, 12, 13, 14, 15}));
  EXPECT_EQ(reused, chain);
  EXPECT_EQ(Control().RecordCount, 6);
  EXPECT_EQ(Control().FreeHead, 0);
  Append(16);  // the free list is empty again: a new record
  EXPECT_EQ(other.Anchor.LastDetail, 6);
  EXPECT_EQ(Control().RecordCount, 7);
}

// Appending many lines in one call leaves the file, the anchor and the cursor as appending
// them one by one does, whatever the free list holds; each way runs on the same start in a
// transaction that is then abandoned.
TEST_F(Chains, ManyLinesAtOnceLandAsOneByOne) {
  auto append = [this](int from, int to) {
    for (int v = from; v <= to; ++v) Append(v);
  };
  auto del = [](int16_t position) {
    Status st = kStatusOk;
    DeleteDetail(st, 1, position);
  };
  auto freeAll = [] {
    Status st = kStatusOk;
    FreeAllDetails(st, 1);
  };
  struct Case {
    const char* what;
    std::function<void()> start;  // on the header bound to slot 1
    int count;
  } cases[] = {
      {"a new chain in a new file", [] {}, 4},
      {"after the lines of a chain", [&] { append(1, 3); }, 2},
      {"a free list shorter than the lines", [&] { append(1, 4), del(3), del(1); }, 4},
      {"a freed chain longer than the lines", [&] { append(1, 5), freeAll(), append(6, 6); }, 3},
      // chain order 1 3 4 5 2 freed, then two of it reused
      {"a free list of a freed chain used up exactly",
       [&] { append(1, 5), del(2), append(7, 7), freeAll(), append(8, 9); }, 3},
  };
  struct Result {
    Status status;
    std::vector<TestLine> file;
    TestHdr header;
    BatchCursor cursor;
  };
  auto run = [&](const Case& c, bool together) {
    Result r{};
    EXPECT_EQ(ICTransBegin(), kStatusOk);
    BeginDetails(r.status, header, 1);
    c.start();
    TestLine l{};
    int32_t recno = 0;
    GetDetail(r.status, 1, l, kDetailLast, 0, recno);  // the cursor on the last line, if any
    std::vector<TestLine> lines(c.count);
    for (int i = 0; i < c.count; ++i) lines[i].Value = 100 + i;
    r.status = kStatusOk;
    if (together) {
      AppendDetails(r.status, 1, lines.data(), lines.size());
    } else {
      for (TestLine& line : lines)
        if (r.status == kStatusOk) AppendDetail(r.status, 1, line);
    }
    r.file = FileBytes();
    r.header = header;
    r.cursor = BatchCursorOf(1);
    ICTransAbort();
    return r;
  };
  for (const Case& c : cases) {
    Result one = run(c, false);
    Result all = run(c, true);
    ASSERT_EQ(one.status, kStatusOk) << c.what;
    EXPECT_EQ(all.status, kStatusOk) << c.what;
    ASSERT_EQ(all.file.size(), one.file.size()) << c.what;
    EXPECT_EQ(std::memcmp(all.file.data(), one.file.data(), one.file.size() * sizeof(TestLine)), 0)
        << c.what;
    EXPECT_EQ(std::memcmp(&all.header, &one.header, sizeof(TestHdr)), 0) << c.what;
    EXPECT_EQ(all.cursor.CursorNext, one.cursor.CursorNext) << c.what;
    EXPECT_EQ(all.cursor.CursorRec, one.cursor.CursorRec) << c.what;
  }
}

// Giving back the chains of several documents at once leaves the file as freeing each in
// turn does, with the free list holding records already and without; so does giving some
// chains' last lines as read, and doing it all with the control record held in memory (read
// once, written once).
TEST_F(Chains, ChainsGivenBackTogetherLandAsOneByOne) {
  enum Way { kOneByOne, kTogether, kWithLastLinesHeld };
  for (bool listFirst : {false, true}) {
    auto run = [&](Way way) {
      EXPECT_EQ(ICTransBegin(), kStatusOk);
      Status st = kStatusOk;
      TestHdr docs[3]{};
      std::vector<TestLine> file;
      auto work = [&]() -> Status {
        for (int d = 0; d < 3; ++d) {
          BeginDetails(st, docs[d], 1);
          for (int v = 1; v <= 2 + d; ++v) Append(10 * d + v);
        }
        if (listFirst) DeleteDetail(st, 1, 2);  // a line of the last document on the list
        std::vector<BatchAnchor> anchors;
        for (int d : {1, 0, 2}) {
          anchors.push_back(docs[d].Anchor);
          if (way == kOneByOne) {
            BeginDetails(st, docs[d], 1);
            docs[d].Anchor = anchors.back();
            FreeAllDetails(st, 1);
            EXPECT_EQ(st, kStatusOk);
          }
        }
        if (way == kTogether) FreeDetailChains(st, 1, anchors.data(), anchors.size());
        if (way == kWithLastLinesHeld) {
          const TestLine first = Raw(anchors[0].LastDetail), last = Raw(anchors[2].LastDetail);
          const void* lasts[] = {&first, nullptr, &last};
          const uint64_t reads = ICBatchReadCount();
          FreeDetailChains(st, 1, anchors.data(), lasts, sizeof(TestLine), anchors.size());
          // The last line not given, and the free list's tail when it has one: not the control
          // record, which the appends of this transaction read.
          EXPECT_EQ(ICBatchReadCount() - reads, listFirst ? 2u : 1u);
        }
        return st;
      };
      EXPECT_EQ(way == kWithLastLinesHeld ? HoldDetailControl(1, work) : work(), kStatusOk);
      file = FileBytes();
      ICTransAbort();
      return file;
    };
    std::vector<TestLine> one = run(kOneByOne);
    for (Way way : {kTogether, kWithLastLinesHeld}) {
      std::vector<TestLine> all = run(way);
      ASSERT_EQ(all.size(), one.size());
      EXPECT_EQ(std::memcmp(all.data(), one.data(), one.size() * sizeof(TestLine)), 0)
          << listFirst << " " << way;
    }
  }
}

// A held control record is written out when an operation on another detail file needs the
// buffer, and the hold goes on after it: both files count their lines.
TEST_F(Chains, AHeldControlRecordIsWrittenOutWhenAnotherFileIsWorkedOn) {
  Status st = kStatusOk;
  RecCreate(st, "TSTDTL2", sizeof(TestLine));
  ASSERT_EQ(st, kStatusOk);
  Handle other = kNoHandle;
  RecOpen(st, "TSTDTL2", other);
  ASSERT_EQ(st, kStatusOk);
  InitBatching(st, hdr, dtl, hdr, other);
  ASSERT_EQ(st, kStatusOk);
  TestHdr second{};
  ASSERT_EQ(ICTransBegin(), kStatusOk);
  EXPECT_EQ(HoldDetailControl(1, [&]() -> Status {
              BeginDetails(st, header, 1);
              Append(1);
              BeginDetails(st, second, 2);
              TestLine line{};
              AppendDetail(st, 2, line);  // slot 1's control record goes out first
              Append(2);
              return st;
            }),
            kStatusOk);
  ASSERT_EQ(ICTransCommit(), kStatusOk);
  EXPECT_EQ(Control().RecordCount, 3);
  EXPECT_EQ(header.Anchor.DetailCount, 2);
  std::vector<uint8_t> rec(sizeof(TestLine));
  RecRead(st, other, 0, rec.data());
  DetailControl c{};
  std::memcpy(&c, rec.data(), sizeof c);
  EXPECT_EQ(c.RecordCount, 2);
}

// A free list that comes back on itself is refused before anything is written; a control
// record that counts fewer records than the file holds (its last write lost) is put right by
// the number the file gives the first new line.
TEST_F(Chains, ManyLinesAtOnceOverAFreeListOrCountThatDisagrees) {
  for (int v = 1; v <= 4; ++v) Append(v);
  Status st = kStatusOk;
  DeleteDetail(st, 1, 2);
  DeleteDetail(st, 1, 2);  // records 2 and 3 free, in that order
  DetailControl c = Control();
  ASSERT_EQ(c.FreeHead, 2);
  ASSERT_EQ(c.FreeTail, 3);
  TestLine three = Raw(3);
  three.Links.NextDetail = 2;
  c.FreeTail = 4;  // so that only the loop tells
  PutRaw(3, three);
  PutControl(c);
  const std::vector<TestLine> before = FileBytes();
  TestHdr other{};
  BeginDetails(st, other, 1);
  TestLine lines[3]{};
  AppendDetails(st, 1, lines, 3);
  EXPECT_EQ(st, kStatusChainBroken);
  std::vector<TestLine> after = FileBytes();
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(std::memcmp(after.data(), before.data(), before.size() * sizeof(TestLine)), 0);
  EXPECT_EQ(other.Anchor.DetailCount, 0);

  c.FreeHead = 0;
  c.FreeTail = 0;
  c.RecordCount = 4;  // the file holds records 0 to 4
  PutControl(c);
  lines[0].Value = 10;
  lines[1].Value = 11;
  AppendDetails(st, 1, lines, 2);
  ASSERT_EQ(st, kStatusOk);
  std::vector<int32_t> recnos;
  EXPECT_EQ(Values(&recnos), (std::vector<int>{10, 11}));
  EXPECT_EQ(recnos, (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(Control().RecordCount, 7);
}

TEST_F(Chains, WalkWithTenLinesAndTheCursorOnSixTakesTheShortestWay) {
  for (int v = 1; v <= 10; ++v) Append(v * 100);
  struct Case {
    int16_t target;
    uint64_t reads;  // 8: two steps forward from the cursor; 2: one forward from the head;
                     // 9: one back from the tail
  } cases[] = {{8, 2}, {2, 2}, {9, 2}, {6, 1}, {7, 1}, {5, 1}, {1, 1}, {10, 1}, {3, 3}, {4, 2}};
  for (const Case& c : cases) {
    ReadsFor(6, 600);
    EXPECT_EQ(ReadsFor(c.target, c.target * 100), c.reads) << "line " << c.target;
    EXPECT_EQ(BatchCursorOf(1).CursorPos, c.target);
  }
}

TEST_F(Chains, EveryWalkCostsTheShortestDistance) {
  const int kLines = 12;
  for (int v = 1; v <= kLines; ++v) Append(v);
  for (int from = 0; from <= kLines; ++from) {
    for (int n = 1; n <= kLines; ++n) {
      if (from == 0) {
        TestHdr copy = header;  // rebinding clears the cursor
        Status st = kStatusOk;
        BeginDetails(st, header, 1);
        header = copy;
      } else {
        ReadsFor(static_cast<int16_t>(from), from);
      }
      uint64_t shortest = std::min(n, kLines - n + 1);
      if (from != 0) shortest = std::min<uint64_t>(shortest, std::max(1, std::abs(from - n)));
      EXPECT_EQ(ReadsFor(static_cast<int16_t>(n), n), shortest) << from << " -> " << n;
    }
  }
}

TEST_F(Chains, PositionsOutsideTheChainAndBadModes) {
  for (int v = 1; v <= 3; ++v) Append(v);
  TestLine l{};
  int32_t recno = 0;
  Status st = kStatusOk;
  GetDetail(st, 1, l, kDetailAt, 2, recno);
  ASSERT_EQ(st, kStatusOk);
  for (int16_t pos : {0, 4, -1}) {
    GetDetail(st, 1, l, kDetailAt, pos, recno);
    EXPECT_EQ(st, kStatusNotFound);
    EXPECT_EQ(BatchCursorOf(1).CursorPos, 2) << "cursor unchanged";
  }
  for (int16_t mode : {2, 6, 9}) {
    GetDetail(st, 1, l, mode, 1, recno);
    EXPECT_EQ(st, kStatusBadArgument) << mode;  // 108
  }
  GetDetail(st, 1, l, kDetailLast, 0, recno);
  EXPECT_EQ(l.Value, 3);
  GetDetail(st, 1, l, kDetailNext, 0, recno);
  EXPECT_EQ(st, kStatusNotFound);
  EXPECT_EQ(BatchCursorOf(1).CursorPos, 0);
  EXPECT_EQ(BatchCursorOf(1).CursorRec, 0);
  GetDetail(st, 1, l, kDetailFirst, 0, recno);
  GetDetail(st, 1, l, kDetailPrev, 0, recno);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(Chains, DeletingTheOnlyLineEmptiesTheAnchor) {
  Append(1);
  Status st = kStatusOk;
  DeleteDetail(st, 1, 1);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(header.Anchor.FirstDetail, 0);
  EXPECT_EQ(header.Anchor.LastDetail, 0);
  EXPECT_EQ(header.Anchor.DetailCount, 0);
  EXPECT_EQ(Control().FreeHead, 1);
  EXPECT_EQ(Control().FreeTail, 1);
  EXPECT_TRUE(Values().empty());
}

TEST_F(Chains, DeleteRelinksNeighboursAndMovesTheCursorBack) {
  for (int v = 1; v <= 4; ++v) Append(v);
  Status st = kStatusOk;
  DeleteDetail(st, 1, 3);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(BatchCursorOf(1).CursorPos, 2);
  EXPECT_EQ(BatchCursorOf(1).CursorRec, 2);
  TestLine l{};
  int32_t recno = 0;
  GetDetail(st, 1, l, kDetailNext, 0, recno);
  EXPECT_EQ(l.Value, 4);
  EXPECT_EQ(l.Links.PrevDetail, 2);
  DeleteDetail(st, 1, 3);  // the last line
  EXPECT_EQ(header.Anchor.LastDetail, 2);
  DeleteDetail(st, 1, 1);  // the first line
  EXPECT_EQ(header.Anchor.FirstDetail, 2);
  EXPECT_EQ(BatchCursorOf(1).CursorPos, 0);
  EXPECT_EQ(Values(), (std::vector<int>{2}));
  EXPECT_EQ(header.Anchor.DetailCount, 1);
  DeleteDetail(st, 1, 2);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(Chains, UpdateKeepsTheStoredLinks) {
  for (int v = 1; v <= 3; ++v) Append(v);
  TestLine l{};
  l.Links.NextDetail = 77;
  l.Links.PrevDetail = 88;
  l.Value = 20;
  Status st = kStatusOk;
  UpdateDetail(st, 1, l, 2);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(l.Links.NextDetail, 3);
  EXPECT_EQ(l.Links.PrevDetail, 1);
  EXPECT_EQ(Values(), (std::vector<int>{1, 20, 3}));
  UpdateDetail(st, 1, l, 4);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(Chains, AppendAfterTheCurrentLastLineCanBeReachedWithNext) {
  Append(1);
  TestLine l{};
  int32_t recno = 0;
  Status st = kStatusOk;
  GetDetail(st, 1, l, kDetailLast, 0, recno);
  Append(2);
  GetDetail(st, 1, l, kDetailNext, 0, recno);
  EXPECT_EQ(st, kStatusOk);
  EXPECT_EQ(l.Value, 2);
}

TEST_F(Chains, HeadersAreStoredReadAndDeletedWithTheirLines) {
  header.Key = 7;
  for (int v = 1; v <= 3; ++v) Append(v);
  Status st = kStatusOk;
  AddBatchHeader(st, 1);
  ASSERT_EQ(st, kStatusOk);
  TestHdr read{};
  read.Key = 7;
  ReadBatchHeader(st, 1, read, kReadEqual);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(read.Anchor.DetailCount, 3);
  EXPECT_EQ(Values(), (std::vector<int>{1, 2, 3}));
  TestHdr del{};
  del.Key = 7;
  DelBatchWithDetails(st, 1, del);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(Control().FreeHead, 1);
  EXPECT_EQ(Control().FreeTail, 3);
  TestHdr gone{};
  gone.Key = 7;
  ReadBatchHeader(st, 1, gone, kReadEqual);
  EXPECT_EQ(st, kStatusNotFound);
  DelBatchWithDetails(st, 1, gone);
  EXPECT_EQ(st, kStatusNotFound);
}

TEST_F(Chains, FreeRecordStillInAChainIsNotHandedOut) {
  for (int v = 1; v <= 3; ++v) Append(v);
  // A control record that names line 3 (linked from line 2) as free.
  std::vector<uint8_t> rec(sizeof(TestLine));
  DetailControl c = Control();
  c.FreeHead = 3;
  c.FreeTail = 3;
  std::memcpy(rec.data(), &c, sizeof c);
  Status st = kStatusOk;
  RecWrite(st, dtl, 0, rec.data());
  TestHdr other{};
  BeginDetails(st, other, 1);
  TestLine l{};
  l.Value = 99;
  AppendDetail(st, 1, l);
  EXPECT_EQ(st, kStatusChainBroken);
  EXPECT_EQ(Raw(3).Value, 3);          // nothing written
  EXPECT_EQ(Control().FreeHead, 3);
  EXPECT_EQ(other.Anchor.DetailCount, 0);
}

TEST_F(Chains, DisagreementsAreFailuresNeverEndlessWalks) {
  for (int v = 1; v <= 4; ++v) Append(v);
  TestLine l{};
  int32_t recno = 0;
  Status st = kStatusOk;

  // A cycle: line 3 points back at line 1. Walking with next stops within the line count.
  TestLine third = Raw(3);
  third.Links.NextDetail = 1;
  PutRaw(3, third);
  GetDetail(st, 1, l, kDetailFirst, 0, recno);
  int steps = 0;
  while (st == kStatusOk && steps < 100) {
    GetDetail(st, 1, l, kDetailNext, 0, recno);
    ++steps;
  }
  EXPECT_EQ(st, kStatusChainBroken);
  EXPECT_LE(steps, 4);
  third.Links.NextDetail = 4;
  PutRaw(3, third);

  // More lines counted than linked: stepping on from the last linked line.
  header.Anchor.DetailCount = 6;
  GetDetail(st, 1, l, kDetailFirst, 0, recno);
  steps = 0;
  while (st == kStatusOk && steps < 100) {
    GetDetail(st, 1, l, kDetailNext, 0, recno);
    ++steps;
  }
  EXPECT_EQ(st, kStatusChainBroken);
  EXPECT_EQ(steps, 4);
  header.Anchor.DetailCount = 4;

  // A link past the end of the file.
  TestLine second = Raw(2);
  second.Links.NextDetail = 50;
  PutRaw(2, second);
  GetDetail(st, 1, l, kDetailAt, 2, recno);
  ASSERT_EQ(st, kStatusOk);
  GetDetail(st, 1, l, kDetailNext, 0, recno);
  EXPECT_EQ(st, kStatusChainBroken);
  EXPECT_EQ(BatchCursorOf(1).CursorPos, 0);

  // A free-list tail that does not end the list.
  second.Links.NextDetail = 3;
  PutRaw(2, second);
  DeleteDetail(st, 1, 4);
  ASSERT_EQ(st, kStatusOk);
  TestLine freed = Raw(4);
  freed.Links.NextDetail = 2;
  PutRaw(4, freed);
  DeleteDetail(st, 1, 3);
  EXPECT_EQ(st, kStatusChainBroken);
}

TEST_F(Chains, AFullChainRefusesAnotherLineWithoutWriting) {
  Append(1);
  header.Anchor.DetailCount = INT16_MAX;
  DetailControl before = Control();
  TestLine l{};
  Status st = kStatusOk;
  AppendDetail(st, 1, l);
  EXPECT_EQ(st, kStatusBadArgument);
  EXPECT_EQ(header.Anchor.DetailCount, INT16_MAX);  // never wrapped to a negative count
  DetailControl after = Control();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
  EXPECT_EQ(Raw(1).Links.NextDetail, 0);
  header.Anchor.DetailCount = 1;
  Append(2);
  EXPECT_EQ(Values(), (std::vector<int>{1, 2}));
}

TEST_F(Chains, SlotsAndEndBatching) {
  Status st = kStatusOk;
  TestLine l{};
  AppendDetail(st, 3, l);
  EXPECT_EQ(st, kStatusBadArgument);
  AppendDetail(st, 2, l);  // slot 2 is not bound
  EXPECT_EQ(st, kStatusBadArgument);
  AppendDetails(st, 1, static_cast<TestLine*>(nullptr), 0);  // no lines: nothing to do
  EXPECT_EQ(st, kStatusOk);
  EXPECT_EQ(Control().RecordCount, 1);
  st = 5;
  EndBatching(st);
  EXPECT_EQ(st, kStatusOk);
}

// A page of lines written together: every call of it failing in turn leaves the file as it
// was and no transaction open; without a fault the page is kept. Inside a transaction already
// open, the writes are left to that transaction's end.
TEST_F(Chains, APageWrittenTogetherLandsWholeOrNotAtAll) {
  Append(1);
  const std::vector<TestLine> before = FileBytes();
  const TestHdr kept = header;
  TestLine changed = Raw(header.Anchor.FirstDetail);
  changed.Value = 10;
  auto page = [&] {
    return WriteDetailsTogether([&] {
      Status st = kStatusOk;
      TestLine first = changed;
      UpdateDetail(st, 1, first, 1);
      for (int v = 2; v <= 3 && st == kStatusOk; ++v) {
        TestLine l{};
        l.Value = v;
        AppendDetail(st, 1, l);
      }
      return st;
    });
  };
  auto unchanged = [&] {
    std::vector<TestLine> now = FileBytes();
    return now.size() == before.size() &&
           std::memcmp(now.data(), before.data(), now.size() * sizeof(TestLine)) == 0;
  };
  auto fresh = [&] {
    Status st = kStatusOk;
    BeginDetails(st, header, 1);
    header = kept;
  };

  ASSERT_EQ(ICTransBegin(), kStatusOk);
  EXPECT_EQ(page(), kStatusOk);
  EXPECT_TRUE(InTransaction);
  ICTransAbort();
  EXPECT_TRUE(unchanged());

  Status result = kStatusOk;
  int last = FaultSweep(
      {.Limit = 200}, fresh, [&] { return (result = page()) == kStatusOk; },
      [&](const FaultRun& run) {
        EXPECT_FALSE(InTransaction) << "fault " << run.N;
        if (run.Fired) {
          EXPECT_NE(result, kStatusOk) << "fault " << run.N << " was not reported";
          EXPECT_TRUE(unchanged()) << "fault " << run.N << " left part of the page";
        }
        return !HasFailure();
      });
  EXPECT_GT(last, 5);
  EXPECT_EQ(result, kStatusOk);
  EXPECT_EQ(Values(), (std::vector<int>{10, 2, 3}));
}

// Every host call of an append and a delete made to fail in turn, inside an inventory
// transaction: each failure is reported, and aborting leaves the file as it was.
TEST_F(Chains, FaultSweepLeavesTheDetailFileWholeOrChanged) {
  for (int v = 1; v <= 4; ++v) Append(v);
  Status st = kStatusOk;
  DeleteDetail(st, 1, 2);  // a free list of one record
  ASSERT_EQ(st, kStatusOk);
  auto fileBytes = [&] { return FileBytes(); };
  auto same = [](const std::vector<TestLine>& a, const std::vector<TestLine>& b) {
    return a.size() == b.size() &&
           std::memcmp(a.data(), b.data(), a.size() * sizeof(TestLine)) == 0;
  };
  const std::vector<TestLine> before = fileBytes();
  const TestHdr kept = header;
  Status result = kStatusOk;
  int last = FaultSweep(
      {.Limit = 200},
      [&] {
        BeginDetails(st, header, 1);  // the cursor cleared, and the chain as it was
        header = kept;
      },
      [&] {
        result = ICTransBegin();
        if (result == kStatusOk) {
          TestLine l{};
          l.Value = 50;
          AppendDetail(result, 1, l);
        }
        if (result == kStatusOk) DeleteDetail(result, 1, 1);
        if (result == kStatusOk) result = ICTransCommit();
        ICTransAbort();
        return result == kStatusOk;
      },
      [&](const FaultRun& run) {
        if (!run.Fired) {
          EXPECT_EQ(result, kStatusOk);
        } else {
          EXPECT_NE(result, kStatusOk) << "fault " << run.N << " was not reported";
          EXPECT_TRUE(same(fileBytes(), before)) << "fault " << run.N << " left part of the change";
        }
        return !HasFailure();
      });
  EXPECT_GT(last, 5);
  EXPECT_EQ(Values(), (std::vector<int>{3, 4, 50}));
  EXPECT_FALSE(same(fileBytes(), before));
}

}  // namespace
