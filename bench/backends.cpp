// The two storage backends against each other in the same run, through the host's file
// services: SQLite (a data set directory) and PostgreSQL (a data set on the server that
// ICS_BENCH_PG names, postgresql://user@host/database without a dataset parameter; scripts/
// bench.sh starts one on a unix socket). Without ICS_BENCH_PG only SQLite runs.
//
// The keyed file: N records (default 1,000,000) of 100 bytes with a unique code and a group
// key of 200 records a group, as bench/storage.cpp (bench/keyed_bench.h). Operations:
//   Equal     read by code
//   Walk      read the first record of a group, then 20 x next
//   Next      one next-read of a long walk over the group key (a new walk at the end)
//   Add       add a record with a new code (committed on its own)
//   Modify    read by code and rewrite it with a new amount and group (committed on its own)
//   PickPage  the first page of a pick list: from a fresh read snapshot, the first record in
//             code order and 14 x next
//   Store     a counter-ticket batch of 1,000 invoices of 5 lines each posted (StoreBatch)
// The ratios PostgreSQL / SQLite are printed at the end.
//
//   build/bench_backends [--records=N] [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "bench/keyed_bench.h"
#include "bench/tavro_bench.h"
#include "host/dataset.h"
#include "host/fields.h"
#include "host/storage.h"
#include "ics/icstatus.h"
#include "tavro/tavro8.h"

using namespace host;
using namespace keyedbench;

namespace {

constexpr int kPageRows = 15;
constexpr int kBatchTickets = 1000;

enum Backend { kSqlite, kPostgres };
const char* const kBackendNames[] = {"SQLite", "PostgreSQL"};
std::string gRoot;
std::string gNames[2];  // the keyed data set of each backend
std::string gBatchNames[2];
int gOpen = -1;  // the backend whose keyed data set is open
int64_t gAdded[2] = {0, 0};

void Load(int b) {
  tavrobench::RemoveDataSet(gNames[b]);
  Check(DataSetCreate(gNames[b]), "DataSetCreate");
  DefineAndLoad();
  DataSetClose();
}

// Opens backend b's keyed data set unless it is open.
void Use(int b) {
  if (gOpen == b) return;
  DataSetClose();
  Check(DataSetOpen(gNames[b]), "DataSetOpen");
  OpenKeys();
  gOpen = b;
}

void BM_Equal(benchmark::State& s) {
  Use(static_cast<int>(s.range(0)));
  Rng rng;
  for (auto _ : s) HostEqual(rng);
}

void BM_Walk(benchmark::State& s) {
  Use(static_cast<int>(s.range(0)));
  Rng rng;
  for (auto _ : s) HostWalk(rng, 20);
}

void BM_Next(benchmark::State& s) {
  Use(static_cast<int>(s.range(0)));
  BenchRec r;
  Status st;
  KeyedRead(st, gKey2, &r, kReadFirst);
  Check(st, "first");
  for (auto _ : s) {
    KeyedRead(st, gKey2, &r, kReadNext);
    if (st == kStatusNotFound) KeyedRead(st, gKey2, &r, kReadFirst);
    Check(st, "next");
  }
}

void BM_Add(benchmark::State& s) {
  int b = static_cast<int>(s.range(0));
  Use(b);
  for (auto _ : s) HostAdd(gAdded[b]++);
}

void BM_Modify(benchmark::State& s) {
  Use(static_cast<int>(s.range(0)));
  Rng rng;
  for (auto _ : s) HostModify(rng);
}

void BM_PickPage(benchmark::State& s) {
  Use(static_cast<int>(s.range(0)));
  for (auto _ : s) {
    StorageIdle();  // a page shown afresh: no snapshot or read-ahead carried over
    BenchRec r;
    Status st;
    KeyedRead(st, gKey1, &r, kReadFirst);
    Check(st, "page first");
    for (int i = 1; i < kPageRows; ++i) {
      KeyedRead(st, gKey1, &r, kReadNext);
      Check(st, "page next");
    }
  }
}

void BM_Store(benchmark::State& s) {
  int b = static_cast<int>(s.range(0));
  DataSetClose();
  gOpen = -1;
  for (auto _ : s) {
    s.PauseTiming();
    tavrobench::OpenBatch(gBatchNames[b]);
    tavrobench::AddTempTickets(1, kBatchTickets);
    s.ResumeTiming();
    StoreBatch();
    s.PauseTiming();
    if (ICStatusRec.CTHeaderCount != kBatchTickets + 1)
      s.SkipWithError("not every ticket was posted");
    tavrobench::CloseBatch(gBatchNames[b]);
    s.ResumeTiming();
  }
}

// Collects the time per iteration of every benchmark to print the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.iterations > 0 && !r.error_occurred)
        times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
  }
  void PrintRatios() const {
    std::printf("\n%-10s %14s %14s %8s\n", "operation", "SQLite", "PostgreSQL", "ratio");
    for (const char* op : {"Equal", "Walk", "Next", "Add", "Modify", "PickPage", "Store"}) {
      double lite = Get(std::string("BM_") + op + "/0");
      double pg = Get(std::string("BM_") + op + "/1");
      if (lite <= 0) continue;
      std::printf("%-10s %14.0f %14.0f %8.2f\n", op, lite, pg, pg > 0 ? pg / lite : 0.0);
    }
    std::printf("(ns per operation, Store per batch of %d tickets; ratio = PostgreSQL / SQLite)\n",
                kBatchTickets);
  }

 private:
  double Get(const std::string& name) const {
    for (const auto& [n, t] : times_) {
      if (n.rfind(name, 0) == 0) return t;
    }
    return 0;
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  TakeRecordsOption(argc, argv);
  benchmark::Initialize(&argc, argv);
  char tmpl[] = "/tmp/bench_backends.XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) return 1;
  gRoot = tmpl;
  gNames[kSqlite] = gRoot + "/keyed";
  gBatchNames[kSqlite] = gRoot + "/batch";
  const char* server = std::getenv("ICS_BENCH_PG");
  int backends = 1;
  if (server != nullptr && *server != '\0') {
    gNames[kPostgres] = std::string(server) + "?dataset=bench_keyed";
    gBatchNames[kPostgres] = std::string(server) + "?dataset=bench_batch";
    backends = 2;
  }
  for (int b = 0; b < backends; ++b) {
    std::fprintf(stderr, "loading %lld records into %s ...\n", static_cast<long long>(gRecords),
                 kBackendNames[b]);
    Load(b);
  }
  for (int b = 0; b < backends; ++b) {
    benchmark::RegisterBenchmark("BM_Equal", BM_Equal)->Arg(b);
    benchmark::RegisterBenchmark("BM_Walk", BM_Walk)->Arg(b);
    benchmark::RegisterBenchmark("BM_Next", BM_Next)->Arg(b);
    benchmark::RegisterBenchmark("BM_Add", BM_Add)->Arg(b);
    benchmark::RegisterBenchmark("BM_Modify", BM_Modify)->Arg(b);
    benchmark::RegisterBenchmark("BM_PickPage", BM_PickPage)->Arg(b);
    benchmark::RegisterBenchmark("BM_Store", BM_Store)
        ->Arg(b)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  DataSetClose();
  for (int b = 0; b < backends; ++b) tavrobench::RemoveDataSet(gNames[b]);
  std::filesystem::remove_all(gRoot);
  return 0;
}
