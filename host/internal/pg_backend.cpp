// The PostgreSQL storage backend.
#include "host/internal/pg_backend.h"

#include <endian.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {
namespace {

// Keeps a data set as one schema of a PostgreSQL database and serves the storage calls over a
// single libpq connection. Catalog tables hold settings, dictionary entries and file definitions,
// and a file has a table of its own, f followed by its id. Writes run under a write lock held to
// the end of the transaction: WriteBegin opens one if the caller has none, and WriteEnd then
// commits or undoes it. Keyed rows go to the server at once, while writes to record files wait in
// memory until Commit or WrongLengths sends them. Cursors fetch rows ahead in batches. Create or
// Open must succeed before other storage calls can work.
constexpr const char* kFormat = "1";
constexpr int kDefaultBusyMs = 5000;
constexpr Oid kByteaOid = 17;
constexpr Oid kInt8Oid = 20;

// One string for the whole process, shared by all backends and the free functions. A later success
// does not clear it, so it means something only right after a failed call.
std::string& LastError() {
  static std::string e;
  return e;
}

// The message of a failure in one line.
void NoteError(const char* message) {
  // libpq messages end in a line break and may span lines: "a\nb\n" becomes "a b". A null message
  // counts as empty.
  std::string m = message == nullptr ? "" : message;
  for (char& c : m) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!m.empty() && m.back() == ' ') m.pop_back();
  LastError() = m;
}

// Lower-cases A to Z only and leaves other bytes alone, independent of the locale. The catalog
// tables look names up by this form, so changing it would make stored names unfindable.
std::string Folded(std::string_view name) {
  std::string f(name);
  for (char& c : f) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return f;
}

// Names that pass can stand between double quotes in SQL text without escaping, which Schema and
// PgDataSetDrop rely on. The 48 characters also stay below the 63 bytes at which PostgreSQL by
// default cuts identifiers.
bool ValidDataSet(std::string_view name) {
  if (name.empty() || name.size() > 48) return false;
  if (!((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
  for (char c : name) {
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// A result that is cleared when the scope ends.
class Result {
 public:
  explicit Result(PGresult* r = nullptr) : r_(r) {}
  ~Result() { PQclear(r_); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  // Moving empties the source, so that the result is cleared once. Run and RunFixed need this to
  // return a local Result.
  Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
  PGresult* get() const { return r_; }
  int Rows() const { return r_ == nullptr ? 0 : PQntuples(r_); }
  // Reads eight bytes in network order, so the column must be a bigint in binary form. That is why
  // the queries cast length() to bigint: a plain integer column would deliver only four bytes.
  int64_t Int(int row, int col) const {
    uint64_t v = 0;
    std::memcpy(&v, PQgetvalue(r_, row, col), sizeof v);
    return static_cast<int64_t>(be64toh(v));
  }
  // The view points into the result and dies with it; callers copy the bytes while the Result is
  // in scope.
  std::string_view Bytes(int row, int col) const {
    return {PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col))};
  }

 private:
  PGresult* r_;
};

// The bound values of one statement, all in binary form.
class Params {
 public:
  void Bytes(const void* p, size_t n) {
    // A null pointer would be sent as SQL NULL, which the NOT NULL columns refuse, so an empty
    // value gets a pointer to an empty string. The bytes are not copied: the caller keeps them
    // alive until the statement has run, which is why folded names are held in local variables.
    Add(n == 0 ? "" : static_cast<const char*>(p), static_cast<int>(n), kByteaOid);
  }
  void Bytes(std::string_view s) { Bytes(s.data(), s.size()); }
  void Int(int64_t v) {
    uint64_t be = htobe64(static_cast<uint64_t>(v));
    // The number is kept inside this object and the value pointer refers to it. A copied Params
    // would still point into the first one, so it is passed by reference.
    std::memcpy(&ints_[count_], &be, sizeof be);
    Add(reinterpret_cast<const char*>(&ints_[count_]), 8, kInt8Oid);
  }
  int Count() const { return count_; }
  const char* const* Values() const { return values_.data(); }
  const int* Lengths() const { return lengths_.data(); }
  const int* Formats() const { return formats_.data(); }
  const Oid* Types() const { return types_.data(); }

 private:
  // Room for a row's keys plus the few other values of a statement; KeyedUpdate binds two besides
  // the keys. Add does not check the bound, so a statement with more values needs this raised.
  static constexpr int kMax = kMaxKeys + 4;
  void Add(const char* p, int n, Oid type) {
    values_[count_] = p;
    lengths_[count_] = n;
    formats_[count_] = 1;
    types_[count_] = type;
    ++count_;
  }
  int count_ = 0;
  std::array<const char*, kMax> values_{};
  std::array<int, kMax> lengths_{};
  std::array<int, kMax> formats_{};
  std::array<Oid, kMax> types_{};
  std::array<uint64_t, kMax> ints_{};
};

// Status of a result: the class of its SQLSTATE.
Status StatusOf(PGconn* conn, const PGresult* r) {
  // A null result, as libpq gives when it runs out of memory or cannot send, counts as a fatal
  // error, and its message is then taken from the connection.
  ExecStatusType es = r == nullptr ? PGRES_FATAL_ERROR : PQresultStatus(r);
  if (es == PGRES_COMMAND_OK || es == PGRES_TUPLES_OK) return kStatusOk;
  NoteError(r != nullptr ? PQresultErrorMessage(r) : PQerrorMessage(conn));
  const char* state = r == nullptr ? nullptr : PQresultErrorField(r, PG_DIAG_SQLSTATE);
  std::string_view s = state == nullptr ? "" : state;
  // A unique violation gets its own status: Create turns it into "exists already".
  if (s == "23505") return kStatusDuplicateKey;
  // lock not available, serialization failure, deadlock, a statement cancelled by a timeout
  if (s == "55P03" || s == "40001" || s == "40P01" || s == "57014") return kStatusBusy;
  return kStatusIoError;
}

// The kinds of per-file statement, for the statement cache.
enum Op : uint8_t {
  kOpInsert,
  kOpUpdate,
  kOpErase,
  kOpExists,
  kOpSeekEqual,
  kOpSeekAtLeast,
  kOpSeekFirst,
  kOpSeekLast,
  kOpAfter,
  kOpBefore,
  kOpRecAppend,
  kOpRecGet,
  kOpRecPut,
  kOpRecPutAppend,
  kOpRecCount,
};

// Rows found by one scan of a key, in the order of the scan: row i is RowIds[i], Keys[i] and
// the record of the file's record length at Records[i * length].
struct KeyedBatch {
  size_t Count = 0;
  std::vector<int64_t> RowIds;
  std::vector<std::string> Keys;
  std::string Records;
};

// Holds the connection, the prepared statements, the cursors and the memory of the open write
// transaction. Members run on the one connection, so a cursor step or a read made during a
// transaction sees that transaction's state.
class PgBackend final : public StorageBackend {
 public:
  ~PgBackend() override { Close(); }

  Status Create(const std::string& dir) override;
  Status Open(const std::string& dir) override;
  void Close() override;
  // Takes effect with the next write transaction, since BeginLocked puts the value into its
  // opening statement. Negative waits count as 0.
  void SetBusyWait(int milliseconds) override { busyMs_ = milliseconds < 0 ? 0 : milliseconds; }

  Status SettingGet(std::string_view name, std::string& value) override {
    return GetText(&kSettingGet, name, value);
  }
  Status SettingSet(std::string_view name, std::string_view value) override {
    return PutText(&kSettingSet, name, value);
  }
  Status DictionaryGet(std::string_view name, std::string& defText) override {
    return GetText(&kDictionaryGet, name, defText);
  }
  Status DictionaryPut(std::string_view name, std::string_view defText) override {
    return PutText(&kDictionaryPut, name, defText);
  }

  Status FileFind(std::string_view name, int64_t& id, std::string& defText) override;
  Status FileNames(std::vector<std::string>& names) override;
  Status FileCreate(const FileDef& def, std::string_view defText, int64_t& id) override;
  Status FileDrop(int64_t id, const FileDef& def) override;

  Status KeyedInsert(int64_t file, const FileDef& def, const void* record, const std::string* keys,
                     int64_t& rowId) override;
  Status KeyedUpdate(int64_t file, const FileDef& def, int64_t rowId, const void* record,
                     const std::string* keys) override;
  Status KeyedErase(int64_t file, const FileDef& def, int64_t rowId) override;
  // A cursor walks its key in batches of rows: the first row by KeyedSeek, the rows after
  // (or before) the last one given by KeyedScan, so that most steps cost no round trip.
  Status CursorOpen(int64_t file, const FileDef& def, int keyNumber, Seek how,
                    std::string_view key, int64_t rowId, CursorId& cursor) override;
  Status CursorStep(CursorId cursor, void* record, KeyedRow& row) override;
  void CursorClose(CursorId cursor) override { walks_.erase(cursor); }
  // The server keeps every key's index: a bulk load needs no change of it.
  Status KeyIndex(int64_t, const FileDef&, int, bool) override {
    return Connected() ? kStatusOk : kStatusNotOpen;
  }

  Status RecAppend(int64_t file, const FileDef& def, const void* record, int32_t& number) override;
  Status RecGet(int64_t file, const FileDef& def, int32_t number, void* record) override;
  Status RecPut(int64_t file, const FileDef& def, int32_t number, const void* record) override;

  Status Begin() override;
  Status Commit() override;
  Status Rollback() override;
  Status BeginRead() override;
  void EndRead() override;

  Status Backup(const std::string& path) override;
  Status Restore(const std::string& path) override;
  Status WrongLengths(int64_t file, const FileDef& def,
                      std::vector<WrongLengthRecord>& out) override;

 private:
  // One row of key keyNumber found as how says (not kAfter, kBefore); kStatusNotFound when none.
  Status KeyedSeek(int64_t file, const FileDef& def, int keyNumber, Seek how, std::string_view key,
                   int64_t rowId, void* record, KeyedRow& row);
  // Up to count rows after (kAfter) or before (kBefore) (key, rowId), nearest first.
  Status KeyedScan(int64_t file, const FileDef& def, int keyNumber, Seek how, std::string_view key,
                   int64_t rowId, size_t count, KeyedBatch& batch);
  // The state of one cursor: where it was asked to start, the last row it gave, and the rows
  // fetched but not yet given.
  struct Walk {
    int64_t File = 0;
    FileDef Def;
    int Key = 0;
    Seek How = Seek::kFirst;
    std::string From;
    int64_t FromRow = 0;
    // Set once the first fetch has been tried. From then on the walk continues from LastKey and
    // LastRow instead of From and FromRow.
    bool Started = false;
    // Set when a fetch finds no row; later steps then answer not found without asking the server.
    bool Done = false;
    std::string LastKey;
    int64_t LastRow = 0;
    KeyedBatch Batch;
    // Index in Batch of the row to give next; at Batch.Count the batch is used up.
    size_t Next = 0;
  };
  std::map<CursorId, Walk> walks_;
  CursorId lastWalk_ = 0;

  // Fixed statements: "@S" stands for the quoted schema name.
  struct Fixed {
    const char* Sql;
  };
  static const Fixed kSettingGet, kSettingSet, kDictionaryGet, kDictionaryPut, kMetaGet, kFileFind,
      kFileNames, kFileInsert, kFileDelete;

  bool Connected() const { return conn_ != nullptr; }
  // A transaction that failed but has not been rolled back counts as open too, so the callers that
  // clean up after an error still send their ROLLBACK.
  bool InTransaction() const {
    return conn_ != nullptr && PQtransactionStatus(conn_) != PQTRANS_IDLE;
  }
  // The quotes let a data set bear a name that is a reserved word in SQL.
  std::string Schema() const { return "\"" + dataSet_ + "\""; }
  std::string Table(int64_t file) const { return Schema() + ".f" + std::to_string(file); }
  std::string WithSchema(const char* sql) const;
  // Runs a prepared statement, preparing it from makeSql() the first time.
  template <typename MakeSql>
  Result Run(uint64_t slot, const Params& p, MakeSql&& makeSql);
  Result RunFixed(const Fixed& f, const Params& p);
  Result Prepared(const std::string& name, const Params& p);
  // Runs sql (one or more statements, no values) as a simple query.
  Status Exec(const std::string& sql);
  Status GetText(const Fixed* f, std::string_view name, std::string& value);
  Status PutText(const Fixed* f, std::string_view name, std::string_view value);
  // A write outside a transaction runs as a transaction of its own that takes the write lock.
  Status WriteBegin(bool& own);
  Status WriteEnd(bool own, Status st);
  // Begins a transaction and takes the write lock, waiting up to the busy wait.
  Status BeginLocked();
  // Closes what is open and connects to the server of the data set name dir.
  Status Connect(const std::string& dir);
  Status RecCount(int64_t file, int64_t& count);
  Status Flush(int64_t file);
  Status FlushAll();
  void Defer(int64_t file, int32_t number, const void* record, size_t length, bool isNew);
  // Prepared statements belong to the server session, so their names must be forgotten when the
  // connection goes.
  void Forget() {
    statements_.clear();
    fixed_.clear();
    EndWriting();
  }
  // Drops deferred writes without sending them. Commit therefore calls it only after FlushAll or
  // when the transaction is lost.
  void EndWriting() {
    records_.clear();
    pending_.clear();
    writing_ = false;
  }
  // The remembered record number of file, or null.
  const std::string* Remembered(int64_t file, int32_t number) const {
    if (!writing_) return nullptr;
    auto f = records_.find(file);
    if (f == records_.end()) return nullptr;
    auto r = f->second.find(number);
    return r == f->second.end() ? nullptr : &r->second;
  }
  void Remember(int64_t file, int32_t number, const void* record, size_t length) {
    // Outside a write transaction nothing is kept, because another process could change the record
    // and a remembered copy would go stale.
    if (writing_) records_[file][number].assign(static_cast<const char*>(record), length);
  }

  PGconn* conn_ = nullptr;
  // Compared in Close, so that a forked child does not end the session it inherited.
  pid_t owner_ = 0;  // the process that opened conn_
  std::string dataSet_;
  int32_t lockSpace_ = 0;
  int busyMs_ = kDefaultBusyMs;
  // Shared by both statement caches, so a name such as "s3" is given once and cannot clash within
  // the session.
  int nextStatement_ = 0;
  // Statement names by Slot. File ids come from an identity column, which does not hand out a
  // number again after a delete or rollback, so an entry left by a dropped file cannot meet
  // another file's table.
  std::unordered_map<uint64_t, std::string> statements_;
  std::unordered_map<const Fixed*, std::string> fixed_;
  // Records of record files read or written in the open write transaction (file -> number ->
  // record). It holds the write lock, so no one else changes them until it ends.
  std::unordered_map<int64_t, std::unordered_map<int32_t, std::string>> records_;
  // Per record file in the open write transaction: its record count (-1 not asked yet) and
  // the records written but not yet sent (number -> whether it is an append).
  struct Pending {
    // Once known, it also counts the appends not yet sent, so the next append takes this number.
    int64_t Count = -1;
    std::map<int32_t, bool> Dirty;
  };
  std::unordered_map<int64_t, Pending> pending_;
  bool writing_ = false;  // a transaction Begin opened is open
};

const PgBackend::Fixed PgBackend::kSettingGet{
    "SELECT value FROM @S.host_settings WHERE folded = $1"};
// Setting a value again keeps the name's first spelling; the dictionary statement below takes over
// the new spelling as well.
const PgBackend::Fixed PgBackend::kSettingSet{
    "INSERT INTO @S.host_settings(folded, name, value) VALUES ($1, $2, $3) "
    "ON CONFLICT (folded) DO UPDATE SET value = excluded.value"};
const PgBackend::Fixed PgBackend::kDictionaryGet{
    "SELECT def FROM @S.host_dictionary WHERE folded = $1"};
const PgBackend::Fixed PgBackend::kDictionaryPut{
    "INSERT INTO @S.host_dictionary(folded, name, def) VALUES ($1, $2, $3) "
    "ON CONFLICT (folded) DO UPDATE SET name = excluded.name, def = excluded.def"};
const PgBackend::Fixed PgBackend::kMetaGet{"SELECT value FROM @S.host_meta WHERE name = $1"};
const PgBackend::Fixed PgBackend::kFileFind{"SELECT id, def FROM @S.host_files WHERE folded = $1"};
const PgBackend::Fixed PgBackend::kFileNames{"SELECT name FROM @S.host_files ORDER BY folded"};
// A name already taken returns no row instead of raising an error. FileCreate reads the missing
// row as kStatusFileExists.
const PgBackend::Fixed PgBackend::kFileInsert{
    "INSERT INTO @S.host_files(folded, name, def) VALUES ($1, $2, $3) "
    "ON CONFLICT DO NOTHING RETURNING id"};
const PgBackend::Fixed PgBackend::kFileDelete{"DELETE FROM @S.host_files WHERE id = $1"};

std::string PgBackend::WithSchema(const char* sql) const {
  std::string out;
  for (const char* p = sql; *p; ++p) {
    // For the data set payroll, "@S.host_files" becomes "\"payroll\".host_files"; other text is
    // copied as it stands.
    if (p[0] == '@' && p[1] == 'S') {
      out += Schema();
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

Result PgBackend::Prepared(const std::string& name, const Params& p) {
  // The final 1 asks for results in binary form, which Result::Int and Result::Bytes depend on.
  return Result(
      PQexecPrepared(conn_, name.c_str(), p.Count(), p.Values(), p.Lengths(), p.Formats(), 1));
}

template <typename MakeSql>
Result PgBackend::Run(uint64_t slot, const Params& p, MakeSql&& makeSql) {
  auto it = statements_.find(slot);
  if (it == statements_.end()) {
    std::string name = "s" + std::to_string(++nextStatement_);
    Result r(PQprepare(conn_, name.c_str(), makeSql().c_str(), p.Count(), p.Types()));
    // The failed prepare is returned as if it were the statement's result, so the caller's one
    // StatusOf covers both steps. Nothing enters the cache, and the next call prepares again.
    if (StatusOf(conn_, r.get()) != kStatusOk) return r;
    it = statements_.emplace(slot, std::move(name)).first;
  }
  return Prepared(it->second, p);
}

Result PgBackend::RunFixed(const Fixed& f, const Params& p) {
  // Keyed by the address of the Fixed, which works because these are static members with one
  // address each.
  auto it = fixed_.find(&f);
  if (it == fixed_.end()) {
    std::string name = "s" + std::to_string(++nextStatement_);
    Result r(PQprepare(conn_, name.c_str(), WithSchema(f.Sql).c_str(), p.Count(), p.Types()));
    if (StatusOf(conn_, r.get()) != kStatusOk) return r;
    it = fixed_.emplace(&f, std::move(name)).first;
  }
  return Prepared(it->second, p);
}

// The slot of a per-file statement in the cache.
uint64_t Slot(int64_t file, Op op, int key = 0) {
  // File, operation and key number take separate bits, so the key number must stay below 256. File
  // 5, kOpAfter (8), key 2 gives 5 * 65536 + 8 * 256 + 2 = 329730.
  return (static_cast<uint64_t>(file) << 16) | (static_cast<uint64_t>(op) << 8) |
         static_cast<uint64_t>(key);
}

Status PgBackend::Exec(const std::string& sql) {
  if (!Connected()) return kStatusNotOpen;
  // When sql holds several statements, the server stops at the first failure and that error is the
  // result seen here.
  Result r(PQexec(conn_, sql.c_str()));
  return StatusOf(conn_, r.get());
}

Status PgBackend::GetText(const Fixed* f, std::string_view name, std::string& value) {
  value.clear();
  if (!Connected()) return kStatusNotOpen;
  Params p;
  std::string folded = Folded(name);
  p.Bytes(folded);
  Result r = RunFixed(*f, p);
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  if (r.Rows() == 0) return kStatusNotFound;
  value.assign(r.Bytes(0, 0));
  return kStatusOk;
}

Status PgBackend::PutText(const Fixed* f, std::string_view name, std::string_view value) {
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  Params p;
  std::string folded = Folded(name);
  p.Bytes(folded);
  // The folded name is the key; the name as given is stored beside it.
  p.Bytes(name);
  p.Bytes(value);
  Result r = RunFixed(*f, p);
  return WriteEnd(own, StatusOf(conn_, r.get()));
}

// The lock is a transaction-level advisory lock, which the server releases at COMMIT or ROLLBACK,
// so there is no unlock call to forget. It binds only those who ask for it: code that writes
// without it breaks the one-writer rule that KeyedUpdate and the record counts build on.
Status PgBackend::BeginLocked() {
  // One round trip: the transaction, its wait (lock_timeout 0 would mean no limit: the least
  // wait is one millisecond) and the write lock.
  std::string sql = "BEGIN; SET LOCAL lock_timeout = " + std::to_string(busyMs_ < 1 ? 1 : busyMs_) +
                    "; SELECT pg_advisory_xact_lock(" + std::to_string(lockSpace_) + ", " +
                    std::to_string(kPgWriteLock) + ")";
  return Exec(sql);
}

Status PgBackend::Begin() {
  if (!Connected()) return kStatusNotOpen;
  if (InTransaction()) return kStatusTransaction;
  // Starts with an empty memory: what an earlier transaction remembered may have been changed by
  // others since.
  EndWriting();
  Status st = BeginLocked();
  // If the wait for the lock times out, BEGIN has already taken effect and the session sits in a
  // failed transaction. Without the ROLLBACK the next Begin would be refused with
  // kStatusTransaction.
  if (st != kStatusOk && InTransaction()) Exec("ROLLBACK");
  writing_ = st == kStatusOk;
  return st;
}

Status PgBackend::Commit() {
  if (!Connected()) return kStatusNotOpen;
  // Must be tested first: the server answers COMMIT of a failed transaction with a rollback that
  // still reports success, so the lost work would look committed.
  if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
    // A statement failed inside: the server has undone the transaction already.
    Exec("ROLLBACK");
    EndWriting();
    NoteError("the transaction was undone by the server after a failed statement");
    return kStatusIoError;
  }
  // Sends the deferred record writes while the transaction and its lock are still held.
  Status st = FlushAll();
  if (st != kStatusOk) {
    // The writes kept for the commit cannot be made: nothing of the transaction stays.
    Exec("ROLLBACK");
    EndWriting();
    return st;
  }
  Result r(PQexec(conn_, "COMMIT"));
  st = StatusOf(conn_, r.get());
  // The memory goes only when the server has really ended the transaction.
  if (!InTransaction()) EndWriting();
  return st;
}

Status PgBackend::Rollback() {
  if (!Connected()) return kStatusNotOpen;
  // The deferred writes never reached the server, so dropping them is their whole undoing. With no
  // transaction open the call succeeds and does nothing more.
  EndWriting();
  if (!InTransaction()) return kStatusOk;
  return Exec("ROLLBACK");
}

Status PgBackend::BeginRead() {
  if (!Connected()) return kStatusNotOpen;
  if (InTransaction()) return kStatusTransaction;
  // Repeatable read gives the statements up to EndRead one common snapshot. No advisory lock is
  // taken, so readers and the writer do not wait for each other.
  return Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
}

void PgBackend::EndRead() {
  if (InTransaction()) Exec("COMMIT");
}

Status PgBackend::WriteBegin(bool& own) {
  // own tells WriteEnd who decides the outcome: inside a caller's transaction the write just joins
  // it, and the caller commits or rolls back.
  own = !InTransaction();
  if (!own) return kStatusOk;
  return Begin();
}

Status PgBackend::WriteEnd(bool own, Status st) {
  if (!own) return st;
  // A commit can fail as well, so its status replaces the success. Whatever is still open after
  // that is rolled back, so that a single write does not leave the lock held.
  if (st == kStatusOk) st = Commit();
  if (InTransaction()) Exec("ROLLBACK");
  return st;
}

Status PgBackend::Connect(const std::string& dir) {
  // Ends the earlier session first; dataSet_ and the statement caches belong to it.
  Close();
  PgDataSetName name;
  std::string error;
  if (!PgDataSetNameParse(dir, name, error)) {
    NoteError(error.c_str());
    return kStatusBadName;
  }
  conn_ = PgConnect(name, error);
  if (conn_ == nullptr) {
    NoteError(error.c_str());
    return kStatusIoError;
  }
  owner_ = ::getpid();
  dataSet_ = name.DataSet;
  lockSpace_ = PgLockSpace(dataSet_);
  return kStatusOk;
}

Status PgBackend::Create(const std::string& dir) {
  // On success the connection stays open and the new data set is ready for use; on any failure it
  // is closed again.
  if (Status st = Connect(dir); st != kStatusOk) return st;
  Params p;
  p.Bytes(dataSet_);
  Status st;
  {
    // Parameters are bound as bytea, so the name is converted to text for the comparison with the
    // system catalog.
    Result r(PQexecParams(conn_,
                          "SELECT 1 FROM pg_namespace WHERE nspname = convert_from($1, 'UTF8')", 1,
                          p.Types(), p.Values(), p.Lengths(), p.Formats(), 1));
    st = StatusOf(conn_, r.get());
    if (st == kStatusOk && r.Rows() > 0) st = kStatusFileExists;
  }
  if (st == kStatusOk) {
    std::string s = Schema();
    // All tables are made in one transaction, since PostgreSQL can roll back schema changes too: a
    // failure halfway leaves no partial data set behind. The format row comes last and is what
    // Open looks for.
    st = Exec("BEGIN; CREATE SCHEMA " + s + "; CREATE TABLE " + s +
              ".host_meta(name text PRIMARY KEY, value text NOT NULL); CREATE TABLE " + s +
              ".host_settings(folded bytea PRIMARY KEY, name bytea NOT NULL, value bytea NOT "
              "NULL); CREATE TABLE " +
              s +
              ".host_dictionary(folded bytea PRIMARY KEY, name bytea NOT NULL, def bytea NOT "
              "NULL); CREATE TABLE " +
              s +
              ".host_files(id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, folded bytea "
              "NOT NULL UNIQUE, name bytea NOT NULL, def bytea NOT NULL); INSERT INTO " +
              s + ".host_meta(name, value) VALUES ('format', '" + kFormat + "'); COMMIT");
    if (st != kStatusOk && InTransaction()) Exec("ROLLBACK");
    // Another process making the same data set at the same moment.
    if (st == kStatusDuplicateKey) st = kStatusFileExists;
  }
  if (st != kStatusOk) Close();
  return st;
}

Status PgBackend::Open(const std::string& dir) {
  if (Status st = Connect(dir); st != kStatusOk) return st;
  Params p;
  p.Bytes(dataSet_);
  Status st;
  {
    // The schema, and in it a table host_meta.
    Result r(PQexecParams(
        conn_,
        "SELECT (SELECT count(*) FROM pg_namespace WHERE nspname = convert_from($1, 'UTF8')), "
        "(SELECT count(*) FROM pg_tables WHERE schemaname = convert_from($1, 'UTF8') AND "
        "tablename = 'host_meta')",
        1, p.Types(), p.Values(), p.Lengths(), p.Formats(), 1));
    st = StatusOf(conn_, r.get());
    // No such schema means there is no data set; a schema without host_meta belongs to something
    // else. The second test is reached only when the first left the status good.
    if (st == kStatusOk && r.Int(0, 0) == 0) st = kStatusNoFile;
    if (st == kStatusOk && r.Int(0, 1) == 0) st = kStatusNotDataSet;
  }
  if (st == kStatusOk) {
    Params q;
    q.Bytes(std::string_view("format"));
    std::string sql =
        WithSchema("SELECT value FROM @S.host_meta WHERE name = convert_from($1, 'UTF8')");
    Result r(
        PQexecParams(conn_, sql.c_str(), 1, q.Types(), q.Values(), q.Lengths(), q.Formats(), 1));
    st = StatusOf(conn_, r.get());
    // A text value in binary form is just its characters, so it compares directly with kFormat. A
    // missing row and another format number are both refused.
    if (st == kStatusOk && (r.Rows() == 0 || r.Bytes(0, 0) != kFormat)) st = kStatusNotDataSet;
  }
  if (st != kStatusOk) Close();
  return st;
}

void PgBackend::Close() {
  // Drops deferred writes unsent; a transaction still open when the session ends is undone by the
  // server.
  Forget();
  walks_.clear();
  if (conn_ != nullptr) {
    // A forked child leaves its parent's connection alone: ending it would end the parent's
    // session too.
    if (owner_ == ::getpid()) PQfinish(conn_);
    conn_ = nullptr;
  }
  dataSet_.clear();
}

Status PgBackend::FileFind(std::string_view name, int64_t& id, std::string& defText) {
  id = 0;
  defText.clear();
  if (!Connected()) return kStatusNotOpen;
  Params p;
  std::string folded = Folded(name);
  p.Bytes(folded);
  Result r = RunFixed(kFileFind, p);
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  if (r.Rows() == 0) return kStatusNotFound;
  id = r.Int(0, 0);
  defText.assign(r.Bytes(0, 1));
  return kStatusOk;
}

Status PgBackend::FileNames(std::vector<std::string>& names) {
  names.clear();
  if (!Connected()) return kStatusNotOpen;
  Params p;
  Result r = RunFixed(kFileNames, p);
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  for (int i = 0; i < r.Rows(); ++i) names.emplace_back(r.Bytes(i, 0));
  return kStatusOk;
}

Status PgBackend::FileCreate(const FileDef& def, std::string_view defText, int64_t& id) {
  id = 0;
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  // In a caller's transaction an error would spoil everything done before it. The savepoint
  // confines the damage to this call; a transaction of its own needs none, since WriteEnd rolls it
  // back whole.
  bool savepoint = !own;
  if (savepoint) st = Exec("SAVEPOINT host_change");
  if (st == kStatusOk) {
    Params p;
    std::string folded = Folded(def.Name);
    p.Bytes(folded);
    p.Bytes(def.Name);
    p.Bytes(defText);
    Result r = RunFixed(kFileInsert, p);
    st = StatusOf(conn_, r.get());
    if (st == kStatusOk && r.Rows() == 0) st = kStatusFileExists;
    // The id is needed before the table can be made, as it is part of the table's name: id 7 gives
    // f7.
    if (st == kStatusOk) id = r.Int(0, 0);
  }
  if (st == kStatusOk) {
    std::string t = Table(id);
    std::string ddl;
    if (def.Kind == kFileRecord) {
      ddl = "CREATE TABLE " + t + "(n bigint PRIMARY KEY, rec bytea NOT NULL)";
    } else {
      ddl = "CREATE TABLE " + t +
            "(id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, rec bytea NOT NULL";
      for (size_t k = 1; k <= def.Keys.size(); ++k)
        ddl += ", k" + std::to_string(k) + " bytea NOT NULL";
      ddl += ")";
      for (size_t k = 1; k <= def.Keys.size(); ++k) {
        std::string kc = "k" + std::to_string(k);
        // File 7 with a unique key 1 and a repeatable key 2 gets the index f7_k1 on (k1) and f7_k2
        // on (k2, id). These column lists match the ORDER BY of SeekSql; if one changes, the other
        // must follow, or scans must sort.
        std::string index = "f" + std::to_string(id) + "_" + kc;
        ddl += def.Keys[k - 1].Unique
                   ? "; CREATE UNIQUE INDEX " + index + " ON " + t + "(" + kc + ")"
                   : "; CREATE INDEX " + index + " ON " + t + "(" + kc + ", id)";
      }
    }
    st = Exec(ddl);
  }
  if (savepoint) {
    // ROLLBACK TO undoes the work but keeps the savepoint, so it is released after success and
    // failure alike.
    if (st != kStatusOk) Exec("ROLLBACK TO host_change");
    Exec("RELEASE host_change");
  }
  st = WriteEnd(own, st);
  // The commit may have failed after id was set, and the caller must not see the number of a file
  // that does not exist.
  if (st != kStatusOk) id = 0;
  return st;
}

Status PgBackend::FileDrop(int64_t id, const FileDef& /*def*/) {
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  // Deferred writes of the file go first; otherwise the commit would send them to a table that is
  // gone.
  records_.erase(id);
  pending_.erase(id);
  Params p;
  p.Int(id);
  Result r = RunFixed(kFileDelete, p);
  st = StatusOf(conn_, r.get());
  if (st == kStatusOk) st = Exec("DROP TABLE IF EXISTS " + Table(id));
  return WriteEnd(own, st);
}

// Fits stored bytes to the caller's buffer of length bytes: with length 10, a stored 12 is cut to
// 10 and a stored 8 is followed by 2 zero bytes. The buffer is thus filled whole whatever the row
// holds.
void CopyRecord(std::string_view bytes, void* record, size_t length) {
  size_t n = bytes.size() < length ? bytes.size() : length;
  if (n > 0) std::memcpy(record, bytes.data(), n);
  if (n < length) std::memset(static_cast<uint8_t*>(record) + n, 0, length - n);
}

// Columns "k1, k2, ..." with the given prefix and suffix.
std::string KeyColumns(size_t keyCount, const std::string& before, const std::string& after) {
  std::string out;
  for (size_t k = 1; k <= keyCount; ++k) {
    if (k > 1) out += ", ";
    out += before + "k" + std::to_string(k) + after;
  }
  return out;
}

Status PgBackend::KeyedInsert(int64_t file, const FileDef& def, const void* record,
                              const std::string* keys, int64_t& rowId) {
  rowId = 0;
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  Params p;
  p.Bytes(record, def.RecordLength);
  // keys must point at one string per key of def, in the same order; column k1 takes keys[0].
  for (size_t k = 0; k < def.Keys.size(); ++k) p.Bytes(keys[k]);
  Result r = Run(Slot(file, kOpInsert), p, [&] {
    std::string values = "$1";
    for (size_t k = 1; k <= def.Keys.size(); ++k) values += ", $" + std::to_string(k + 1);
    // A unique key that would have a second row adds nothing (no error, which would undo the
    // whole transaction).
    return "INSERT INTO " + Table(file) + "(rec, " + KeyColumns(def.Keys.size(), "", "") +
           ") VALUES (" + values + ") ON CONFLICT DO NOTHING RETURNING id";
  });
  st = StatusOf(conn_, r.get());
  // No returned id means that the insert was skipped over a unique key, and the caller's
  // transaction stays usable.
  if (st == kStatusOk && r.Rows() == 0) st = kStatusDuplicateKey;
  if (st == kStatusOk) rowId = r.Int(0, 0);
  return WriteEnd(own, st);
}

Status PgBackend::KeyedUpdate(int64_t file, const FileDef& def, int64_t rowId, const void* record,
                              const std::string* keys) {
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  Params p;
  // The row id is $1 and the record $2, so key k is $(k + 2): key 1 is $3.
  p.Int(rowId);
  p.Bytes(record, def.RecordLength);
  for (size_t k = 0; k < def.Keys.size(); ++k) p.Bytes(keys[k]);
  bool anyUnique = false;
  for (const KeyDef& k : def.Keys) anyUnique = anyUnique || k.Unique;
  Result r = Run(Slot(file, kOpUpdate), p, [&] {
    std::string t = Table(file);
    std::string sql = "UPDATE " + t + " SET rec = $2";
    for (size_t k = 1; k <= def.Keys.size(); ++k) {
      sql += ", k" + std::to_string(k) + " = $" + std::to_string(k + 2);
    }
    sql += " WHERE id = $1";
    // One writer at a time holds the write lock, so looking first is as good as the index's
    // refusal, and leaves the transaction usable.
    for (size_t k = 1; k <= def.Keys.size(); ++k) {
      // The row's own id is left out of the search, so an update that keeps its unique key does
      // not clash with itself. The old key values are replaced in the same statement as the
      // record.
      if (!def.Keys[k - 1].Unique) continue;
      sql += " AND NOT EXISTS (SELECT 1 FROM " + t + " o WHERE o.k" + std::to_string(k) + " = $" +
             std::to_string(k + 2) + " AND o.id <> $1)";
    }
    return sql;
  });
  st = StatusOf(conn_, r.get());
  // No row changed has two possible causes: the row is gone, or a unique key is taken elsewhere.
  // Only a file with unique keys needs the second query, which tells them apart by looking for the
  // row.
  if (st == kStatusOk && std::strcmp(PQcmdTuples(r.get()), "0") == 0) {
    st = kStatusRecordGone;
    if (anyUnique) {
      Params q;
      q.Int(rowId);
      Result e = Run(Slot(file, kOpExists), q,
                     [&] { return "SELECT 1 FROM " + Table(file) + " WHERE id = $1"; });
      st = StatusOf(conn_, e.get());
      if (st == kStatusOk) st = e.Rows() > 0 ? kStatusDuplicateKey : kStatusRecordGone;
    }
  }
  return WriteEnd(own, st);
}

Status PgBackend::KeyedErase(int64_t file, const FileDef& /*def*/, int64_t rowId) {
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  Params p;
  p.Int(rowId);
  Result r =
      Run(Slot(file, kOpErase), p, [&] { return "DELETE FROM " + Table(file) + " WHERE id = $1"; });
  st = StatusOf(conn_, r.get());
  // A DELETE that meets no row is no error for the server; the count "0" shows that the row was
  // already gone.
  if (st == kStatusOk && std::strcmp(PQcmdTuples(r.get()), "0") == 0) st = kStatusRecordGone;
  return WriteEnd(own, st);
}

// SQL of a seek or scan of key k of file table t. A unique key orders by the key alone (its
// index is on the key); another by (key, id), its index, compared as a row.
std::string SeekSql(const std::string& t, int key, bool unique, Op op) {
  std::string k = "k" + std::to_string(key);
  std::string head = "SELECT id, rec, " + k + " FROM " + t;
  // The id breaks ties between equal keys, which gives a fixed order to walk. After ("A", 5) the
  // row comparison finds ("A", 6) and then ("B", 1); comparing the key alone would skip ("A", 6).
  std::string up = unique ? " ORDER BY " + k : " ORDER BY " + k + ", id";
  std::string down = unique ? " ORDER BY " + k + " DESC" : " ORDER BY " + k + " DESC, id DESC";
  switch (op) {
    case kOpSeekEqual:
      return head + " WHERE " + k + " = $1" + up + " LIMIT 1";
    case kOpSeekAtLeast:
      return head + " WHERE " + k + " >= $1" + up + " LIMIT $3";
    case kOpSeekFirst:
      return head + up + " LIMIT 1";
    case kOpSeekLast:
      return head + down + " LIMIT 1";
    case kOpAfter:
      return head + (unique ? " WHERE " + k + " > $1" : " WHERE (" + k + ", id) > ($1, $2)") + up +
             " LIMIT $3";
    case kOpBefore:
      return head + (unique ? " WHERE " + k + " < $1" : " WHERE (" + k + ", id) < ($1, $2)") +
             down + " LIMIT $3";
    default:
      return "";
  }
}

Status PgBackend::KeyedSeek(int64_t file, const FileDef& def, int keyNumber, Seek how,
                            std::string_view key, int64_t rowId, void* record, KeyedRow& row) {
  if (!Connected()) return kStatusNotOpen;
  if (keyNumber < 1 || keyNumber > static_cast<int>(def.Keys.size()) || how == Seek::kAfter ||
      how == Seek::kBefore) {
    return kStatusBadArgument;
  }
  // Depends on Seek listing its values in the same order as the kOpSeek entries of Op; adding or
  // moving a value in one needs the same in the other.
  Op op = static_cast<Op>(kOpSeekEqual + static_cast<int>(how));
  // The same three values are bound for every kind of seek, though the SQL may use only some. The
  // server accepts that because their types are declared when the statement is prepared.
  Params p;
  p.Bytes(key);
  p.Int(rowId);
  p.Int(1);
  Result r = Run(Slot(file, op, keyNumber), p, [&] {
    return SeekSql(Table(file), keyNumber, def.Keys[keyNumber - 1].Unique, op);
  });
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  if (r.Rows() == 0) return kStatusNotFound;
  row.RowId = r.Int(0, 0);
  CopyRecord(r.Bytes(0, 1), record, def.RecordLength);
  row.Key.assign(r.Bytes(0, 2));
  return kStatusOk;
}

Status PgBackend::KeyedScan(int64_t file, const FileDef& def, int keyNumber, Seek how,
                            std::string_view key, int64_t rowId, size_t count, KeyedBatch& batch) {
  batch.Count = 0;
  if (!Connected()) return kStatusNotOpen;
  if (keyNumber < 1 || keyNumber > static_cast<int>(def.Keys.size()) || count < 1 ||
      (how != Seek::kAfter && how != Seek::kBefore)) {
    return kStatusBadArgument;
  }
  bool unique = def.Keys[keyNumber - 1].Unique;
  Op op = how == Seek::kAfter ? kOpAfter : kOpBefore;
  // Before every row of a unique key: from the key itself.
  if (unique && how == Seek::kAfter && rowId == INT64_MIN) op = kOpSeekAtLeast;
  Params p;
  p.Bytes(key);
  p.Int(rowId);
  p.Int(static_cast<int64_t>(count));
  Result r = Run(Slot(file, op, keyNumber), p,
                 [&] { return SeekSql(Table(file), keyNumber, unique, op); });
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  size_t rows = static_cast<size_t>(r.Rows());
  if (rows > count) rows = count;
  size_t length = def.RecordLength;
  batch.RowIds.resize(count);
  // Keys only grows, so its strings keep their storage from batch to batch. Rows from Count on may
  // hold old values and must not be read.
  if (batch.Keys.size() < count) batch.Keys.resize(count);
  batch.Records.resize(count * length);
  for (size_t i = 0; i < rows; ++i) {
    int row = static_cast<int>(i);
    batch.RowIds[i] = r.Int(row, 0);
    CopyRecord(r.Bytes(row, 1), batch.Records.data() + i * length, length);
    batch.Keys[i].assign(r.Bytes(row, 2));
  }
  batch.Count = rows;
  // An empty scan is reported as not found, which CursorStep takes as the end of the walk.
  return rows > 0 ? kStatusOk : kStatusNotFound;
}

Status PgBackend::CursorOpen(int64_t file, const FileDef& def, int keyNumber, Seek how,
                             std::string_view key, int64_t rowId, CursorId& cursor) {
  cursor = 0;
  if (!Connected()) return kStatusNotOpen;
  if (keyNumber < 1 || keyNumber > static_cast<int>(def.Keys.size())) return kStatusBadArgument;
  // Only records the request; the first CursorStep asks the server. Key and definition are copied
  // because the cursor outlives this call.
  Walk w;
  w.File = file;
  w.Def = def;
  w.Key = keyNumber;
  w.How = how;
  w.From.assign(key);
  w.FromRow = rowId;
  // 0 stands for no cursor, as set above for failures, so the counter skips it if it wraps round.
  if (++lastWalk_ == 0) ++lastWalk_;
  cursor = lastWalk_;
  walks_[cursor] = std::move(w);
  return kStatusOk;
}

Status PgBackend::CursorStep(CursorId cursor, void* record, KeyedRow& row) {
  auto it = walks_.find(cursor);
  if (it == walks_.end()) return kStatusBadArgument;
  Walk& w = it->second;
  if (w.Done) return kStatusNotFound;
  // Kinds that begin at the end or go before a row walk downwards; the others, an exact match
  // included, go on upwards after their first row.
  const bool down = w.How == Seek::kLast || w.How == Seek::kBefore;
  if (w.Next >= w.Batch.Count) {
    Status st = kStatusOk;
    w.Batch.Count = 0;
    w.Next = 0;
    // Positioning kinds fetch their first row alone and put it straight into record, so a caller
    // that wants one row does not pay for a batch.
    if (!w.Started && w.How != Seek::kAfter && w.How != Seek::kBefore) {
      w.Started = true;
      st = KeyedSeek(w.File, w.Def, w.Key, w.How, w.From, w.FromRow, record, row);
      if (st == kStatusNotFound) w.Done = true;
      if (st != kStatusOk) return st;
      w.LastKey = row.Key;
      w.LastRow = row.RowId;
      return kStatusOk;
    }
    if (!w.Started) {
      w.Started = true;
      // A small first batch, larger ones after: a walk over 100 rows by kAfter fetches 16, 64 and
      // 20, and a fourth, empty scan ends it. A batch that is not full does not end the walk by
      // itself.
      st = KeyedScan(w.File, w.Def, w.Key, w.How, w.From, w.FromRow, 16, w.Batch);
    } else {
      st = KeyedScan(w.File, w.Def, w.Key, down ? Seek::kBefore : Seek::kAfter, w.LastKey,
                     w.LastRow, 64, w.Batch);
    }
    if (st == kStatusNotFound) w.Done = true;
    if (st != kStatusOk) return st;
  }
  const size_t i = w.Next++;
  const size_t length = w.Def.RecordLength;
  row.RowId = w.Batch.RowIds[i];
  row.Key = w.Batch.Keys[i];
  std::memcpy(record, w.Batch.Records.data() + i * length, length);
  // The next scan starts behind this row. When a batch is used up, that is its last row, so no row
  // is repeated or left out between batches.
  w.LastKey = row.Key;
  w.LastRow = row.RowId;
  return kStatusOk;
}

// Record files in a write transaction: it holds the write lock, so the file's records and
// their count change only through it. Its writes are kept here (write-behind) and reach the
// server in one statement per file and kind (rewrites, appends) when the transaction commits
// or a statement that reads the whole file comes, and its reads of records it has read or
// written are answered from memory. A failure of the deferred writes fails the commit.

// count := the record count of file, asked of the server the first time in the transaction.
Status PgBackend::RecCount(int64_t file, int64_t& count) {
  Pending& f = pending_[file];
  // Records are numbered from 0 without gaps, so the highest number plus one is the count: an
  // empty table gives -1 + 1 = 0, and a highest number of 9 gives 10.
  if (f.Count < 0) {
    Params p;
    Result r = Run(Slot(file, kOpRecCount), p,
                   [&] { return "SELECT coalesce(max(n), -1) + 1 FROM " + Table(file); });
    Status st = StatusOf(conn_, r.get());
    if (st != kStatusOk) return st;
    f.Count = r.Int(0, 0);
  }
  count = f.Count;
  return kStatusOk;
}

// A bytea[] or bigint[] parameter in text form.
void ArrayText(std::string& out, std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  // Builds one more element of a bytea array in hex: the bytes 65 and 10 append "\\x410a" in
  // quotes, behind "{" for the first element and "," for later ones. The doubled backslash is for
  // the array syntax, which takes one away. Flush adds the closing brace.
  out += out.empty() ? "{\"\\\\x" : ",\"\\\\x";
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  out += '"';
}

Status PgBackend::Flush(int64_t file) {
  auto it = pending_.find(file);
  if (it == pending_.end() || it->second.Dirty.empty()) return kStatusOk;
  std::string numbers[2], records[2];  // [0] rewrites, [1] appends
  for (const auto& [n, isNew] : it->second.Dirty) {
    // Dirty holds only numbers; the bytes are in records_. A number without its bytes cannot be
    // sent and fails the flush.
    const std::string* rec = Remembered(file, n);
    if (rec == nullptr) return kStatusIoError;
    std::string& list = numbers[isNew ? 1 : 0];
    list += list.empty() ? "{" : ",";
    list += std::to_string(n);
    ArrayText(records[isNew ? 1 : 0], *rec);
  }
  // Cleared before sending, so records written after this flush are the only ones in the next. If
  // a statement below fails, the server marks the transaction failed, and Commit then undoes it.
  it->second.Dirty.clear();
  for (int kind = 0; kind < 2; ++kind) {
    if (numbers[kind].empty()) continue;
    numbers[kind] += "}";
    records[kind] += "}";
    // Numbers and records go as two parallel arrays which unnest pairs by position, so both must
    // be filled in the same order. Numbers 3 and 7 give "{3,7}" beside two records.
    const char* values[2] = {numbers[kind].c_str(), records[kind].c_str()};
    const Oid types[2] = {1016, 1001};  // bigint[], bytea[]
    std::string sql =
        kind == 0
            ? "UPDATE " + Table(file) +
                  " t SET rec = v.rec FROM unnest($1::bigint[], $2::bytea[]) AS v(n, rec) "
                  "WHERE t.n = v.n"
            : "INSERT INTO " + Table(file) +
                  "(n, rec) SELECT n, rec FROM unnest($1::bigint[], $2::bytea[]) AS v(n, rec)";
    // Without lengths and formats the values are taken as zero-terminated text; only the results
    // are binary.
    Result r(PQexecParams(conn_, sql.c_str(), 2, types, values, nullptr, nullptr, 1));
    Status st = StatusOf(conn_, r.get());
    if (st != kStatusOk) return st;
  }
  return kStatusOk;
}

Status PgBackend::FlushAll() {
  for (auto& [file, f] : pending_) {
    Status st = Flush(file);
    if (st != kStatusOk) return st;
  }
  return kStatusOk;
}

// Keeps record number of file as written in this transaction (isNew: an append).
void PgBackend::Defer(int64_t file, int32_t number, const void* record, size_t length, bool isNew) {
  Remember(file, number, record, length);
  auto& dirty = pending_[file].Dirty;
  auto it = dirty.find(number);
  if (it == dirty.end()) {
    dirty.emplace(number, isNew);
  } else {
    // A record appended and then rewritten before a flush must stay an append, because the server
    // has no row yet for an UPDATE to find. After a flush it is no longer in Dirty, and a rewrite
    // is then entered as one.
    it->second = it->second || isNew;
  }
}

Status PgBackend::RecAppend(int64_t file, const FileDef& def, const void* record, int32_t& number) {
  number = -1;
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  int64_t count = 0;
  st = RecCount(file, count);
  // Record numbers are handed out as int32_t, so an append that would go beyond that range is
  // refused.
  if (st == kStatusOk && count >= INT32_MAX) st = kStatusIoError;
  if (st == kStatusOk) {
    number = static_cast<int32_t>(count);
    Defer(file, number, record, def.RecordLength, true);
    // Counted at once, though the row is not sent yet: with 10 records the first append gets
    // number 10 and the next gets 11.
    pending_[file].Count = count + 1;
  }
  return WriteEnd(own, st);
}

Status PgBackend::RecGet(int64_t file, const FileDef& def, int32_t number, void* record) {
  if (!Connected()) return kStatusNotOpen;
  // Has to come before any query: a deferred write exists only in memory, and the server would
  // answer with the old record or none.
  if (const std::string* known = Remembered(file, number)) {
    CopyRecord(*known, record, def.RecordLength);
    return kStatusOk;
  }
  if (writing_) {
    auto f = pending_.find(file);
    // Saves a round trip when the count is known, as for a reader that runs past the end of the
    // file.
    if (f != pending_.end() && f->second.Count >= 0 && number >= f->second.Count)
      return kStatusNotFound;
  }
  Params p;
  p.Int(number);
  Result r = Run(Slot(file, kOpRecGet), p,
                 [&] { return "SELECT rec FROM " + Table(file) + " WHERE n = $1"; });
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  if (r.Rows() == 0) return kStatusNotFound;
  CopyRecord(r.Bytes(0, 0), record, def.RecordLength);
  // The bytes are kept as stored, not cut or filled, and CopyRecord fits them again on the next
  // read.
  Remember(file, number, r.Bytes(0, 0).data(), r.Bytes(0, 0).size());
  return kStatusOk;
}

Status PgBackend::RecPut(int64_t file, const FileDef& def, int32_t number, const void* record) {
  if (!Connected()) return kStatusNotOpen;
  bool own = false;
  Status st = WriteBegin(own);
  if (st != kStatusOk) return st;
  int64_t count = 0;
  st = RecCount(file, count);
  if (st == kStatusOk) {
    // number equal to count is allowed and appends. With 10 records, 0 to 9 rewrite, 10 adds one,
    // and 11 is refused because it would leave a gap.
    if (number < 0 || number > count) {
      st = kStatusNotFound;
    } else {
      Defer(file, number, record, def.RecordLength, number == count);
      if (number == count) pending_[file].Count = count + 1;
    }
  }
  return WriteEnd(own, st);
}

Status PgBackend::Backup(const std::string& /*path*/) {
  if (!Connected()) return kStatusNotOpen;
  // The message tells the user which command to use instead; the path is not looked at.
  NoteError("a data set on a server is copied with icdata copy, not backed up to a file");
  return kStatusBadArgument;
}

Status PgBackend::Restore(const std::string& /*path*/) {
  if (!Connected()) return kStatusNotOpen;
  NoteError("a data set on a server is filled with icdata copy, not restored from a file");
  return kStatusBadArgument;
}

Status PgBackend::WrongLengths(int64_t file, const FileDef& def,
                               std::vector<WrongLengthRecord>& out) {
  out.clear();
  if (!Connected()) return kStatusNotOpen;
  // The query reads the table on the server, so this file's deferred writes must arrive there
  // first.
  if (Status st = Flush(file); st != kStatusOk) return st;
  std::string t = Table(file);
  // Place is the record number in a record file. In a keyed file it is the position in the order
  // of key 1, from 0, counted over all rows before the right-length ones are filtered out; hence
  // the inner SELECT.
  std::string sql =
      def.Kind == kFileRecord
          ? "SELECT n, length(rec)::bigint, rec FROM " + t + " WHERE length(rec) <> $1 ORDER BY n"
          : "SELECT place, len, rec FROM (SELECT (row_number() OVER (ORDER BY k1, id)) - 1 AS "
            "place, length(rec)::bigint AS len, rec FROM " +
                t + ") a WHERE len <> $1 ORDER BY place";
  Params p;
  p.Int(def.RecordLength);
  Result r(PQexecParams(conn_, sql.c_str(), p.Count(), p.Types(), p.Values(), p.Lengths(),
                        p.Formats(), 1));
  Status st = StatusOf(conn_, r.get());
  if (st != kStatusOk) return st;
  for (int i = 0; i < r.Rows(); ++i) {
    WrongLengthRecord w;
    w.Place = r.Int(i, 0);
    // Length reports what is stored, while Record is cut or zero-filled to the defined length: 12
    // stored bytes in a file of length 10 give Length 12 and a Record of 10.
    w.Length = static_cast<int>(r.Int(i, 1));
    w.Record.resize(def.RecordLength);
    CopyRecord(r.Bytes(i, 2), w.Record.data(), def.RecordLength);
    out.push_back(std::move(w));
  }
  return kStatusOk;
}

// Without a processor of its own libpq prints notices to standard error, for instance when DROP
// ... IF EXISTS finds nothing.
void DiscardNotice(void* /*arg*/, const char* /*message*/) {}

}  // namespace

bool IsPgDataSetName(std::string_view name) {
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. Case
  // counts: an upper-case scheme is not recognised.
  return name.rfind("postgresql://", 0) == 0 || name.rfind("postgres://", 0) == 0;
}

// Splits the name into what libpq is given and the data set. The query
// "?dataset=Main&sslmode=require" yields DataSet "main" and leaves "?sslmode=require" in Conninfo.
// out is filled only on success; otherwise it is empty and error says why.
bool PgDataSetNameParse(std::string_view name, PgDataSetName& out, std::string& error) {
  out = PgDataSetName{};
  if (!IsPgDataSetName(name)) {
    error = "a data set on a server is named postgresql://[user@]host[:port]/database?dataset=NAME";
    return false;
  }
  size_t scheme = name.find("://") + 3;
  size_t query = name.find('?');
  std::string_view head = name.substr(0, query);
  // Without a slash the length is huge and substr stops at the end, so the authority is then all
  // that follows the scheme.
  std::string_view authority = head.substr(scheme, head.find('/', scheme) - scheme);
  size_t at = authority.rfind('@');
  // Only a colon before the "@" marks a password; the one between host and port comes after it.
  if (at != std::string_view::npos && authority.substr(0, at).find(':') != std::string_view::npos) {
    error =
        "the data set's address carries a password, which is refused: give it through "
        "PGPASSWORD or ~/.pgpass";
    return false;
  }
  std::string rest;
  std::string dataSet;
  if (query != std::string_view::npos) {
    std::string_view q = name.substr(query + 1);
    while (!q.empty()) {
      size_t amp = q.find('&');
      std::string_view param = q.substr(0, amp);
      q = amp == std::string_view::npos ? std::string_view() : q.substr(amp + 1);
      std::string_view key = param.substr(0, param.find('='));
      std::string_view value =
          param.find('=') == std::string_view::npos ? "" : param.substr(param.find('=') + 1);
      if (key == "password") {
        error =
            "the data set's address carries a password, which is refused: give it through "
            "PGPASSWORD or ~/.pgpass";
        return false;
      }
      if (key == "dataset") {
        // Taken out of the parameters passed on, because libpq refuses a connection address with a
        // parameter it does not know. If dataset is given twice, the last one counts.
        dataSet = std::string(value);
        continue;
      }
      if (param.empty()) continue;
      rest += rest.empty() ? "?" : "&";
      rest += param;
    }
  }
  if (dataSet.empty()) {
    error = "the data set's address names no data set (add ?dataset=NAME)";
    return false;
  }
  if (!ValidDataSet(dataSet)) {
    error = "the data set name " + dataSet +
            " is not 1 to 48 letters, digits and _ starting with a letter";
    return false;
  }
  out.Conninfo = std::string(head) + rest;
  // Main and MAIN are the same data set: the folded name becomes the schema name and the input of
  // PgLockSpace.
  out.DataSet = Folded(dataSet);
  return true;
}

PGconn* PgConnect(const PgDataSetName& name, std::string& error) {
  PGconn* conn = PQconnectdb(name.Conninfo.c_str());
  if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
    // Copied before PQfinish, since the message belongs to the connection. libpq returns an object
    // even when connecting fails, and that has to be finished too. On success the caller owns the
    // connection.
    std::string m = conn == nullptr ? "out of memory" : PQerrorMessage(conn);
    for (char& c : m) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    while (!m.empty() && m.back() == ' ') m.pop_back();
    error = "cannot connect to the data set's server: " + m;
    PQfinish(conn);
    return nullptr;
  }
  PQsetNoticeProcessor(conn, DiscardNotice, nullptr);
  return conn;
}

// Turns the name into the first number of the advisory lock. All programs that write to a data set
// must compute the same number, or they would not exclude each other. Two names that happen to
// share one only wait for each other without need.
int32_t PgLockSpace(const std::string& dataSet) {
  uint32_t h = 2166136261u;
  for (unsigned char c : dataSet) {
    h ^= c;
    h *= 16777619u;
  }
  // Clears the top bit, so the value fits int32_t and is not negative: 2166136261 would become
  // 18652613.
  return static_cast<int32_t>(h & 0x7FFFFFFF);
}

Status PgDataSetDrop(const std::string& name) {
  PgDataSetName parsed;
  std::string error;
  if (!PgDataSetNameParse(name, parsed, error)) {
    NoteError(error.c_str());
    return kStatusBadName;
  }
  // Uses a connection of its own, so no backend needs to be open. CASCADE takes the tables along
  // with the schema.
  PGconn* conn = PgConnect(parsed, error);
  if (conn == nullptr) {
    NoteError(error.c_str());
    return kStatusIoError;
  }
  std::string sql = "DROP SCHEMA IF EXISTS \"" + parsed.DataSet + "\" CASCADE";
  Result r(PQexec(conn, sql.c_str()));
  // Read before PQfinish, because StatusOf may need the connection for its message. A data set
  // that does not exist gives kStatusOk.
  Status st = StatusOf(conn, r.get());
  PQfinish(conn);
  return st;
}

std::string PgLastError() { return LastError(); }

std::unique_ptr<StorageBackend> MakePgBackend() { return std::make_unique<PgBackend>(); }

}  // namespace host
