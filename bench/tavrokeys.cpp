// Keying counter tickets.
//
// BM_KeyTickets: a headless run of the program (bin/tavro beside this benchmark, on a key
// script) that keys N invoices of 5 item lines into a new batch, each on two pages of lines
// and paid in cash, then stores the batch and ends; the whole run, process start included,
// on a fresh data set from the example seed, which must pass the integrity check afterwards.
//
// BM_SaveTickets: the write path of that keying alone, in this process: per ticket, a page of
// 3 new lines written by the move to the next page (ScrollLines), then 2 more written with the
// ticket's header (SaveTicket), each the work of one key. Counters: "slow_keys", the keys whose
// writes took longer than 1 ms (the clerk waits for them), the slowest in ms, and the storage
// calls of the N tickets (statements, writes, commits).
//
// BM_SaveTicketsRaw: the same rows in hand-written SQLite on tables of the host's shape, each
// key's writes in one transaction: the page's lines (links made in memory) and the detail
// file's control record, and with the second page the ticket's header. The ratio table at the
// end compares each program benchmark with its raw counterpart.
//
//   build/bench_tavrokeys [benchmark options]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/tavro_bench.h"
#include "frame/icmath.h"
#include "ics/icbatch.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"
#include "tavro/tavroa.h"
#include "tavro/tavrol.h"

using namespace host;
using namespace tavrobench;

namespace {

namespace fs = std::filesystem;

constexpr double kSlowKeyMs = 1.0;

// ---- A headless run of the program -------------------------------------------------------------

// Keys for a run of fields: each entry typed (when not empty) and ended with Enter.
std::string Fields(std::initializer_list<const char*> fields) {
  std::string keys;
  for (const char* f : fields) {
    if (*f != '\0') keys += std::string("\"") + f + "\" ";
    keys += "Enter ";
  }
  return keys + "\n";
}

// The batch of 12/21/26 at location A opened; `tickets` invoices keyed, each with the offered
// number, a total of 50.00 without tax, five lines of one HAMMER-16 at 10.00 and cash; the
// batch stored; the program left.
std::string KeyScript(int tickets) {
  std::string keys = "Enter \"A\" Enter \"Y\" Enter\n";
  for (int t = 0; t < tickets; ++t) {
    keys += "Enter \"I\" Enter Enter \"Y\" Enter\n";
    keys += Fields({"", "", "", "", "", "", "", "50", "0"});
    for (int l = 0; l < kLinesPerTicket; ++l)
      keys += Fields({"HAMMER-16", "", "", "1", "", "10", ""});
    keys += "End \"50\" Enter End \"Y\" Enter\n";
  }
  return keys + "F7 Enter \"Y\" Enter Esc\n";
}

fs::path ProgramDir() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "bin";
}

void BM_KeyTickets(benchmark::State& state) {
  const int tickets = static_cast<int>(state.range(0));
  const fs::path root = BenchDir("bench-tavrokeys");
  const fs::path data = root / "data";
  const fs::path keys = root / "keys";
  std::string cmd = (ProgramDir() / "tavro").string() + " --data " + data.string() +
                    " --date 2026-12-21 --keys " + keys.string() + " --screens /dev/null";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(root);
    fs::create_directories(root);
    std::ofstream(keys) << KeyScript(tickets);
    std::string error;
    if (!CreateDataSet(data.string(), &Seed(), error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    DataSetClose();
    state.ResumeTiming();
    int rc = std::system(cmd.c_str());
    state.PauseTiming();
    const char* fault = nullptr;
    if (rc != 0) {
      fault = "the program did not end normally";
    } else if (DataSetOpen(data.string()) != kStatusOk) {
      fault = "the data set does not open";
    } else {
      std::vector<std::string> problems;
      if (!CheckDataSet(problems, error)) problems.push_back("check: " + error);
      for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
      if (!problems.empty()) fault = "the data set does not pass the check";
      DataSetClose();
    }
    fs::remove_all(root);
    if (fault != nullptr) {
      state.SkipWithError(fault);
      break;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * tickets);
}

BENCHMARK(BM_KeyTickets)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ---- The write path alone ------------------------------------------------------------------

// A line as keyed on the page: MakeLine's, changed since it was last written.
CTLine KeyedLine() {
  CTLine line = MakeLine();
  line.Detail.Dirty = 1;
  return line;
}

// Key times: how many took longer than kSlowKeyMs, and the longest.
struct KeyTimes {
  int slow = 0;
  double maxMs = 0;
  template <typename Work>
  void Time(Work work) {
    auto start = std::chrono::steady_clock::now();
    work();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                          start).count();
    if (ms > kSlowKeyMs) ++slow;
    maxMs = std::max(maxMs, ms);
  }
  void Report(benchmark::State& state) const {
    state.counters["slow_keys"] = benchmark::Counter(slow, benchmark::Counter::kAvgIterations);
    state.counters["max_key_ms"] = maxMs;
  }
};

// A new invoice numbered 100 + t on screen, its temporary header bound to slot 2 and its
// first page of lines empty.
void StartTicket(int t) {
  ClearRecord(CurTicket);
  CurTicket.TicketDate = BatchDate;
  CurTicket.Location = BatchLocation;
  CurTicket.TicketNo = PStr<8>::of(std::to_string(100 + t));
  CurTicket.TicketType = PStr<1>::of("I");
  CurTicket.Taxable = 1;
  CurTicket.TicketAmount = LongToDec(10 * kLinesPerTicket);
  ClearRecord(TempHeader);
  TempHeader.Ticket = CurTicket;
  TempHeader.Ticket.TicketNo = CTStoredTicketNo(BatchLocation, CurTicket.TicketNo.view());
  TempHeader.StationNo = StationNo;
  Status status = kStatusOk;
  BeginDetails(status, TempHeader, 2);
  NewTicket = 1;
  PageSize = 3;
  PageFirst = 1;
  LoadLinePage(nullptr);
  PrevTicket = CurTicket;
}

// Keys ticket t: its first page filled and moved on from, then the rest of its lines and the
// ticket saved.
void KeyTicket(int t, KeyTimes& times) {
  StartTicket(t);
  for (int p = 1; p <= 3; ++p) LinePage[p] = KeyedLine();
  times.Time([] { ScrollLines(1, 0, nullptr); });
  for (int p = 1; p <= kLinesPerTicket - 3; ++p) LinePage[p] = KeyedLine();
  times.Time([] { SaveTicket(); });
}

void BM_SaveTickets(benchmark::State& state) {
  const int tickets = static_cast<int>(state.range(0));
  const std::string dir = BenchDir("bench-tavrokeys-save");
  KeyTimes times;
  KeyTimes timed;  // the key times of the timed runs, without the census run's
  TimeProgramWork(
      state, dir, tickets, [&] { OpenBatch(dir); },
      [&] {
        for (int t = 1; t <= tickets; ++t) KeyTicket(t, times);
      },
      [&] {
        timed = times;
        // The tickets are discarded as leaving the batch does, so that the check sees the data
        // set as the program leaves it.
        DiscardTickets();
        return nullptr;
      });
  timed.Report(state);
}

BENCHMARK(BM_SaveTickets)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same rows, hand-written.
struct RawKeying {
  RawDb db;
  RawKeyedFile tempHeaders{db, "tcthdr"};
  RawRecordFile tempLines{db, "tcd"};
  DetailControl control{};

  explicit RawKeying(const std::string& path) : db(path) {
    control.RecordCount = 1;
    CTLine rec{};
    std::memcpy(&rec, &control, sizeof control);
    tempLines.Add(0, &rec, sizeof rec);
  }

  // Appends count new lines to the chain of header (its last line, when it has one, in
  // lastLine) in one transaction, with the header when it is given.
  void WritePage(CTTempHeader& header, CTLine& lastLine, int count, bool withHeader) {
    db.Exec("BEGIN IMMEDIATE");
    CTLine rec;
    tempLines.Get(0, &rec, sizeof rec);
    std::memcpy(&control, &rec, sizeof control);
    const int32_t first = control.RecordCount;
    int32_t last = header.Ticket.LastDetail;
    if (last != 0) {
      lastLine.Detail.NextDetail = first;
      tempLines.Put(last, &lastLine, sizeof lastLine);
    }
    for (int i = 0; i < count; ++i) {
      CTLine line = MakeLine();
      line.Detail.PrevDetail = i == 0 ? last : first + i - 1;
      line.Detail.NextDetail = i + 1 == count ? 0 : first + i + 1;
      tempLines.Add(first + i, &line, sizeof line);
      lastLine = line;
    }
    if (header.Ticket.FirstDetail == 0) header.Ticket.FirstDetail = first;
    header.Ticket.LastDetail = first + count - 1;
    header.Ticket.DetailCount = header.Ticket.DetailCount + count;
    control.RecordCount = first + count;
    std::memcpy(&rec, &control, sizeof control);
    tempLines.Put(0, &rec, sizeof rec);
    if (withHeader) tempHeaders.Add(RawTempHeaderKey(header), &header, sizeof header);
    db.Exec("COMMIT");
  }
};

void BM_SaveTicketsRaw(benchmark::State& state) {
  const int tickets = static_cast<int>(state.range(0));
  const std::string dir = BenchDir("bench-tavrokeys-raw");
  KeyTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
      RawKeying raw(dir + "/raw.db");
      state.ResumeTiming();
      for (int t = 1; t <= tickets; ++t) {
        CTTempHeader header{};
        SetCTTempHeaderKey(header, DateOf(2026, 12, 21), PStr<1>::of("A"), 1,
                           PStr<8>::of("A" + std::to_string(100 + t)));
        CTLine last{};
        times.Time([&] { raw.WritePage(header, last, 3, false); });
        times.Time([&] { raw.WritePage(header, last, kLinesPerTicket - 3, true); });
      }
      state.PauseTiming();
    }
    fs::remove_all(dir);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * tickets);
  times.Report(state);
}

BENCHMARK(BM_SaveTicketsRaw)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunWithRatios(argc, argv); }
