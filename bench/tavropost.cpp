// Storing a counter-ticket batch: StoreBatch posts every temporary ticket of the batch (each
// an invoice with 5 lines and a payment record) to the permanent files in one transaction.
// The batch is built in the temporary files before each timed store, on a fresh data set
// made from the example seed.
//
//   build/bench_tavropost [benchmark options]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/tavrobatch.h"

using namespace host;
using namespace benchbatch;

namespace {

void BM_StoreBatch(benchmark::State& state) {
  static const SeedData seed = LoadSeed();
  const int tickets = static_cast<int>(state.range(0));
  const std::string dir = std::filesystem::temp_directory_path() / "bench-tavropost";
  for (auto _ : state) {
    state.PauseTiming();
    PrepareBatch(dir, seed, tickets);
    state.ResumeTiming();
    StoreBatch();
    state.PauseTiming();
    if (ICStatusRec.CTHeaderCount != tickets + 1) {
      state.SkipWithError("not every ticket was posted");
    }
    CloseBatch(dir);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * tickets);
}

BENCHMARK(BM_StoreBatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
