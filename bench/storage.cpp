// Keyed-file workload through the host's file services and through hand-written SQLite
// prepared statements on the same schema, in the same run, with the ratio of the two.
//
// The file: 1,000,000 records of 100 bytes with two keys, a unique code (PStr<11>) and a
// group number (32-bit, 200 records per group, duplicates). Operations:
//   Equal    read by code (mode 0)
//   Walk     read the first record of a group (mode 0 on the group key), then 20 x next
//   Add      add a record with a new code (each add commits on its own)
//   Modify   read by code, then rewrite it with a new amount and group (commits on its own)
//   Mixed    one of each (the walk with 10 x next)
// The raw side walks with one statement stepped over the rows, the fastest way SQLite offers;
// "raw seek" walks with one prepared seek per record, as a record-at-a-time caller would. The
// sides take turns within each benchmark (see Paired), so that a busy machine slows them alike.
// Both sides read alike: a connection opened without SQLite's mutex, with the same settings,
// and reads sharing one read snapshot while they follow each other within 20 ms, ended by
// every write, as the host's file services do.
//
//   build/bench_storage [--records=N] [benchmark options]
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/keyed_bench.h"
#include "bench/raw_sqlite.h"
#include "host/dataset.h"
#include "host/fields.h"
#include "host/storage.h"

using namespace host;
using namespace keyedbench;

namespace {

std::string gDir;

// ---- Raw SQLite, written by hand -------------------------------------------------------------

// Key columns as a hand-written program would make them: the code's characters padded with
// zero bytes, the group big-endian with the sign bit inverted.
struct RawKeys {
  char k1[11];
  char k2[4];
  explicit RawKeys(const BenchRec& r) {
    std::memset(k1, 0, sizeof k1);
    std::memcpy(k1, r.Code.ch, r.Code.size());
    uint32_t g = static_cast<uint32_t>(r.Group.get()) ^ 0x80000000u;
    k2[0] = static_cast<char>(g >> 24);
    k2[1] = static_cast<char>(g >> 16);
    k2[2] = static_cast<char>(g >> 8);
    k2[3] = static_cast<char>(g);
  }
};

struct Raw {
  sqlite3* db = nullptr;
  sqlite3_stmt *insert = nullptr, *equal1 = nullptr, *equal2 = nullptr, *walk = nullptr,
               *update = nullptr, *after2same = nullptr, *after2above = nullptr;
  sqlite3_stmt *begin = nullptr, *commit = nullptr;
  bool inSnapshot = false;
  std::chrono::nanoseconds snapshotStart{};

  sqlite3_stmt* Prep(const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "prepare: %s\n", sqlite3_errmsg(db));
      std::exit(1);
    }
    return s;
  }
  void Exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "exec %s: %s\n", sql, sqlite3_errmsg(db));
      std::exit(1);
    }
  }
  // Steps a write to its end; resets it.
  void Step(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) std::exit(1);
    sqlite3_reset(s);
  }
  // Steps a read of (id, rec) once: the row's record into r and its id, or -1 without a row.
  // Resets it.
  static int64_t StepRow(sqlite3_stmt* s, BenchRec& r) {
    int64_t id = -1;
    if (sqlite3_step(s) == SQLITE_ROW) {
      id = sqlite3_column_int64(s, 0);
      std::memcpy(&r, sqlite3_column_blob(s, 1), sizeof r);
    }
    sqlite3_reset(s);
    return id;
  }
  // Before a read: the snapshot goes on while it is younger than 20 ms, else a new one begins
  // (its age told by the coarse clock, as the host does).
  void ReadSide() {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
    auto now = std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    if (inSnapshot && now - snapshotStart > std::chrono::milliseconds(20)) WriteSide();
    if (!inSnapshot) {
      Step(begin);
      inSnapshot = true;
      snapshotStart = now;
    }
  }
  // Before a write (and a transaction): the snapshot ends.
  void WriteSide() {
    if (!inSnapshot) return;
    Step(commit);
    inSnapshot = false;
  }
  void Open(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      std::exit(1);
    sqlite3_busy_timeout(db, 5000);
    for (const char* setting : rawsqlite::kSettings) Exec(setting);
    Exec("CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL, "
         "k1 BLOB NOT NULL, k2 BLOB NOT NULL)");
    Exec("CREATE UNIQUE INDEX t_k1 ON t(k1)");
    Exec("CREATE INDEX t_k2 ON t(k2)");
    insert = Prep("INSERT INTO t(rec, k1, k2) VALUES (?1, ?2, ?3)");
    equal1 = Prep("SELECT id, rec FROM t WHERE k1 = ?1");
    equal2 = Prep("SELECT id, rec FROM t WHERE k2 = ?1 ORDER BY k2, id LIMIT 1");
    walk = Prep("SELECT id, rec, k2 FROM t WHERE k2 >= ?1 ORDER BY k2, id LIMIT ?2");
    update = Prep("UPDATE t SET rec = ?2, k1 = ?3, k2 = ?4 WHERE id = ?1");
    after2same = Prep("SELECT id, rec, k2 FROM t WHERE k2 = ?1 AND id > ?2 ORDER BY id LIMIT 1");
    after2above = Prep("SELECT id, rec, k2 FROM t WHERE k2 > ?1 ORDER BY k2, id LIMIT 1");
    begin = Prep("BEGIN");
    commit = Prep("COMMIT");
  }
  void Add(const BenchRec& r) {
    WriteSide();
    const RawKeys k(r);
    sqlite3_bind_blob(insert, 1, &r, sizeof r, SQLITE_STATIC);
    sqlite3_bind_blob(insert, 2, k.k1, 11, SQLITE_STATIC);
    sqlite3_bind_blob(insert, 3, k.k2, 4, SQLITE_STATIC);
    Step(insert);
  }
  // Reads the record of r's code into r; its id.
  int64_t Equal(BenchRec& r) {
    ReadSide();
    const RawKeys k(r);
    sqlite3_bind_blob(equal1, 1, k.k1, 11, SQLITE_STATIC);
    return StepRow(equal1, r);
  }
  // The first record of r's group and then count more, stepping one statement.
  int Walk(BenchRec& r, int count) {
    ReadSide();
    const RawKeys k(r);
    sqlite3_bind_blob(walk, 1, k.k2, 4, SQLITE_STATIC);
    sqlite3_bind_int(walk, 2, count + 1);
    int n = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
      std::memcpy(&r, sqlite3_column_blob(walk, 1), sizeof r);
      ++n;
    }
    sqlite3_reset(walk);
    return n;
  }
  // The same with a prepared seek per record.
  int WalkSeek(BenchRec& r, int count) {
    ReadSide();
    const RawKeys k(r);
    sqlite3_bind_blob(equal2, 1, k.k2, 4, SQLITE_STATIC);
    std::string key(k.k2, 4);
    int64_t id = StepRow(equal2, r);
    int n = id < 0 ? 0 : 1;
    for (int i = 0; i < count && n > 0; ++i) {
      sqlite3_stmt* s = after2same;
      sqlite3_bind_blob(s, 1, key.data(), 4, SQLITE_STATIC);
      sqlite3_bind_int64(s, 2, id);
      int rc = sqlite3_step(s);
      if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        s = after2above;
        sqlite3_bind_blob(s, 1, key.data(), 4, SQLITE_STATIC);
        rc = sqlite3_step(s);
      }
      if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        break;
      }
      id = sqlite3_column_int64(s, 0);
      std::memcpy(&r, sqlite3_column_blob(s, 1), sizeof r);
      key.assign(static_cast<const char*>(sqlite3_column_blob(s, 2)), 4);
      sqlite3_reset(s);
      ++n;
    }
    return n;
  }
  void Modify(int64_t id, const BenchRec& r) {
    WriteSide();
    const RawKeys k(r);
    sqlite3_bind_int64(update, 1, id);
    sqlite3_bind_blob(update, 2, &r, sizeof r, SQLITE_STATIC);
    sqlite3_bind_blob(update, 3, k.k1, 11, SQLITE_STATIC);
    sqlite3_bind_blob(update, 4, k.k2, 4, SQLITE_STATIC);
    Step(update);
  }
};

Raw gRaw;

// The raw side of the load: the same records in the same transactions.
struct RawLoad : LoadMirror {
  void Begin() override {
    gRaw.WriteSide();
    gRaw.Exec("BEGIN IMMEDIATE");
  }
  void Add(const BenchRec& r) override { gRaw.Add(r); }
  void Commit() override { gRaw.Exec("COMMIT"); }
};

void Setup() {
  char tmpl[] = "/tmp/bench_storage.XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) std::exit(1);
  gDir = tmpl;
  Check(DataSetCreate(gDir + "/host"), "DataSetCreate");
  gRaw.Open(gDir + "/raw.db");
  RawLoad raw;
  DefineAndLoad(&raw);
}

void Teardown() {
  DataSetClose();
  sqlite3_close_v2(gRaw.db);
  std::filesystem::remove_all(gDir);
}

// ---- The operations, host and raw ------------------------------------------------------------
//
// The host's side is keyedbench's (HostEqual, HostWalk, HostAdd, HostModify); the raw side does
// the same on gRaw.

// Reads the record of the next random 'C' code into r; its id.
int64_t RawRead(Rng& rng, BenchRec& r) {
  MakeCode('C', rng.Next(), r.Code);
  int64_t id = gRaw.Equal(r);
  if (id < 0) std::exit(1);
  return id;
}

void RawEqual(Rng& rng) {
  BenchRec r;
  RawRead(rng, r);
}

// The walk of HostWalk, by Raw::Walk or Raw::WalkSeek.
using RawWalker = int (Raw::*)(BenchRec&, int);
void RawWalk(Rng& rng, int count, RawWalker walk) {
  BenchRec r;
  ClearRecord(r);
  r.Group = GroupOf(rng.Next());
  if ((gRaw.*walk)(r, count) != count + 1) std::exit(1);
}

void RawAdd(int64_t n) { gRaw.Add(MakeRec('N', n)); }

void RawModify(Rng& rng) {
  BenchRec r;
  int64_t id = RawRead(rng, r);
  r.Amount = r.Amount + 1;
  r.Group = GroupOf(r.Amount);
  gRaw.Modify(id, r);
}

int64_t gAdded = 0, gRawAdded = 0;
void HostAddNext(Rng&) { HostAdd(gAdded++); }
void RawAddNext(Rng&) { RawAdd(gRawAdded++); }
void HostMixed(Rng& rng) {
  HostEqual(rng);
  HostWalk(rng, 10);
  HostAdd(gAdded++);
  HostModify(rng);
}
void RawMixed(Rng& rng, RawWalker walk) {
  RawEqual(rng);
  RawWalk(rng, 10, walk);
  RawAdd(gRawAdded++);
  RawModify(rng);
}

// The two sides of one operation: the host, and hand-written SQLite (for walks also with a
// prepared seek per record, in a benchmark of its own: two raw sides on one connection would
// warm each other's page cache).
struct Sides {
  void (*host)(Rng&);
  void (*raw)(Rng&);
};

using Clock = std::chrono::steady_clock;

// Each iteration runs a block of the operation on both sides in turn (which side goes first
// alternates), each side with the same random sequence, so that both meet the same load on
// the machine; the counters are each side's ns per operation and the host's ratio to raw.
void Paired(benchmark::State& state, const Sides& sides) {
  constexpr int kBlock = 16;
  Rng hostRng, rawRng;
  double host = 0, raw = 0;
  int64_t ops = 0;
  auto time = [](void (*op)(Rng&), Rng& rng) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBlock; ++i) op(rng);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  };
  for (auto _ : state) {
    if (ops / kBlock % 2 == 0) {
      host += time(sides.host, hostRng);
      raw += time(sides.raw, rawRng);
    } else {
      raw += time(sides.raw, rawRng);
      host += time(sides.host, hostRng);
    }
    ops += kBlock;
  }
  state.counters["host_ns"] = host / double(ops);
  state.counters["raw_ns"] = raw / double(ops);
  state.counters["ratio"] = host / raw;
}

void BM_Equal(benchmark::State& s) { Paired(s, {HostEqual, RawEqual}); }
void BM_Walk(benchmark::State& s) {
  Paired(s, {[](Rng& r) { HostWalk(r, 20); }, [](Rng& r) { RawWalk(r, 20, &Raw::Walk); }});
}
void BM_Add(benchmark::State& s) { Paired(s, {HostAddNext, RawAddNext}); }
void BM_Modify(benchmark::State& s) { Paired(s, {HostModify, RawModify}); }
void BM_WalkSeek(benchmark::State& s) {
  Paired(s, {[](Rng& r) { HostWalk(r, 20); }, [](Rng& r) { RawWalk(r, 20, &Raw::WalkSeek); }});
}
void BM_Mixed(benchmark::State& s) {
  Paired(s, {HostMixed, [](Rng& r) { RawMixed(r, &Raw::Walk); }});
}
void BM_MixedSeek(benchmark::State& s) {
  Paired(s, {HostMixed, [](Rng& r) { RawMixed(r, &Raw::WalkSeek); }});
}

// Prints, at the end, each operation's figures from its counters: with repetitions
// (--benchmark_repetitions=N) their medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (r.run_type == Run::RT_Aggregate && !median) continue;
      if (r.error_occurred || (!median && r.iterations <= 0)) continue;
      std::string name = r.run_name.function_name;
      Figures& f = figures_[name];
      if (f.median && !median) continue;
      auto get = [&](const char* c) {
        auto it = r.counters.find(c);
        return it == r.counters.end() ? 0.0 : double(it->second);
      };
      f = Figures{get("host_ns"), get("raw_ns"), median};
    }
  }
  void PrintRatios() const {
    std::printf("\n%-10s %12s %12s %8s %12s %8s\n", "operation", "host", "raw", "ratio",
                "raw seek", "ratio");
    for (const char* op : {"Equal", "Walk", "Add", "Modify", "Mixed"}) {
      auto it = figures_.find(std::string("BM_") + op);
      if (it == figures_.end() || it->second.host <= 0 || it->second.raw <= 0) continue;
      const Figures& f = it->second;
      std::printf("%-10s %12.0f %12.0f %8.2f", op, f.host, f.raw, f.host / f.raw);
      auto seek = figures_.find(std::string("BM_") + op + "Seek");
      if (seek != figures_.end() && seek->second.host > 0 && seek->second.raw > 0)
        std::printf(" %12.0f %8.2f", seek->second.raw, seek->second.host / seek->second.raw);
      std::printf("\n");
    }
    std::printf("(ns per operation, the sides taking turns in each benchmark; ratio = host / "
                "raw)\n");
  }

 private:
  struct Figures {
    double host = 0, raw = 0;
    bool median = false;
  };
  std::map<std::string, Figures> figures_;
};

}  // namespace

BENCHMARK(BM_Equal);
BENCHMARK(BM_Walk);
BENCHMARK(BM_WalkSeek);
BENCHMARK(BM_Add);
BENCHMARK(BM_Modify);
BENCHMARK(BM_Mixed);
BENCHMARK(BM_MixedSeek);

int main(int argc, char** argv) {
  TakeRecordsOption(argc, argv);
  benchmark::Initialize(&argc, argv);
  std::fprintf(stderr, "loading %lld records into host and raw ...\n",
               static_cast<long long>(gRecords));
  Setup();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  Teardown();
  return 0;
}
