// What the counter-ticket benchmarks share: a fresh data set (a directory or on a server) made
// from the example seed with the program's files open and a batch open at workstation 1, as the
// program has them while a clerk keys tickets; the invoices of a batch in the temporary files;
// the integrity check of the result; a census of the storage calls a piece of work makes; and
// hand-written SQLite tables of the same shape as the host's, for the raw side.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/raw_sqlite.h"
#include "frame/icmath.h"
#include "gls/glstatus.h"
#include "host/dataset.h"
#include "host/dates.h"
#include "host/station.h"
#include "host/storage.h"
#include "host/sysinfo.h"
#include "host/testing/fault_backend.h"
#include "ics/icbatch.h"
#include "ics/icctmp.h"
#include "ics/icfile.h"
#include "ics/icmisc.h"
#include "ics/ictct.h"
#include "ics/ictrans.h"
#include "tavro/tavro.h"
#include "tools/icdata/iccheck.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icseed.h"

namespace tavrobench {

inline constexpr int kLinesPerTicket = 5;

inline SeedData LoadSeed() {
  std::filesystem::path source = std::filesystem::path(__FILE__).parent_path().parent_path();
  std::ifstream in(source / "tools/icdata/seed-example.json");
  std::stringstream text;
  text << in.rdbuf();
  SeedData seed;
  std::string error;
  if (!BuildSeed(nlohmann::ordered_json::parse(text.str()), seed, error)) {
    std::fprintf(stderr, "seed: %s\n", error.c_str());
    std::exit(1);
  }
  return seed;
}

// The example seed, read once.
inline const SeedData& Seed() {
  static const SeedData seed = LoadSeed();
  return seed;
}

inline std::string BenchDir(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Removes the data set dir, a directory or one on a server.
inline void RemoveDataSet(const std::string& dir) {
  if (host::DataSetOnServer(dir)) {
    host::DataSetDrop(dir);
  } else {
    std::filesystem::remove_all(dir);
  }
}

// A fresh data set in dir from the example seed, open, with the program's files open and the
// batch of 12/21/26 at location A open at workstation 1 in entry mode (its claim removed), an
// empty batch header and an empty temporary ticket bound to slot 2.
inline void OpenBatch(const std::string& dir) {
  RemoveDataSet(dir);
  std::string error;
  if (!CreateDataSet(dir, &Seed(), error)) {
    std::fprintf(stderr, "data set: %s\n", error.c_str());
    std::exit(1);
  }
  const uint16_t account[3] = {0, 0, 0};
  host::SysInfoSet("", host::DateOf(2026, 12, 21), account);
  host::StationSet(1);
  InitIC(4);
  host::Status status = host::kStatusOk;
  for (int16_t file : {kICBtchHdrFile, kICCTmpFile, kICCTTmpFile}) OpenICFile(status, file, 1);
  InitTCT(status, CurTicket, TempHeader);

  EntryMode = 1;
  EditMode = 0;
  StationNo = 1;
  BatchDate = host::DateOf(2026, 12, 21);
  BatchLocation = host::PStr<1>::of("A");
  DrawerIndex = 1;
  ClaimState = 2;
  host::ClearRecord(BatchHeader);
}

// The temporary ticket t (1, 2, ...) of the open batch: an invoice numbered "A" t of
// kLinesPerTicket lines, 10.00 each.
inline void MakeTempTicket(int t, CTTempHeader& header) {
  host::ClearRecord(header);
  std::string number = std::string(1, 'A').append(std::to_string(t));
  SetCTTempHeaderKey(header, BatchDate, BatchLocation, StationNo, host::PStr<8>::of(number));
  header.Ticket.TicketType = host::PStr<1>::of("I");
  header.Ticket.TicketAmount = LongToDec(10 * kLinesPerTicket);
}
// One line of such a ticket: one HAMMER-16 at 10.00.
inline CTLine MakeLine() {
  CTLine line{};
  line.Detail.InUse = 1;
  line.Detail.Item.ItemID = host::PStr<20>::of("HAMMER-16");
  line.Detail.Item.QtySold = 1;
  line.Detail.Item.UnitPrice = LongToDec(10);
  line.Detail.Item.Extension = LongToDec(10);
  return line;
}
// The ticket's payment: its amount in cash.
inline CTPayment MakePayment(const CTHeader& ticket) {
  CTPayment payment{};
  SetCTPaymentKey(payment, ticket);
  payment.CashAmount = ticket.TicketAmount;
  return payment;
}

// The invoices first..last of the open batch (MakeTempTicket), added to this workstation's
// temporary files in one transaction, with their payments and the batch's totals.
inline void AddTempTickets(int first, int last) {
  host::Status status = host::kStatusOk;
  ICTransBegin();
  for (int t = first; t <= last; ++t) {
    MakeTempTicket(t, TempHeader);
    BeginDetails(status, TempHeader, 2);
    for (int l = 0; l < kLinesPerTicket; ++l) {
      CTLine line = MakeLine();
      AddTCTDtl(line);
    }
    AddTCTHdr();
    CTPayment payment = MakePayment(TempHeader.Ticket);
    AddCTtMP(payment);
    BatchHeader.TotalSales = AddDec(BatchHeader.TotalSales, payment.CashAmount);
    BatchHeader.TotalDeposit = AddDec(BatchHeader.TotalDeposit, payment.CashAmount);
  }
  ICTransCommit();
  BatchTouched = 1;
}

// Ends the run of the program on the data set as the program's end does (its temporary detail
// file removed) and runs the integrity check. Null when the data set is clean; otherwise the
// problems are on standard error and the text says so.
inline const char* CheckedAfterRun() {
  DropTCTDtlFile();
  std::vector<std::string> problems;
  std::string error;
  if (!CheckDataSet(problems, error)) problems.push_back("check: " + error);
  for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
  return problems.empty() ? nullptr : "the data set does not pass the check";
}

// Copies the write-ahead log of the database at path into the database and empties it, so that
// a timed piece of work starts, on either side, with the same empty log and pays for the
// checkpoints its own writes bring on, not for what the preparation left.
inline void CheckpointLog(const std::string& path) {
  host::StorageIdle();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "checkpoint %s: %s\n", path.c_str(), sqlite3_errmsg(db));
    std::exit(1);
  }
  sqlite3_close_v2(db);
}

// Closes the data set opened by OpenBatch and removes it.
inline void CloseBatch(const std::string& dir) {
  DropTCTDtlFile();
  CloseAllICFiles();
  host::Status ignored = host::kStatusOk;
  CloseGLStatus(ignored);
  host::DataSetClose();
  RemoveDataSet(dir);
}

// The storage calls of a piece of work, counted by kind: reads are the record reads and the
// cursors opened (each a positioned statement; the steps of a cursor are not counted). Commits
// counts the transactions that commit: those ended by TransCommit and every write made outside
// a transaction.
struct Census {
  int Reads = 0;
  int Writes = 0;
  int Commits = 0;
  int Statements() const { return Reads + Writes; }
};

// Runs work on the open data set with every storage call counted.
inline Census CountCalls(const std::function<void()>& work) {
  Census c;
  host::FaultBackend& counting = host::FaultBackendInstall();
  counting.BeforeCall([&](std::string_view call, const host::FileDef*) {
    static const std::map<std::string_view, int Census::*> kinds = {
        {"CursorOpen", &Census::Reads},   {"RecGet", &Census::Reads},
        {"KeyedInsert", &Census::Writes},
        {"KeyedUpdate", &Census::Writes}, {"KeyedErase", &Census::Writes},
        {"RecAppend", &Census::Writes},   {"RecPut", &Census::Writes},
        {"Commit", &Census::Commits}};
    auto it = kinds.find(call);
    if (it == kinds.end()) return;
    ++(c.*(it->second));
    if (it->second == &Census::Writes && !host::TransActive()) ++c.Commits;
  });
  work();
  host::FaultBackendRemove();
  return c;
}

inline void ReportCensus(benchmark::State& state, const Census& c, int tickets) {
  state.counters["statements"] = c.Statements();
  state.counters["writes"] = c.Writes;
  state.counters["commits"] = c.Commits;
  state.counters["commits_per_ticket"] = double(c.Commits) / tickets;
}

// The loop of a benchmark of the program's own work on a fresh data set in dir: each iteration
// prepare (not timed; it opens the data set, OpenBatch), then work (timed), then, not timed,
// verify (null, or what went wrong) and the integrity check, and the data set closed and
// removed. Then one more prepared run of work with its storage calls counted, for the counters.
inline void TimeProgramWork(benchmark::State& state, const std::string& dir, int tickets,
                            const std::function<void()>& prepare,
                            const std::function<void()>& work,
                            const std::function<const char*()>& verify) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    work();
    state.PauseTiming();
    const char* fault = verify();
    if (fault == nullptr) fault = CheckedAfterRun();
    CloseBatch(dir);
    if (fault != nullptr) {
      state.SkipWithError(fault);
      return;
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * tickets);
  prepare();
  ReportCensus(state, CountCalls(work), tickets);
  CloseBatch(dir);
}

// ---- Raw SQLite ------------------------------------------------------------------------------
//
// A database of hand-made tables of the host's shape: a keyed file is (id, rec, k1) with a
// unique index on k1, a record file is (n, rec); the connection set as the host sets its own.
// Key columns are the key fields' bytes as a hand-written program would make them (dates
// big-endian with the sign bit inverted, texts padded with zero bytes).

class RawDb {
 public:
  explicit RawDb(const std::string& path) {
    std::filesystem::remove(path);
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) Fail("open");
    for (const char* setting : rawsqlite::kSettings) Exec(setting);
  }
  ~RawDb() {
    for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
  }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void Exec(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(sql);
  }
  sqlite3_stmt* Prepare(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) !=
        SQLITE_OK)
      Fail(sql.c_str());
    statements_.push_back(s);
    return s;
  }
  // Steps s to its end (a write); resets it.
  void Run(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) Fail(sqlite3_sql(s));
    sqlite3_reset(s);
  }
  [[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "raw %s: %s\n", what, sqlite3_errmsg(db_));
    std::exit(1);
  }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

// A record file's table and its statements.
struct RawRecordFile {
  RawRecordFile(RawDb& db, const std::string& name) : db(db) {
    db.Exec(("CREATE TABLE " + name + "(n INTEGER PRIMARY KEY, rec BLOB NOT NULL)").c_str());
    get = db.Prepare("SELECT rec FROM " + name + " WHERE n = ?1");
    put = db.Prepare("UPDATE " + name + " SET rec = ?2 WHERE n = ?1");
    add = db.Prepare("INSERT INTO " + name + "(n, rec) VALUES (?1, ?2)");
  }
  // Reads record n into rec (length bytes).
  void Get(int32_t n, void* rec, size_t length) {
    sqlite3_bind_int64(get, 1, n);
    if (sqlite3_step(get) != SQLITE_ROW) db.Fail("record get");
    std::memcpy(rec, sqlite3_column_blob(get, 0), length);
    sqlite3_reset(get);
  }
  void Put(int32_t n, const void* rec, size_t length) { Bind(put, n, rec, length); }
  void Add(int32_t n, const void* rec, size_t length) { Bind(add, n, rec, length); }

  RawDb& db;
  sqlite3_stmt *get, *put, *add;

 private:
  void Bind(sqlite3_stmt* s, int32_t n, const void* rec, size_t length) {
    sqlite3_bind_int64(s, 1, n);
    sqlite3_bind_blob(s, 2, rec, static_cast<int>(length), SQLITE_STATIC);
    db.Run(s);
  }
};

// A keyed file's table (one unique key) and its statements.
struct RawKeyedFile {
  RawKeyedFile(RawDb& db, const std::string& name) : db(db) {
    db.Exec(("CREATE TABLE " + name +
             "(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL, k1 BLOB NOT NULL)")
                .c_str());
    db.Exec(("CREATE UNIQUE INDEX " + name + "_k1 ON " + name + "(k1)").c_str());
    equal = db.Prepare("SELECT id, rec FROM " + name + " WHERE k1 = ?1");
    from = db.Prepare("SELECT id, rec, k1 FROM " + name + " WHERE k1 >= ?1 ORDER BY k1");
    add = db.Prepare("INSERT INTO " + name + "(rec, k1) VALUES (?1, ?2)");
    erase = db.Prepare("DELETE FROM " + name + " WHERE id = ?1");
  }
  // The id of the record with key k, its bytes in rec; 0 when there is none.
  int64_t Equal(const std::string& k, void* rec, size_t length) {
    sqlite3_bind_blob(equal, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    int64_t id = 0;
    if (sqlite3_step(equal) == SQLITE_ROW) {
      id = sqlite3_column_int64(equal, 0);
      std::memcpy(rec, sqlite3_column_blob(equal, 1), length);
    }
    sqlite3_reset(equal);
    return id;
  }
  void Add(const std::string& k, const void* rec, size_t length) {
    sqlite3_bind_blob(add, 1, rec, static_cast<int>(length), SQLITE_STATIC);
    sqlite3_bind_blob(add, 2, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    db.Run(add);
  }
  void Erase(int64_t id) {
    sqlite3_bind_int64(erase, 1, id);
    db.Run(erase);
  }

  RawDb& db;
  sqlite3_stmt *equal, *from, *add, *erase;
};

// Key bytes of a hand-written program.
inline void RawKeyDate(std::string& k, int32_t date) {
  uint32_t u = static_cast<uint32_t>(date) ^ 0x80000000u;
  for (int shift = 24; shift >= 0; shift -= 8) k += static_cast<char>(u >> shift);
}
template <size_t N>
void RawKeyText(std::string& k, const host::PStr<N>& text) {
  std::string_view v = text.view();
  k.append(v);
  k.append(N - v.size(), '\0');
}
// The key column of a temporary ticket header.
inline std::string RawTempHeaderKey(const CTTempHeader& h) {
  std::string k;
  RawKeyDate(k, h.Ticket.TicketDate);
  RawKeyText(k, h.Ticket.Location);
  RawKeyDate(k, h.StationNo);
  RawKeyText(k, h.Ticket.TicketNo);
  return k;
}

// Collects the times of every benchmark and prints, for each pair of a program benchmark and
// its raw counterpart (the same name with "Raw" added, e.g. BM_StoreBatch/1000 and
// BM_StoreBatchRaw/1000), both times and their ratio, in real and in CPU time. With
// repetitions the best runs are compared (the "min" aggregate, see Best), or else the medians:
// a busy machine only ever slows a run down, so the best of several is the steadiest figure.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      if (r.error_occurred || r.iterations <= 0) continue;
      int rank = r.run_type != Run::RT_Aggregate   ? 0
                 : r.aggregate_name == "median" ? 1
                 : r.aggregate_name == "min"    ? 2
                                                : -1;
      if (rank < 0) continue;
      Times& t = times_[r.run_name.str()];
      if (rank < t.rank) continue;
      t = Times{r.GetAdjustedRealTime(), r.GetAdjustedCPUTime(), rank};
    }
  }
  void PrintRatios() const {
    std::printf("\n%-36s %10s %10s %6s %10s %10s %6s\n", "benchmark", "real", "raw", "ratio",
                "cpu", "raw", "ratio");
    for (const auto& [name, t] : times_) {
      std::string base = name.substr(0, name.find('/'));
      if (base.size() > 3 && base.compare(base.size() - 3, 3, "Raw") == 0) continue;
      auto it = times_.find(base + "Raw" + name.substr(base.size()));
      if (it == times_.end() || it->second.real <= 0 || it->second.cpu <= 0) continue;
      const Times& raw = it->second;
      std::printf("%-36s %10.2f %10.2f %6.2f %10.2f %10.2f %6.2f\n", name.c_str(), t.real,
                  raw.real, t.real / raw.real, t.cpu, raw.cpu, t.cpu / raw.cpu);
    }
    std::printf("(times in each benchmark's unit; ratio = program / raw)\n");
  }

 private:
  struct Times {
    double real = 0, cpu = 0;
    int rank = 0;  // 0 one run, 1 the median, 2 the best of the repetitions
  };
  std::map<std::string, Times> times_;
};

// The "min" aggregate of a benchmark's repetitions, for RatioReporter:
// BENCHMARK(...)->Repetitions(7)->ComputeStatistics("min", Best).
inline double Best(const std::vector<double>& v) {
  return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

inline int RunWithRatios(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tavrobench
