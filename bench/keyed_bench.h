// What the keyed-file benchmarks share: the file of N records (default 1,000,000) of 100 bytes
// with two keys, a unique code and a group of 200 records, loaded and opened through the host's
// file services; the random sequence of record numbers both sides of a comparison follow; and
// the host's side of the operations on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "host/dataset.h"
#include "host/fields.h"
#include "host/storage.h"

namespace keyedbench {

using namespace host;

// Bench record, 100 bytes.
//   0   12  Code    PStr<11>, key 1 (unique)
//   12  4   Group   key 2 (duplicates)
//   16  4   Amount
//   20  80  Filler
struct BenchRec {
  PStr<11> Code;
  I32 Group;
  I32 Amount;
  char Filler[80];
};
static_assert(sizeof(BenchRec) == 100);
static_assert(offsetof(BenchRec, Group) == 12);
static_assert(offsetof(BenchRec, Amount) == 16);
static_assert(offsetof(BenchRec, Filler) == 20);

inline int64_t gRecords = 1000000;
inline constexpr int32_t kPerGroup = 200;
inline Handle gKey1 = kNoHandle, gKey2 = kNoHandle;  // the file open on key 1 and on key 2

// Takes --records=N (at least kPerGroup) out of the arguments into gRecords.
inline void TakeRecordsOption(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) {
      gRecords = std::atoll(argv[i] + 10);
      if (gRecords < kPerGroup) gRecords = kPerGroup;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      --i;
    }
  }
}

inline void Check(Status st, const char* what) {
  if (st != kStatusOk) {
    std::fprintf(stderr, "%s: status %d %s\n", what, st, DataSetLastError().c_str());
    std::exit(1);
  }
}

inline int32_t GroupOf(int64_t i) { return static_cast<int32_t>(i % (gRecords / kPerGroup)); }

inline void MakeCode(char prefix, int64_t i, PStr<11>& code) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%c%09lld", prefix, static_cast<long long>(i));
  code = buf;
}

// Record i: the code prefix and i, its group, the amount i.
inline BenchRec MakeRec(char prefix, int64_t i) {
  BenchRec r;
  ClearRecord(r);
  MakeCode(prefix, i, r.Code);
  r.Group = GroupOf(i);
  r.Amount = static_cast<int32_t>(i);
  std::memset(r.Filler, 'x', sizeof r.Filler);
  return r;
}

// Opens the file on both keys of the open data set.
inline void OpenKeys() {
  Status st;
  KeyedOpen(st, "BENCH", 1, kOpenShared, gKey1);
  Check(st, "KeyedOpen 1");
  KeyedOpen(st, "BENCH", 2, kOpenShared, gKey2);
  Check(st, "KeyedOpen 2");
}

// Another store loaded with the same records in the same order, told of each transaction and
// each record as the host's load makes them.
struct LoadMirror {
  virtual ~LoadMirror() = default;
  virtual void Begin() = 0;
  virtual void Add(const BenchRec& r) = 0;
  virtual void Commit() = 0;
};

// Defines the file in the open data set, opens it (OpenKeys) and adds the records 0 ..
// gRecords - 1 with the prefix 'C', 50,000 to a transaction, each also to mirror when given.
inline void DefineAndLoad(LoadMirror* mirror = nullptr) {
  FileDef def;
  def.Name = "BENCH";
  def.RecordLength = sizeof(BenchRec);
  def.Keys = {
      KeyDef{{{offsetof(BenchRec, Code), sizeof(BenchRec::Code), kSegPText, false}}, true},
      KeyDef{{{offsetof(BenchRec, Group), sizeof(BenchRec::Group), kSegInt, false}}, false}};
  Check(FileDefine(def), "FileDefine");
  OpenKeys();
  Status st;
  const int64_t batch = 50000;
  for (int64_t i = 0; i < gRecords; i += batch) {
    TransBegin(st);
    Check(st, "TransBegin");
    if (mirror != nullptr) mirror->Begin();
    for (int64_t j = i; j < i + batch && j < gRecords; ++j) {
      BenchRec r = MakeRec('C', j);
      KeyedAdd(st, gKey1, &r);
      Check(st, "KeyedAdd");
      if (mirror != nullptr) mirror->Add(r);
    }
    TransCommit(st);
    Check(st, "TransCommit");
    if (mirror != nullptr) mirror->Commit();
  }
}

// Record numbers in 0 .. gRecords - 1, the same sequence for every side that starts one.
struct Rng {
  std::mt19937_64 gen{12345};
  int64_t Next() { return static_cast<int64_t>(gen() % static_cast<uint64_t>(gRecords)); }
};

// ---- The host's side of the operations ---------------------------------------------------------

// Reads the record of the next random 'C' code into r.
inline void HostRead(Rng& rng, BenchRec& r, const char* what) {
  MakeCode('C', rng.Next(), r.Code);
  Status st;
  KeyedRead(st, gKey1, &r, kReadEqual);
  Check(st, what);
}

inline void HostEqual(Rng& rng) {
  BenchRec r;
  HostRead(rng, r, "equal");
}

// The first record of a random group, then count x next.
inline void HostWalk(Rng& rng, int count) {
  BenchRec r;
  r.Group = GroupOf(rng.Next());
  Status st;
  KeyedRead(st, gKey2, &r, kReadEqual);
  Check(st, "walk equal");
  for (int i = 0; i < count; ++i) {
    KeyedRead(st, gKey2, &r, kReadNext);
    Check(st, "walk next");
  }
}

// Adds record n with the prefix 'N'.
inline void HostAdd(int64_t n) {
  BenchRec r = MakeRec('N', n);
  Status st;
  KeyedAdd(st, gKey1, &r);
  Check(st, "add");
}

// Reads a random record and rewrites it with the amount one more and the group of that amount.
inline void HostModify(Rng& rng) {
  BenchRec r;
  HostRead(rng, r, "modify read");
  r.Amount = r.Amount + 1;
  r.Group = GroupOf(r.Amount);
  Status st;
  KeyedModify(st, gKey1, &r);
  Check(st, "modify");
}

}  // namespace keyedbench
