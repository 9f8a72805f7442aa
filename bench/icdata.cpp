// The data-set tool on a large store: "icdata init --seed" of generated seeds at 1 and 10
// times a base of 100,000 items (with their auxiliary records), 100,000 customers and 2,000
// purchase orders of 5 lines each, plus the demo store's documents; and "icdata check" of the
// 1x result. Both run through the tool's command line, seed file reading and JSON parsing
// included. Each init runs in a child process of its own, so that its peak memory is the
// tool's alone. Targets: the 1x load under 10 s and the 10x load under 12 times the 1x
// (linear in the seed), the peak memory bounded by the largest file's records rather than by
// the seed, the check under 5 s. The load's counters report the seed's and the database's
// size, the largest size of the write-ahead log during the load, and the child's peak memory.
//
//   build/bench_icdata [benchmark options]
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

std::string Root() {
  static const std::string root = [] {
    char tmpl[] = "/tmp/icdata-bench-XXXXXX";
    return std::string(::mkdtemp(tmpl));
  }();
  return root;
}

// Writes the list of file name: the demo store's records of it, then count generated ones.
template <typename Make>
void WriteList(std::ostream& out, const Json& files, const char* name, int count, Make make) {
  out << '[';
  bool first = true;
  if (files.contains(name)) {
    for (const Json& r : files[name]) {
      out << (first ? "" : ",") << r.dump();
      first = false;
    }
  }
  for (int i = 0; i < count; ++i) {
    out << (first ? "" : ",") << make(i).dump() << '\n';
    first = false;
  }
  out << ']';
}

// Writes the seed of scale times the base to path, one record at a time (the bench holds no
// more than one record of it). IDs and numbers are spread so that the records come in no
// order of their keys.
void WriteSeed(const std::string& path, int scale) {
  const int items = kItems * scale, customers = kCustomers * scale, orders = kOrders * scale;
  Json demo = DemoSeed(host::DateOf(2026, 12, 22));
  const Json& files = demo["files"];
  const char* generated[] = {"ICMASTER", "ICAUX", "ARCUST", "ICPOHDR"};
  std::ofstream out(path);
  const char* comma = "";
  auto member = [&](const std::string& name) {
    out << comma << Json(name).dump() << ':';
    comma = ",";
  };
  out << "{\"files\":{";
  for (auto it = files.begin(); it != files.end(); ++it) {
    if (std::find(std::begin(generated), std::end(generated), it.key()) != std::end(generated))
      continue;
    member(it.key());
    out << it.value().dump();
  }
  auto itemId = [&](int k) { return "GEN-" + std::to_string(1000000 + k); };
  member("ICMASTER");
  WriteList(out, files, "ICMASTER", items, [&](int i) {
    int k = static_cast<int>(static_cast<int64_t>(i) * 7919 % items);
    return Json{{"ItemID", itemId(k)},
                {"ItemDescription", "Generated item " + std::to_string(k)},
                {"ItemTaxable", 1},
                {"StockUnit", "EA"},
                {"PurchaseUnit", i % 3 == 0 ? "CS" : "EA"},
                {"PurchaseFactor", i % 3 == 0 ? 12 : 1},
                {"SellingPrice", std::to_string(1 + i % 500) + ".99"},
                {"ItemVendorNo", 100 * (1 + i % 4)},
                {"ItemCost", std::to_string(1 + i % 300) + ".25"}};
  });
  member("ICAUX");
  WriteList(out, files, "ICAUX", items, [&](int i) {
    int k = static_cast<int>(static_cast<int64_t>(i) * 7919 % items);
    return Json{{"ItemID", itemId(k)}, {"AuxCost", std::to_string(1 + i % 300) + ".25"}};
  });
  member("ARCUST");
  WriteList(out, files, "ARCUST", customers, [&](int i) {
    int k = static_cast<int>(static_cast<int64_t>(i) * 104729 % customers);
    return Json{{"CustomerNo", 2000000 + k},
                {"CustName", "CUSTOMER " + std::to_string(i * int64_t{7919} % customers)},
                {"CustType", "R"},
                {"CustType2", "A"},
                {"CustCategory", "RETAIL"},
                {"CustCycle", 1},
                {"CustBalance", std::to_string(i % 1000) + ".50"}};
  });
  member("ICPOHDR");
  WriteList(out, files, "ICPOHDR", orders, [&](int i) {
    Json lines = Json::array();
    for (int j = 0; j < kOrderLines; ++j) {
      lines.push_back({{"POItemID", itemId((i * 37 + j) % items)},
                       {"POUnit", "EA"},
                       {"POUnitFactor", 1},
                       {"POLineQty", 10 + j},
                       {"POUnitCost", "4.00"}});
    }
    int n = static_cast<int>(static_cast<int64_t>(i) * 7919 % orders);
    return Json{{"PONumber", std::to_string(100000 + n)},
                {"PODate", "2026-12-01"},
                {"POLocation", "A"},
                {"POVendorNo", 100},
                {"POVendorName", "ACME TOOL SUPPLY"},
                {"Lines", std::move(lines)}};
  });
  out << "}}\n";
  out.close();
  // On disk before the load is timed, so that its writing back does not slow the load.
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

struct BenchSet {
  std::string seed, dir;
};

// The seed of the scale, written once per run.
const BenchSet& Set(int scale) {
  static std::map<int, BenchSet> sets;
  auto it = sets.find(scale);
  if (it != sets.end()) return it->second;
  BenchSet s;
  s.seed = Root() + "/seed-" + std::to_string(scale) + "x.json";
  s.dir = Root() + "/data-" + std::to_string(scale) + "x";
  WriteSeed(s.seed, scale);
  return sets.emplace(scale, s).first->second;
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

// Runs icdata with args in a child process; usage := the child's resources. Returns its exit
// status (-1 when it did not end normally).
int IcdataChild(const std::vector<std::string>& args, struct rusage& usage) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(Icdata(args));
  int status = 0;
  if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double FileMiB(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0.0 : static_cast<double>(size) / (1024.0 * 1024.0);
}

double Seconds(const struct timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

void BM_InitSeed(benchmark::State& state) {
  const BenchSet& s = Set(static_cast<int>(state.range(0)));
  double walPeak = 0, maxRss = 0, cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(s.dir);
    state.ResumeTiming();
    // The largest size the write-ahead log reaches during the load, sampled every 5 ms.
    std::atomic<bool> done{false};
    std::thread watch([&] {
      while (!done) {
        walPeak = std::max(walPeak, FileMiB(s.dir + "/data.db-wal"));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    struct rusage usage {};
    int status = IcdataChild({"init", s.dir, "--seed", s.seed}, usage);
    done = true;
    watch.join();
    if (status != 0) {
      state.SkipWithError("init failed");
      return;
    }
    maxRss = std::max(maxRss, static_cast<double>(usage.ru_maxrss) / 1024.0);
    cpu += Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  }
  state.counters["seed_MiB"] = FileMiB(s.seed);
  state.counters["db_MiB"] = FileMiB(s.dir + "/data.db");
  state.counters["wal_peak_MiB"] = walPeak;
  state.counters["maxrss_MiB"] = maxRss;
  state.counters["child_cpu_s"] = cpu / static_cast<double>(state.iterations());
}
BENCHMARK(BM_InitSeed)->Arg(1)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_InitSeed)->Arg(10)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_Check(benchmark::State& state) {
  const BenchSet& s = Set(1);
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
  fs::remove_all(Root());
  return 0;
}
