// The data-set tool on a large store: "icdata init --seed" of a generated seed of 100,000
// items (with their auxiliary records) and 100,000 customers, plus 2,000 purchase orders of
// 5 lines each and the demo store's documents, and "icdata check" of the result. Both run
// through the tool's command line, seed file reading and JSON parsing included. Targets:
// under 10 s for the load, under 5 s for the check. The load's counters report the size of
// the database, the largest size of its write-ahead log during the load, and the process's
// peak memory (the parsed seed included).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dates.h"
#include "tools/icdata/icdatacli.h"
#include "tools/icdata/icdemo.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kItems = 100000;
constexpr int kCustomers = 100000;
constexpr int kOrders = 2000;
constexpr int kOrderLines = 5;

struct BenchSet {
  std::string root, seed, dir;
};

// Writes the generated seed once per run.
const BenchSet& Set() {
  static BenchSet set = [] {
    BenchSet s;
    char tmpl[] = "/tmp/icdata-bench-XXXXXX";
    s.root = ::mkdtemp(tmpl);
    s.seed = s.root + "/seed.json";
    s.dir = s.root + "/data";
    Json seed = DemoSeed(host::DateOf(2026, 12, 22));
    Json& files = seed["files"];
    // IDs and numbers are spread so that inserts land all over the key order.
    for (int i = 0; i < kItems; ++i) {
      int k = static_cast<int>(static_cast<int64_t>(i) * 7919 % kItems);
      std::string id = "GEN-" + std::to_string(100000 + k);
      files["ICMASTER"].push_back({{"ItemID", id},
                                   {"ItemDescription", "Generated item " + std::to_string(k)},
                                   {"ItemTaxable", 1},
                                   {"StockUnit", "EA"},
                                   {"PurchaseUnit", i % 3 == 0 ? "CS" : "EA"},
                                   {"PurchaseFactor", i % 3 == 0 ? 12 : 1},
                                   {"SellingPrice", std::to_string(1 + i % 500) + ".99"},
                                   {"ItemVendorNo", 100 * (1 + i % 4)},
                                   {"ItemCost", std::to_string(1 + i % 300) + ".25"}});
      files["ICAUX"].push_back({{"ItemID", id}, {"AuxCost", std::to_string(1 + i % 300) + ".25"}});
    }
    for (int i = 0; i < kCustomers; ++i) {
      int k = static_cast<int>(static_cast<int64_t>(i) * 104729 % kCustomers);
      files["ARCUST"].push_back({{"CustomerNo", 200000 + k},
                                 {"CustName", "CUSTOMER " + std::to_string(i * 7919 % kCustomers)},
                                 {"CustType", "R"},
                                 {"CustType2", "A"},
                                 {"CustCategory", "RETAIL"},
                                 {"CustCycle", 1},
                                 {"CustBalance", std::to_string(i % 1000) + ".50"}});
    }
    for (int i = 0; i < kOrders; ++i) {
      Json lines = Json::array();
      for (int j = 0; j < kOrderLines; ++j) {
        lines.push_back({{"POItemID", "GEN-" + std::to_string(100000 + (i * 37 + j) % kItems)},
                         {"POUnit", "EA"},
                         {"POUnitFactor", 1},
                         {"POLineQty", 10 + j},
                         {"POUnitCost", "4.00"}});
      }
      files["ICPOHDR"].push_back({{"PONumber", std::to_string(10000 + i)},
                                  {"PODate", "2026-12-01"},
                                  {"POLocation", "A"},
                                  {"POVendorNo", 100},
                                  {"POVendorName", "ACME TOOL SUPPLY"},
                                  {"Lines", std::move(lines)}});
    }
    std::ofstream(s.seed) << seed.dump();
    return s;
  }();
  return set;
}

int Icdata(std::vector<std::string> args) {
  args.insert(args.begin(), "icdata");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int status = IcdataMain(static_cast<int>(argv.size()), argv.data(), out, err);
  if (status != 0) std::fprintf(stderr, "icdata %s: %s%s", args[1].c_str(), out.str().c_str(),
                                err.str().c_str());
  return status;
}

double FileMiB(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

void BM_InitSeed(benchmark::State& state) {
  const BenchSet& s = Set();
  double walPeak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(s.dir);
    // The largest size the write-ahead log reaches during the load, sampled every 5 ms.
    std::atomic<bool> done{false};
    std::thread watch([&] {
      while (!done) {
        walPeak = std::max(walPeak, FileMiB(s.dir + "/data.db-wal"));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    state.ResumeTiming();
    int status = Icdata({"init", s.dir, "--seed", s.seed});
    state.PauseTiming();
    done = true;
    watch.join();
    state.ResumeTiming();
    if (status != 0) {
      state.SkipWithError("init failed");
      return;
    }
  }
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["db_MiB"] = FileMiB(s.dir + "/data.db");
  state.counters["wal_peak_MiB"] = walPeak;
  state.counters["maxrss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_InitSeed)->Unit(benchmark::kSecond)->Iterations(2);

void BM_Check(benchmark::State& state) {
  const BenchSet& s = Set();
  if (!fs::exists(s.dir) && Icdata({"init", s.dir, "--seed", s.seed}) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  for (auto _ : state) {
    if (Icdata({"check", s.dir}) != 0) {
      state.SkipWithError("check found problems");
      return;
    }
  }
}
BENCHMARK(BM_Check)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Set().root);
  return 0;
}
