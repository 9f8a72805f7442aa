// Storing a counter-ticket batch: StoreBatch posts every temporary ticket of the batch (each
// an invoice with 5 lines and a payment record) to the permanent files in one transaction.
// The batch is built in the temporary files before each timed store, on a fresh data set
// made from the example seed; after each store the data set must pass the integrity check.
// Counters: the storage calls of one store (statements, writes, commits).
//
// Each timed store starts with an empty write-ahead log on both sides. The two sides take turns
// within each iteration of one benchmark (BM_StoreBatch/N), and its counters give the median
// times and the median of the pairs' ratios (ratio = program / raw).
//
// The raw side (RawStore) does the same rows in hand-written SQLite, in one transaction, on tables of
// the host's shape: it reads the batch's temporary headers, each ticket's lines and payment,
// adds the permanent lines (links made in memory), header and payment, gives the temporary
// lines to their file's free list and deletes the temporary header and payment; the control
// records and the status records are written once.
//
//   build/bench_tavropost [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/tavro_bench.h"
#include "ics/icbatch.h"
#include "ics/icctmp.h"
#include "ics/icstatus.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"
#include "tavro/tavro8.h"

using namespace host;
using namespace tavrobench;

namespace {

// A fresh data set with a batch of `tickets` invoices in this workstation's temporary files.
// One more invoice of the batch was stored before them, so that the program's statements are
// prepared, as the raw side's are before it is timed (and as they are at every store of a
// session but its first).
void PrepareBatch(const std::string& dir, int tickets) {
  OpenBatch(dir);
  AddTempTickets(tickets + 1, tickets + 1);
  if (!StoreBatch()) {
    std::fprintf(stderr, "the first store failed\n");
    std::exit(1);
  }
  AddTempTickets(1, tickets);
}

// ---- The same rows in hand-written SQLite ------------------------------------------------------

struct RawStore {
  RawDb db;
  RawKeyedFile tempHeaders{db, "tcthdr"}, headers{db, "cthdr"}, tempPayments{db, "cttmp"},
      payments{db, "ctmp"}, batches{db, "btchdr"};
  RawRecordFile tempLines{db, "tcd"}, details{db, "ctdtl"}, icStatus{db, "icstatus"},
      glStatus{db, "glstatus"};

  explicit RawStore(const std::string& path) : db(path) {}

  static std::string HeaderKey(const CTHeader& h) {
    std::string k;
    RawKeyDate(k, h.TicketDate);
    RawKeyText(k, h.Location);
    RawKeyText(k, h.TicketNo);
    return k;
  }
  static std::string PaymentKey(const CTPayment& p) {
    std::string k;
    RawKeyDate(k, p.TicketDate);
    RawKeyText(k, p.Location);
    RawKeyText(k, p.TicketNo);
    RawKeyText(k, p.TicketType);
    return k;
  }
  static std::string BatchKey(const CTBatchHeader& b) {
    std::string k;
    RawKeyDate(k, b.BatchDate);
    RawKeyText(k, b.BatchLocation);
    return k;
  }

  // The batch of `tickets` invoices in the temporary tables, as PrepareBatch makes it.
  void Prepare(int tickets) {
    db.Exec("BEGIN IMMEDIATE");
    ICStatus ic{};
    icStatus.Add(0, &ic, sizeof ic);
    GLStatus gl{};
    glStatus.Add(0, &gl, sizeof gl);
    CTDetail control{};
    DetailControl c{};
    c.RecordCount = 1;
    std::memcpy(&control, &c, sizeof c);
    details.Add(0, &control, sizeof control);
    int32_t n = 1;
    for (int t = 1; t <= tickets; ++t) {
      CTTempHeader h;
      MakeTempTicket(t, h);
      h.Ticket.FirstDetail = n;
      h.Ticket.LastDetail = n + kLinesPerTicket - 1;
      h.Ticket.DetailCount = kLinesPerTicket;
      for (int l = 0; l < kLinesPerTicket; ++l, ++n) {
        CTLine line = MakeLine();
        line.Detail.PrevDetail = l == 0 ? 0 : n - 1;
        line.Detail.NextDetail = l + 1 == kLinesPerTicket ? 0 : n + 1;
        tempLines.Add(n, &line, sizeof line);
      }
      tempHeaders.Add(RawTempHeaderKey(h), &h, sizeof h);
      CTPayment p = MakePayment(h.Ticket);
      tempPayments.Add(PaymentKey(p), &p, sizeof p);
    }
    CTLine tempControl{};
    c.RecordCount = n;
    std::memcpy(&tempControl, &c, sizeof c);
    tempLines.Add(0, &tempControl, sizeof tempControl);
    db.Exec("COMMIT");
  }

  // Posts the batch in one transaction. Returns the tickets posted.
  int Store() {
    db.Exec("BEGIN IMMEDIATE");
    ICStatus ic;
    icStatus.Get(0, &ic, sizeof ic);
    GLStatus gl;
    glStatus.Get(0, &gl, sizeof gl);
    CTBatchHeader batch{};
    SetCTBatchKey(batch, BatchDate, BatchLocation);
    CTBatchHeader onFile;
    if (batches.Equal(BatchKey(batch), &onFile, sizeof onFile) == 0) {
      batches.Add(BatchKey(batch), &batch, sizeof batch);
      gl.GLPendingCount += 1;
      ic.CTInProcess += 1;
    }
    CTDetail detailControlRec;
    details.Get(0, &detailControlRec, sizeof detailControlRec);
    DetailControl detailControl;
    std::memcpy(&detailControl, &detailControlRec, sizeof detailControl);
    CTLine tempControlRec;
    tempLines.Get(0, &tempControlRec, sizeof tempControlRec);
    DetailControl tempControl;
    std::memcpy(&tempControl, &tempControlRec, sizeof tempControl);

    // The batch's temporary headers, read with one statement.
    CTTempHeader low{};
    SetCTTempHeaderKey(low, BatchDate, BatchLocation, StationNo, PStr<8>{});
    const std::string lowKey = RawTempHeaderKey(low);
    const std::string prefix = lowKey.substr(0, lowKey.size() - 8);
    struct Temp {
      int64_t id;
      CTTempHeader h;
    };
    std::vector<Temp> temps;
    sqlite3_stmt* from = tempHeaders.from;
    sqlite3_bind_blob(from, 1, lowKey.data(), static_cast<int>(lowKey.size()), SQLITE_STATIC);
    while (sqlite3_step(from) == SQLITE_ROW) {
      std::string_view key(static_cast<const char*>(sqlite3_column_blob(from, 2)),
                           sqlite3_column_bytes(from, 2));
      if (key.substr(0, prefix.size()) != prefix) break;
      Temp t{sqlite3_column_int64(from, 0), {}};
      std::memcpy(&t.h, sqlite3_column_blob(from, 1), sizeof t.h);
      temps.push_back(t);
    }
    sqlite3_reset(from);

    CTLine freeTail{};  // the last record of the temporary lines' free list, as last read
    for (Temp& t : temps) {
      CTHeader ticket = t.h.Ticket;
      CTTicketKeyForm(ticket.TicketNo);
      CTHeader permanent;
      if (headers.Equal(HeaderKey(ticket), &permanent, sizeof permanent) != 0) db.Fail("on file");
      // The lines, following the chain; the permanent ones numbered from RecordCount.
      CTLine lines[kLinesPerTicket];
      int32_t rec = t.h.Ticket.FirstDetail;
      const int count = t.h.Ticket.DetailCount;
      for (int l = 0; l < count; ++l) {
        tempLines.Get(rec, &lines[l], sizeof lines[l]);
        rec = lines[l].Detail.NextDetail;
      }
      const int32_t first = detailControl.RecordCount;
      for (int l = 0; l < count; ++l) {
        CTDetail d = lines[l].Detail;
        d.PrevDetail = l == 0 ? 0 : first + l - 1;
        d.NextDetail = l + 1 == count ? 0 : first + l + 1;
        details.Add(first + l, &d, sizeof d);
      }
      detailControl.RecordCount = first + count;
      ticket.FirstDetail = count == 0 ? 0 : first;
      ticket.LastDetail = count == 0 ? 0 : first + count - 1;
      ticket.DetailCount = static_cast<int16_t>(count);
      headers.Add(HeaderKey(ticket), &ticket, sizeof ticket);
      ic.CTHeaderCount += 1;

      CTPayment payment{};
      SetCTPaymentKey(payment, t.h.Ticket);
      int64_t paid = tempPayments.Equal(PaymentKey(payment), &payment, sizeof payment);
      if (paid != 0) {
        tempPayments.Erase(paid);
        CTPayment old;
        if (payments.Equal(PaymentKey(payment), &old, sizeof old) != 0) db.Fail("paid");
        payments.Add(PaymentKey(payment), &payment, sizeof payment);
      }

      // The temporary lines go to the end of their file's free list.
      if (count == 0) db.Fail("a ticket without lines");
      const int32_t head = t.h.Ticket.FirstDetail;
      const int32_t tail = t.h.Ticket.LastDetail;
      if (tempControl.FreeTail == 0) {
        tempControl.FreeHead = head;
      } else {
        freeTail.Detail.NextDetail = head;
        tempLines.Put(tempControl.FreeTail, &freeTail, sizeof freeTail);
      }
      tempControl.FreeTail = tail;
      freeTail = lines[count - 1];
      tempHeaders.Erase(t.id);
    }
    std::memcpy(&detailControlRec, &detailControl, sizeof detailControl);
    details.Put(0, &detailControlRec, sizeof detailControlRec);
    std::memcpy(&tempControlRec, &tempControl, sizeof tempControl);
    tempLines.Put(0, &tempControlRec, sizeof tempControlRec);
    ic.PendingFlag = 0;
    icStatus.Put(0, &ic, sizeof ic);
    glStatus.Put(0, &gl, sizeof gl);
    db.Exec("COMMIT");
    return static_cast<int>(temps.size());
  }
};

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One StoreBatch of `tickets` invoices on a fresh data set in dir, checked after: its time in
// ms, or -1 with the fault on the state. With census, the storage calls are counted too.
double TimeProgramStore(benchmark::State& state, const std::string& dir, int tickets,
                        Census* census) {
  PrepareBatch(dir, tickets);
  const int before = ICStatusRec.CTHeaderCount;
  CheckpointLog(dir + "/data.db");
  bool stored = false;
  const Clock::time_point start = Clock::now();
  if (census != nullptr) {
    *census = CountCalls([&] { stored = StoreBatch(); });
  } else {
    stored = StoreBatch();
  }
  const double ms = MsSince(start);
  const char* fault = !stored || ICStatusRec.CTHeaderCount != before + tickets
                          ? "not every ticket was posted"
                          : CheckedAfterRun();
  CloseBatch(dir);
  if (fault == nullptr) return ms;
  state.SkipWithError(fault);
  return -1;
}

// The same rows stored by hand-written SQLite: its time in ms, or -1 with the fault.
double TimeRawStore(benchmark::State& state, const std::string& dir, int tickets) {
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  double ms = -1;
  {
    RawStore raw(dir + "/raw.db");
    raw.Prepare(tickets);
    CheckpointLog(dir + "/raw.db");
    const Clock::time_point start = Clock::now();
    const int posted = raw.Store();
    ms = MsSince(start);
    if (posted != tickets) state.SkipWithError("raw: not every ticket was posted");
  }
  std::filesystem::remove_all(dir);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// Each iteration stores the batch through the program and by hand, in turn one first and then
// the other, so that both meet the same load; the iteration's time is the program's. Counters:
// the medians of both times and of the ratios of each pair, and the storage calls of one store.
void BM_StoreBatch(benchmark::State& state) {
  const int tickets = static_cast<int>(state.range(0));
  const std::string dir = BenchDir("bench-tavropost");
  const std::string rawDir = BenchDir("bench-tavropost-raw");
  std::vector<double> program, raw, ratio;
  for (auto _ : state) {
    double p = -1, r = -1;
    if (program.size() % 2 == 0) {
      p = TimeProgramStore(state, dir, tickets, nullptr);
      if (p >= 0) r = TimeRawStore(state, rawDir, tickets);
    } else {
      r = TimeRawStore(state, rawDir, tickets);
      if (r >= 0) p = TimeProgramStore(state, dir, tickets, nullptr);
    }
    if (p < 0 || r < 0 || state.error_occurred()) return;
    state.SetIterationTime(p / 1000);
    program.push_back(p);
    raw.push_back(r);
    ratio.push_back(p / r);
  }
  state.SetItemsProcessed(state.iterations() * tickets);
  state.counters["program_ms"] = Median(program);
  state.counters["raw_ms"] = Median(raw);
  state.counters["ratio"] = Median(ratio);
  Census census;
  if (TimeProgramStore(state, dir, tickets, &census) >= 0) ReportCensus(state, census, tickets);
}

BENCHMARK(BM_StoreBatch)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7);

}  // namespace

BENCHMARK_MAIN();
