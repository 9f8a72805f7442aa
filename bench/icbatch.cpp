// Chains of 10,000 lines: the cost of AppendDetail one line at a time and of AppendDetails all
// at once, and of GetDetail by position in time and in detail-record reads. Every walk's reads
// are compared with the shortest distance from the head, the tail or the cursor;
// "excess_reads" must stay 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/filedef.h"
#include "host/storage.h"
#include "ics/icbatch.h"

using namespace host;

namespace {

constexpr int kLines = 10000;

struct BenchHdr {
  BatchAnchor Anchor;
  I32 Key;
  uint8_t Rest[30];
};

struct BenchLine {
  DetailLinks Links;
  I32 Value;
  uint8_t Rest[72];  // an 84-byte line, the size of a purchase-order line
};

// A data set in a temporary directory with one header file and one detail file.
struct BenchData {
  std::string root;
  Handle hdr = kNoHandle;
  Handle dtl = kNoHandle;

  BenchData() {
    char tmpl[] = "/tmp/ics-bench-XXXXXX";
    root = mkdtemp(tmpl);
    DataSetCreate(root + "/data");
    FileDef h;
    h.Name = "BENCHHDR";
    h.RecordLength = sizeof(BenchHdr);
    h.Keys.push_back(KeyDef{{KeySegment{10, 4, kSegInt, false}}, true});
    FileDefine(h);
    FileDef d;
    d.Name = "BENCHDTL";
    d.Kind = kFileRecord;
    d.RecordLength = sizeof(BenchLine);
    FileDefine(d);
    Status st = kStatusOk;
    KeyedOpen(st, "BENCHHDR", 1, 1, hdr);
    RecOpen(st, "BENCHDTL", dtl);
    InitBatching(st, hdr, dtl, kNoHandle, kNoHandle);
  }
  ~BenchData() {
    DataSetClose();
    std::filesystem::remove_all(root);
  }

  // Appends lines 1..count to header inside one transaction (as storing a batch does).
  void Fill(BenchHdr& header, int count) {
    Status st = kStatusOk;
    BeginDetails(st, header, 1);
    TransBegin(st);
    for (int i = 1; i <= count; ++i) {
      BenchLine line{};
      line.Value = i;
      AppendDetail(st, 1, line);
    }
    TransCommit(st);
  }
};

void BM_AppendDetail(benchmark::State& state) {
  BenchData data;
  BenchHdr header{};
  for (auto _ : state) data.Fill(header, kLines);
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["lines"] = double(header.Anchor.DetailCount.get());
}
BENCHMARK(BM_AppendDetail)->Unit(benchmark::kMillisecond);

// The same 10,000 lines in one AppendDetails, as a document is posted.
void BM_AppendDetails(benchmark::State& state) {
  BenchData data;
  BenchHdr header{};
  std::vector<BenchLine> lines(kLines);
  for (int i = 0; i < kLines; ++i) lines[i].Value = i + 1;
  for (auto _ : state) {
    Status st = kStatusOk;
    BeginDetails(st, header, 1);
    TransBegin(st);
    AppendDetails(st, 1, lines.data(), lines.size());
    TransCommit(st);
    if (st != kStatusOk) state.SkipWithError("append failed");
  }
  state.SetItemsProcessed(state.iterations() * kLines);
  state.counters["lines"] = double(header.Anchor.DetailCount.get());
}
BENCHMARK(BM_AppendDetails)->Unit(benchmark::kMillisecond);

// Each line committed on its own, as lines are added to the temporary files while a
// document is edited.
void BM_AppendDetailEachCommitted(benchmark::State& state) {
  BenchData data;
  BenchHdr header{};
  Status st = kStatusOk;
  BeginDetails(st, header, 1);
  for (auto _ : state) {
    BenchLine line{};
    line.Value = 1;
    AppendDetail(st, 1, line);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendDetailEachCommitted)->Unit(benchmark::kMicrosecond);

void BM_GetDetailRandomPosition(benchmark::State& state) {
  BenchData data;
  BenchHdr header{};
  data.Fill(header, kLines);
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> pick(1, kLines);
  uint64_t walks = 0;
  uint64_t reads = 0;
  uint64_t shortest = 0;
  uint64_t excess = 0;
  uint64_t maxReads = 0;
  BenchLine line{};
  for (auto _ : state) {
    int n = pick(rng);
    int cursor = BatchCursorOf(1).CursorPos;
    uint64_t best = std::min(n, kLines - n + 1);
    if (cursor != 0) best = std::min<uint64_t>(best, std::max(1, std::abs(cursor - n)));
    uint64_t before = ICBatchReadCount();
    Status st = kStatusOk;
    int32_t recno = 0;
    GetDetail(st, 1, line, kDetailAt, static_cast<int16_t>(n), recno);
    uint64_t cost = ICBatchReadCount() - before;
    if (st != kStatusOk || line.Value != n) state.SkipWithError("wrong line");
    ++walks;
    reads += cost;
    shortest += best;
    if (cost > best) excess += cost - best;
    maxReads = std::max(maxReads, cost);
  }
  state.counters["reads_per_get"] = walks ? double(reads) / double(walks) : 0;
  state.counters["shortest_per_get"] = walks ? double(shortest) / double(walks) : 0;
  state.counters["excess_reads"] = double(excess);
  state.counters["max_reads"] = double(maxReads);
}
BENCHMARK(BM_GetDetailRandomPosition)->Unit(benchmark::kMicrosecond);

// Neighbouring positions, as a screen steps through the lines: one read each.
void BM_GetDetailNextPosition(benchmark::State& state) {
  BenchData data;
  BenchHdr header{};
  data.Fill(header, kLines);
  BenchLine line{};
  int n = 0;
  uint64_t before = ICBatchReadCount();
  uint64_t walks = 0;
  for (auto _ : state) {
    n = n % kLines + 1;
    Status st = kStatusOk;
    int32_t recno = 0;
    GetDetail(st, 1, line, kDetailAt, static_cast<int16_t>(n), recno);
    ++walks;
  }
  state.counters["reads_per_get"] = double(ICBatchReadCount() - before) / double(walks);
}
BENCHMARK(BM_GetDetailNextPosition)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
