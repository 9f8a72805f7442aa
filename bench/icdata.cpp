// The data-set tool on a large seed: init --seed of 100,000 items and 100,000 customers, and
// check of the result. Targets: the load under 10 seconds, the check under 5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tools/icdata/icdatacli.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr int kItems = 100000;
constexpr int kCustomers = 100000;

std::string Root() {
  return (fs::temp_directory_path() / ("icdata-bench-" + std::to_string(::getpid()))).string();
}

// Writes the generated seed once; returns its path.
const std::string& SeedPath() {
  static const std::string path = [] {
    fs::create_directories(Root());
    Json items = Json::array(), customers = Json::array();
    for (int i = 0; i < kItems; ++i) {
      // Spread the IDs so that inserts land all over the key order.
      int k = static_cast<int>((static_cast<int64_t>(i) * 7919) % kItems);
      items.push_back({{"ItemID", "IT" + std::to_string(1000000 + k)},
                       {"ItemDescription", "Item number " + std::to_string(k)},
                       {"StockUnit", "EA"},
                       {"PurchaseUnit", "CS"},
                       {"PurchaseFactor", 12},
                       {"SellingPrice", std::to_string(k % 500) + ".99"}});
    }
    for (int i = 0; i < kCustomers; ++i) {
      int k = static_cast<int>((static_cast<int64_t>(i) * 104729) % kCustomers);
      customers.push_back({{"CustomerNo", 100000 + k},
                           {"CustName", "CUSTOMER " + std::to_string(k * 37 % 99991)},
                           {"CustType", "R"},
                           {"CustBalance", std::to_string(k % 1000) + ".50"}});
    }
    Json seed = {{"files",
                  {{"ICSTATUS", {{"SetupLevel", 4}}},
                   {"ICMASTER", std::move(items)},
                   {"ARCUST", std::move(customers)}}}};
    std::string p = Root() + "/seed.json";
    std::ofstream(p) << seed.dump();
    return p;
  }();
  return path;
}

int Tool(std::initializer_list<std::string> args) {
  std::vector<std::string> a{"icdata"};
  a.insert(a.end(), args);
  std::vector<const char*> argv;
  for (const std::string& s : a) argv.push_back(s.c_str());
  std::ostringstream out, err;
  int st = IcdataMain(static_cast<int>(argv.size()), argv.data(), out, err);
  if (st > 1) std::fprintf(stderr, "%s", err.str().c_str());
  return st;
}

void BM_InitSeed(benchmark::State& state) {
  const std::string& seed = SeedPath();
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::string dir = Root() + "/set" + std::to_string(n++);
    fs::remove_all(dir);
    state.ResumeTiming();
    if (Tool({"init", dir, "--seed", seed}) != 0) state.SkipWithError("init failed");
    state.PauseTiming();
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.counters["records"] = kItems + kCustomers;
}
BENCHMARK(BM_InitSeed)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Check(benchmark::State& state) {
  std::string dir = Root() + "/checked";
  fs::remove_all(dir);
  if (Tool({"init", dir, "--seed", SeedPath()}) != 0) {
    state.SkipWithError("init failed");
    return;
  }
  for (auto _ : state) {
    if (Tool({"check", dir}) != 0) state.SkipWithError("check found problems");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(Root());
  return 0;
}
