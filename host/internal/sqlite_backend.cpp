// The SQLite storage backend.
#include "host/internal/sqlite_backend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace host {
namespace {

constexpr const char* kFormat = "1";
constexpr int kDefaultBusyMs = 5000;

// Status of a SQLite result code.
Status StatusOf(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return kStatusOk;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kStatusBusy;
    case SQLITE_CONSTRAINT:
      return (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
                 ? kStatusDuplicateKey
                 : kStatusIoError;
    default:
      return kStatusIoError;
  }
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// SQL text of a per-file statement: the fixed template with "@T" replaced by the file's table
// name "f<id>" and "@K" by the key column "k<n>". Both come from numbers this backend
// assigned; no value of a record or a caller ever becomes part of SQL text.
std::string FileSql(const char* templ, int64_t file, int key = 0) {
  std::string out;
  for (const char* p = templ; *p; ++p) {
    if (p[0] == '@' && p[1] == 'T') {
      out += 'f';
      out += std::to_string(file);
      ++p;
    } else if (p[0] == '@' && p[1] == 'K') {
      out += 'k';
      out += std::to_string(key);
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// A prepared statement that is reset (and its bindings kept harmless) when the scope ends.
class Use {
 public:
  explicit Use(sqlite3_stmt* s) : s_(s) {}
  ~Use() {
    if (s_ != nullptr) sqlite3_reset(s_);
  }
  Use(const Use&) = delete;
  Use& operator=(const Use&) = delete;
  sqlite3_stmt* get() const { return s_; }

 private:
  sqlite3_stmt* s_;
};

enum KeyedOp { kOpInsert, kOpUpdate, kOpErase, kKeyedOps };
// The walk statements of one key: those a cursor starts with, in the order of Seek, then the
// two with which kAfter and kBefore start among duplicates of the key. The statements of the
// rows of one key (kWalkEqual, kWalkSameAfter, kWalkSameBefore) leave the key out.
enum WalkOp {
  kWalkEqual,       // kEqual: the rows of the key, then kWalkAbove
  kWalkAtLeast,
  kWalkFirst,
  kWalkLast,
  kWalkAbove,       // kAfter: the rows of higher keys
  kWalkBelow,       // kBefore: the rows of lower keys
  kWalkSameAfter,   // kAfter: the later rows of the same key, then kWalkAbove
  kWalkSameBefore,  // kBefore: the earlier rows of the same key, then kWalkBelow
  kWalkOps
};

bool WalkOfOneKey(int op) {
  return op == kWalkEqual || op == kWalkSameAfter || op == kWalkSameBefore;
}
enum RecOp { kRecAppend, kRecAppendAt, kRecGet, kRecPut, kRecPutAppend, kRecOps };

// The prepared statements of one file, made when first needed. A walk statement belongs to
// the cursor stepping it; the spare ones wait for the next cursor of their kind.
struct FileStatements {
  sqlite3_stmt* keyed[kKeyedOps] = {};
  std::vector<sqlite3_stmt*> spareWalks[kMaxKeys][kWalkOps];
  sqlite3_stmt* rec[kRecOps] = {};
  // A record file's next record number, known while the write transaction numbered
  // nextRecordTxn lasts (no other connection can append then).
  int64_t nextRecord = 0;
  uint64_t nextRecordTxn = 0;
};

// An open cursor: the walk statement it steps and the one to go on with when that one's rows
// end.
struct Cursor {
  bool inUse = false;
  bool done = false;  // no rows further
  int64_t file = 0;
  FileStatements* statements = nullptr;  // of file
  int key = 0;        // 1 based
  size_t recordLength = 0;
  int op = -1;        // the kind of stmt
  int thenOp = -1;    // the kind to go on with, -1 none
  bool some = false;  // rows were given
  bool someOrNone = false;  // kEqual: without a row of the key, no rows at all
  sqlite3_stmt* stmt = nullptr;
  std::string from;   // the key bound to the statements (they keep a pointer to it)
  int64_t fromRow = 0;
};

class SqliteBackend final : public StorageBackend {
 public:
  ~SqliteBackend() override { Close(); }

  Status Create(const std::string& dir) override;
  Status Open(const std::string& dir) override;
  void Close() override;
  void SetBusyWait(int milliseconds) override {
    busyMs_ = milliseconds < 0 ? 0 : milliseconds;
    if (db_ != nullptr) sqlite3_busy_timeout(db_, busyMs_);
  }

  Status SettingGet(std::string_view name, std::string& value) override {
    return GetText("SELECT value FROM host_settings WHERE name = ?1", name, value);
  }
  Status SettingSet(std::string_view name, std::string_view value) override {
    return PutText(
        "INSERT INTO host_settings(name, value) VALUES (?1, ?2) "
        "ON CONFLICT(name) DO UPDATE SET value = excluded.value",
        name, value);
  }
  Status DictionaryGet(std::string_view name, std::string& defText) override {
    return GetText("SELECT def FROM host_dictionary WHERE name = ?1", name, defText);
  }
  Status DictionaryPut(std::string_view name, std::string_view defText) override {
    return PutText(
        "INSERT INTO host_dictionary(name, def) VALUES (?1, ?2) "
        "ON CONFLICT(name) DO UPDATE SET name = excluded.name, def = excluded.def",
        name, defText);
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
  Status CursorOpen(int64_t file, const FileDef& def, int keyNumber, Seek how,
                    std::string_view key, int64_t rowId, CursorId& cursor) override;
  Status CursorStep(CursorId cursor, void* record, KeyedRow& row) override;
  void CursorClose(CursorId cursor) override;

  Status KeyIndex(int64_t file, const FileDef& def, int keyNumber, bool present) override;

  Status RecAppend(int64_t file, const FileDef& def, const void* record, int32_t& number) override;
  Status RecGet(int64_t file, const FileDef& def, int32_t number, void* record) override;
  Status RecPut(int64_t file, const FileDef& def, int32_t number, const void* record) override;

  Status Begin() override {
    Status st = Exec("BEGIN IMMEDIATE");
    writeTxn_ = st == kStatusOk ? ++txnSerial_ : 0;
    return st;
  }
  Status Commit() override {
    writeTxn_ = 0;
    return Exec("COMMIT");
  }
  Status Rollback() override;
  Status BeginRead() override { return Exec("BEGIN"); }
  void EndRead() override {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) Exec("COMMIT");
  }

  Status Backup(const std::string& path) override;
  Status Restore(const std::string& path) override;
  Status WrongLengths(int64_t file, const FileDef& def,
                      std::vector<WrongLengthRecord>& out) override;

 private:
  // The cached statement for fixed SQL text sql (a string literal).
  sqlite3_stmt* Fixed(const char* sql);
  // The statement in *slot, prepared from the SQL text makeSql() gives when it is not there
  // yet; null on failure.
  template <typename MakeSql>
  sqlite3_stmt* Prepared(sqlite3_stmt** slot, MakeSql&& makeSql) {
    if (*slot != nullptr) return *slot;
    return PrepareInto(slot, makeSql());
  }
  sqlite3_stmt* PrepareInto(sqlite3_stmt** slot, const std::string& sql);
  FileStatements& Statements(int64_t file) { return files_[file]; }
  // Sets c stepping a walk statement of kind op, spare or new, bound to its reference point.
  Status CursorStart(Cursor& c, int op);
  // Gives c's statement back to the spares of its file.
  void CursorRelease(Cursor& c);
  Cursor* CursorOf(CursorId id) {
    return id >= 1 && id <= cursors_.size() && cursors_[id - 1]->inUse ? cursors_[id - 1].get()
                                                                        : nullptr;
  }
  void ForgetFile(int64_t file);
  void ForgetAllFiles();
  Status Exec(const char* sql);
  Status GetText(const char* sql, std::string_view name, std::string& value);
  Status PutText(const char* sql, std::string_view name, std::string_view value);
  Status OpenConnection(const std::string& path, int flags);
  void ConnectionSettings();
  // Runs a multi-statement change atomically: inside the open transaction as a savepoint,
  // otherwise as a transaction of its own that takes the write lock first.
  Status AtomicBegin();
  Status AtomicEnd(Status st);

  sqlite3* db_ = nullptr;
  int busyMs_ = kDefaultBusyMs;
  std::unordered_map<const char*, sqlite3_stmt*> fixed_;
  std::unordered_map<int64_t, FileStatements> files_;
  // Cursor id n is cursors_[n - 1], each in a place of its own for the statements bound to it.
  std::vector<std::unique_ptr<Cursor>> cursors_;
  std::vector<CursorId> freeCursors_;
  bool atomicSavepoint_ = false;
  // The number of the write transaction Begin opened, 0 when none is open or when a part of it
  // was rolled back; txnSerial_ numbers them.
  uint64_t writeTxn_ = 0;
  uint64_t txnSerial_ = 0;
  // The write transaction the known next record numbers belong to, 0 when none.
  uint64_t KnownNumbersTxn() const {
    return writeTxn_ != 0 && sqlite3_get_autocommit(db_) == 0 ? writeTxn_ : 0;
  }
};

Status SqliteBackend::OpenConnection(const std::string& path, int flags) {
  Close();
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                           nullptr);
  if (rc != SQLITE_OK) {
    int why = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    Close();
    errno = why != 0 ? why : EIO;
    return rc == SQLITE_CANTOPEN_SYMLINK ? kStatusBadName : kStatusIoError;
  }
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, busyMs_);
  return kStatusOk;
}

void SqliteBackend::ConnectionSettings() {
  Exec("PRAGMA synchronous = NORMAL");
  Exec("PRAGMA cache_size = -32768");
  Exec("PRAGMA journal_size_limit = 67108864");
  Exec("PRAGMA temp_store = MEMORY");
}

Status SqliteBackend::Create(const std::string& dir) {
  std::string path = dir + "/data.db";
  if (IsRegularFile(path) || IsLink(path)) return kStatusFileExists;
  // The file is made here, not by SQLite, so that it gets the permissions the umask and the
  // directory give (group-writable under umask 002, for workstations of one group); the log
  // and shared-memory files SQLite adds take the permissions of data.db.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? kStatusFileExists : kStatusIoError;
  ::close(fd);
  Status st = OpenConnection(path, SQLITE_OPEN_READWRITE);
  if (st != kStatusOk) {
    ::unlink(path.c_str());
    return st;
  }
  static const char* const kSchema[] = {
      "PRAGMA journal_mode = WAL",
      "BEGIN IMMEDIATE",
      "CREATE TABLE host_meta(name TEXT PRIMARY KEY, value TEXT NOT NULL)",
      "CREATE TABLE host_settings(name TEXT PRIMARY KEY COLLATE NOCASE, value TEXT NOT NULL)",
      "CREATE TABLE host_dictionary(name TEXT PRIMARY KEY COLLATE NOCASE, def TEXT NOT NULL)",
      "CREATE TABLE host_files(id INTEGER PRIMARY KEY AUTOINCREMENT, "
      "name TEXT NOT NULL UNIQUE COLLATE NOCASE, def TEXT NOT NULL)",
  };
  for (const char* sql : kSchema) {
    st = Exec(sql);
    if (st != kStatusOk) break;
  }
  if (st == kStatusOk)
    st = PutText("INSERT INTO host_meta(name, value) VALUES (?1, ?2)", "format", kFormat);
  if (st == kStatusOk) st = Exec("COMMIT");
  if (st != kStatusOk) {
    Close();
    ::unlink(path.c_str());
    ::unlink((path + "-wal").c_str());
    ::unlink((path + "-shm").c_str());
    return st;
  }
  ConnectionSettings();
  return kStatusOk;
}

Status SqliteBackend::Open(const std::string& dir) {
  std::string path = dir + "/data.db";
  if (IsLink(path)) return kStatusBadName;
  if (!IsRegularFile(path)) return kStatusNoFile;
  // A data.db this user may not write is refused before SQLite opens it for reading only and
  // leaves log files behind that others could not use.
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS))
    return kStatusReadOnly;
  Status st = OpenConnection(path, SQLITE_OPEN_READWRITE);
  if (st != kStatusOk) return st;
  // Look before changing anything: a database that is not a data set stays as it was.
  std::string format;
  st = GetText("SELECT value FROM host_meta WHERE name = ?1", "format", format);
  if (st == kStatusOk && format != kFormat) st = kStatusNotDataSet;
  if (st == kStatusOk && sqlite3_db_readonly(db_, "main") == 1) st = kStatusReadOnly;
  if (st == kStatusOk) {
    ConnectionSettings();
    return kStatusOk;
  }
  // Only a file that is not a database, or a database without our format marker, is "not a
  // data set"; a file that could not be read or its log not made (no permission, no space)
  // is reported as such, with the system's reason in errno.
  int rc = sqlite3_extended_errcode(db_);
  int why = sqlite3_system_errno(db_);
  if (st == kStatusNotFound || (st == kStatusIoError && ((rc & 0xFF) == SQLITE_NOTADB ||
                                                          (rc & 0xFF) == SQLITE_ERROR)))
    st = kStatusNotDataSet;
  // Read-only here means the log files could not be made or written (the directory).
  if (why == 0 && (rc & 0xFF) == SQLITE_READONLY) why = EACCES;
  Close();
  errno = why != 0 ? why : EIO;
  return st;
}

void SqliteBackend::Close() {
  ForgetAllFiles();
  cursors_.clear();
  freeCursors_.clear();
  for (auto& [sql, stmt] : fixed_) sqlite3_finalize(stmt);
  fixed_.clear();
  if (db_ != nullptr) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

sqlite3_stmt* SqliteBackend::Fixed(const char* sql) {
  auto it = fixed_.find(sql);
  if (it != fixed_.end()) return it->second;
  sqlite3_stmt* s = nullptr;
  if (db_ == nullptr ||
      sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return nullptr;
  }
  fixed_.emplace(sql, s);
  return s;
}

sqlite3_stmt* SqliteBackend::PrepareInto(sqlite3_stmt** slot, const std::string& sql) {
  if (db_ == nullptr || sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                                           SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
    sqlite3_finalize(*slot);
    *slot = nullptr;
  }
  return *slot;
}

void SqliteBackend::ForgetFile(int64_t file) {
  auto it = files_.find(file);
  if (it == files_.end()) return;
  FileStatements& f = it->second;
  for (auto* s : f.keyed) sqlite3_finalize(s);
  for (auto& k : f.spareWalks) {
    for (auto& spares : k) {
      for (auto* s : spares) sqlite3_finalize(s);
    }
  }
  for (auto* s : f.rec) sqlite3_finalize(s);
  files_.erase(it);
  // A cursor still open on the file gives nothing more.
  for (auto& c : cursors_) {
    if (c->inUse && c->file == file && c->stmt != nullptr) {
      sqlite3_finalize(c->stmt);
      c->stmt = nullptr;
      c->done = true;
    }
  }
}

void SqliteBackend::ForgetAllFiles() {
  while (!files_.empty()) ForgetFile(files_.begin()->first);
}

Status SqliteBackend::Exec(const char* sql) {
  if (db_ == nullptr) return kStatusNotOpen;
  sqlite3_stmt* s = Fixed(sql);
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
  }
  return StatusOf(rc);
}

Status SqliteBackend::GetText(const char* sql, std::string_view name, std::string& value) {
  value.clear();
  if (db_ == nullptr) return kStatusNotOpen;
  sqlite3_stmt* s = Fixed(sql);
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    value.assign(p == nullptr ? "" : p, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
    return kStatusOk;
  }
  return rc == SQLITE_DONE ? Status{kStatusNotFound} : StatusOf(rc);
}

Status SqliteBackend::PutText(const char* sql, std::string_view name, std::string_view value) {
  if (db_ == nullptr) return kStatusNotOpen;
  sqlite3_stmt* s = Fixed(sql);
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  sqlite3_bind_text(s, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  return StatusOf(sqlite3_step(s));
}

Status SqliteBackend::AtomicBegin() {
  atomicSavepoint_ = sqlite3_get_autocommit(db_) == 0;
  return Exec(atomicSavepoint_ ? "SAVEPOINT host_change" : "BEGIN IMMEDIATE");
}

Status SqliteBackend::AtomicEnd(Status st) {
  if (atomicSavepoint_) {
    if (st != kStatusOk) {
      Exec("ROLLBACK TO host_change");
      writeTxn_ = 0;
    }
    Exec("RELEASE host_change");
    return st;
  }
  if (st == kStatusOk) st = Exec("COMMIT");
  if (st != kStatusOk && sqlite3_get_autocommit(db_) == 0) Exec("ROLLBACK");
  return st;
}

Status SqliteBackend::FileFind(std::string_view name, int64_t& id, std::string& defText) {
  id = 0;
  defText.clear();
  if (db_ == nullptr) return kStatusNotOpen;
  sqlite3_stmt* s = Fixed("SELECT id, def FROM host_files WHERE name = ?1");
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_text(s, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? Status{kStatusNotFound} : StatusOf(rc);
  id = sqlite3_column_int64(s, 0);
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  defText.assign(p == nullptr ? "" : p, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  return kStatusOk;
}

Status SqliteBackend::FileNames(std::vector<std::string>& names) {
  names.clear();
  if (db_ == nullptr) return kStatusNotOpen;
  sqlite3_stmt* s = Fixed("SELECT name FROM host_files ORDER BY name COLLATE NOCASE");
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    names.emplace_back(p == nullptr ? "" : p);
  }
  if (rc != SQLITE_DONE) names.clear();
  return StatusOf(rc);
}

// SQL that makes the index of key k (1 based) of keyed file id, unless it is there.
std::string IndexSql(int64_t id, const FileDef& def, size_t k) {
  const char* index = def.Keys[k - 1].Unique ? "CREATE UNIQUE INDEX IF NOT EXISTS @T_@K ON @T(@K)"
                                             : "CREATE INDEX IF NOT EXISTS @T_@K ON @T(@K)";
  return FileSql(index, id, static_cast<int>(k));
}

Status SqliteBackend::FileCreate(const FileDef& def, std::string_view defText, int64_t& id) {
  id = 0;
  if (db_ == nullptr) return kStatusNotOpen;
  Status st = AtomicBegin();
  if (st != kStatusOk) return st;
  {
    sqlite3_stmt* s = Fixed("INSERT INTO host_files(name, def) VALUES (?1, ?2)");
    if (s == nullptr) return AtomicEnd(StatusOf(sqlite3_errcode(db_)));
    Use u(s);
    sqlite3_bind_text(s, 1, def.Name.data(), static_cast<int>(def.Name.size()), SQLITE_STATIC);
    sqlite3_bind_text(s, 2, defText.data(), static_cast<int>(defText.size()), SQLITE_STATIC);
    st = StatusOf(sqlite3_step(s));
    if (st == kStatusDuplicateKey) st = kStatusFileExists;
    if (st == kStatusOk) id = sqlite3_last_insert_rowid(db_);
  }
  std::vector<std::string> ddl;
  if (def.Kind == kFileRecord) {
    ddl.push_back(FileSql("CREATE TABLE @T(n INTEGER PRIMARY KEY, rec BLOB NOT NULL)", id));
  } else {
    std::string create = "CREATE TABLE @T(id INTEGER PRIMARY KEY AUTOINCREMENT, rec BLOB NOT NULL";
    for (size_t k = 1; k <= def.Keys.size(); ++k) {
      create += FileSql(", @K BLOB NOT NULL", id, static_cast<int>(k));
    }
    ddl.push_back(FileSql((create + ")").c_str(), id));
    for (size_t k = 1; k <= def.Keys.size(); ++k) ddl.push_back(IndexSql(id, def, k));
  }
  for (size_t i = 0; st == kStatusOk && i < ddl.size(); ++i) {
    st = StatusOf(sqlite3_exec(db_, ddl[i].c_str(), nullptr, nullptr, nullptr));
  }
  st = AtomicEnd(st);
  if (st != kStatusOk) id = 0;
  return st;
}

Status SqliteBackend::KeyIndex(int64_t file, const FileDef& def, int keyNumber, bool present) {
  if (db_ == nullptr) return kStatusNotOpen;
  if (keyNumber < 1 || keyNumber > static_cast<int>(def.Keys.size())) return kStatusBadArgument;
  std::string sql = present ? IndexSql(file, def, static_cast<size_t>(keyNumber))
                            : FileSql("DROP INDEX IF EXISTS @T_@K", file, keyNumber);
  return StatusOf(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr));
}

Status SqliteBackend::FileDrop(int64_t id, const FileDef& /*def*/) {
  if (db_ == nullptr) return kStatusNotOpen;
  ForgetFile(id);
  Status st = AtomicBegin();
  if (st != kStatusOk) return st;
  {
    sqlite3_stmt* s = Fixed("DELETE FROM host_files WHERE id = ?1");
    if (s == nullptr) return AtomicEnd(StatusOf(sqlite3_errcode(db_)));
    Use u(s);
    sqlite3_bind_int64(s, 1, id);
    st = StatusOf(sqlite3_step(s));
  }
  if (st == kStatusOk) {
    std::string drop = FileSql("DROP TABLE IF EXISTS @T", id);
    st = StatusOf(sqlite3_exec(db_, drop.c_str(), nullptr, nullptr, nullptr));
  }
  return AtomicEnd(st);
}

Status SqliteBackend::Rollback() {
  if (db_ == nullptr) return kStatusNotOpen;
  // Files made or dropped inside the transaction are undone with it: prepare afresh.
  ForgetAllFiles();
  writeTxn_ = 0;
  if (sqlite3_get_autocommit(db_) != 0) return kStatusOk;  // SQLite already rolled back
  return Exec("ROLLBACK");
}

void BindKeys(sqlite3_stmt* s, int first, const FileDef& def, const std::string* keys) {
  for (size_t k = 0; k < def.Keys.size(); ++k) {
    sqlite3_bind_blob(s, first + static_cast<int>(k), keys[k].data(),
                      static_cast<int>(keys[k].size()), SQLITE_STATIC);
  }
}

// SQL of the insert and update of a keyed file with keyCount keys.
std::string InsertSql(int64_t file, size_t keyCount) {
  std::string cols = "INSERT INTO @T(rec";
  std::string vals = ") VALUES (?1";
  for (size_t k = 1; k <= keyCount; ++k) {
    cols += FileSql(", @K", file, static_cast<int>(k));
    vals += ", ?" + std::to_string(k + 1);
  }
  return FileSql((cols + vals + ")").c_str(), file);
}

std::string UpdateSql(int64_t file, size_t keyCount) {
  std::string sql = "UPDATE @T SET rec = ?2";
  for (size_t k = 1; k <= keyCount; ++k) {
    sql += FileSql(", @K = ?", file, static_cast<int>(k)) + std::to_string(k + 2);
  }
  return FileSql((sql + " WHERE id = ?1").c_str(), file);
}

Status SqliteBackend::KeyedInsert(int64_t file, const FileDef& def, const void* record,
                                  const std::string* keys, int64_t& rowId) {
  rowId = 0;
  if (db_ == nullptr) return kStatusNotOpen;
  FileStatements& f = Statements(file);
  sqlite3_stmt* s = Prepared(&f.keyed[kOpInsert], [&] { return InsertSql(file, def.Keys.size()); });
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_blob(s, 1, record, def.RecordLength, SQLITE_STATIC);
  BindKeys(s, 2, def, keys);
  Status st = StatusOf(sqlite3_step(s));
  if (st == kStatusOk) rowId = sqlite3_last_insert_rowid(db_);
  return st;
}

Status SqliteBackend::KeyedUpdate(int64_t file, const FileDef& def, int64_t rowId,
                                  const void* record, const std::string* keys) {
  if (db_ == nullptr) return kStatusNotOpen;
  FileStatements& f = Statements(file);
  sqlite3_stmt* s = Prepared(&f.keyed[kOpUpdate], [&] { return UpdateSql(file, def.Keys.size()); });
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_int64(s, 1, rowId);
  sqlite3_bind_blob(s, 2, record, def.RecordLength, SQLITE_STATIC);
  BindKeys(s, 3, def, keys);
  Status st = StatusOf(sqlite3_step(s));
  if (st == kStatusOk && sqlite3_changes(db_) == 0) st = kStatusRecordGone;
  return st;
}

Status SqliteBackend::KeyedErase(int64_t file, const FileDef& /*def*/, int64_t rowId) {
  if (db_ == nullptr) return kStatusNotOpen;
  FileStatements& f = Statements(file);
  sqlite3_stmt* s =
      Prepared(&f.keyed[kOpErase], [&] { return FileSql("DELETE FROM @T WHERE id = ?1", file); });
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_int64(s, 1, rowId);
  Status st = StatusOf(sqlite3_step(s));
  if (st == kStatusOk && sqlite3_changes(db_) == 0) st = kStatusRecordGone;
  return st;
}

void CopyRecord(sqlite3_stmt* s, int col, void* record, size_t length) {
  const void* p = sqlite3_column_blob(s, col);
  size_t n = static_cast<size_t>(sqlite3_column_bytes(s, col));
  if (n > length) n = length;
  if (n > 0) std::memcpy(record, p, n);
  if (n < length) std::memset(static_cast<uint8_t*>(record) + n, 0, length - n);
}

// SQL of the walk statements of one key, in the order of WalkOp. SQLite's indexes end with
// the row id, but a row-value range over (key, id) seeks on the key only; so the later rows of
// the same key are found by a statement of their own.
const char* const kWalkSql[kWalkOps] = {
    "SELECT id, rec FROM @T WHERE @K = ?1 ORDER BY @K, id",
    "SELECT id, rec, @K FROM @T WHERE @K >= ?1 ORDER BY @K, id",
    "SELECT id, rec, @K FROM @T ORDER BY @K, id",
    "SELECT id, rec, @K FROM @T ORDER BY @K DESC, id DESC",
    "SELECT id, rec, @K FROM @T WHERE @K > ?1 ORDER BY @K, id",
    "SELECT id, rec, @K FROM @T WHERE @K < ?1 ORDER BY @K DESC, id DESC",
    "SELECT id, rec FROM @T WHERE @K = ?1 AND id > ?2 ORDER BY @K, id",
    "SELECT id, rec FROM @T WHERE @K = ?1 AND id < ?2 ORDER BY @K DESC, id DESC",
};

void CopyKey(sqlite3_stmt* s, int col, std::string& key) {
  const void* k = sqlite3_column_blob(s, col);
  if (k == nullptr) {
    key.clear();
  } else {
    key.assign(static_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(s, col)));
  }
}

Status SqliteBackend::CursorStart(Cursor& c, int op) {
  std::vector<sqlite3_stmt*>& spares = c.statements->spareWalks[c.key - 1][op];
  sqlite3_stmt* s = nullptr;
  if (!spares.empty()) {
    s = spares.back();
    spares.pop_back();
  } else if (PrepareInto(&s, FileSql(kWalkSql[op], c.file, c.key)) == nullptr) {
    return StatusOf(sqlite3_errcode(db_));
  }
  c.op = op;
  c.stmt = s;
  if (op != kWalkFirst && op != kWalkLast) {
    sqlite3_bind_blob(s, 1, c.from.data(), static_cast<int>(c.from.size()), SQLITE_STATIC);
  }
  if (op == kWalkSameAfter || op == kWalkSameBefore) sqlite3_bind_int64(s, 2, c.fromRow);
  return kStatusOk;
}

void SqliteBackend::CursorRelease(Cursor& c) {
  if (c.stmt == nullptr) return;
  sqlite3_reset(c.stmt);
  c.statements->spareWalks[c.key - 1][c.op].push_back(c.stmt);
  c.stmt = nullptr;
}

Status SqliteBackend::CursorOpen(int64_t file, const FileDef& def, int keyNumber, Seek how,
                                 std::string_view key, int64_t rowId, CursorId& cursor) {
  cursor = 0;
  if (db_ == nullptr) return kStatusNotOpen;
  if (keyNumber < 1 || keyNumber > static_cast<int>(def.Keys.size())) return kStatusBadArgument;
  // A unique key's other rows are all above or below (key, rowId) (a row of the same key added
  // after the reference row was deleted counts as the same place).
  bool unique = def.Keys[keyNumber - 1].Unique;
  int op = kWalkAtLeast, thenOp = -1;
  switch (how) {
    case Seek::kEqual:
      op = kWalkEqual;
      thenOp = kWalkAbove;
      break;
    case Seek::kAtLeast: op = kWalkAtLeast; break;
    case Seek::kFirst: op = kWalkFirst; break;
    case Seek::kLast: op = kWalkLast; break;
    case Seek::kAfter:
      op = unique ? kWalkAbove : kWalkSameAfter;
      thenOp = unique ? -1 : kWalkAbove;
      break;
    case Seek::kBefore:
      op = unique ? kWalkBelow : kWalkSameBefore;
      thenOp = unique ? -1 : kWalkBelow;
      break;
  }
  CursorId id = 0;
  if (!freeCursors_.empty()) {
    id = freeCursors_.back();
    freeCursors_.pop_back();
  } else {
    cursors_.push_back(std::make_unique<Cursor>());
    id = static_cast<CursorId>(cursors_.size());
  }
  Cursor& c = *cursors_[id - 1];
  c.inUse = true;
  c.done = false;
  c.file = file;
  c.statements = &Statements(file);
  c.key = keyNumber;
  c.recordLength = def.RecordLength;
  c.thenOp = thenOp;
  c.some = false;
  c.someOrNone = how == Seek::kEqual;
  c.from.assign(key.data(), key.size());
  c.fromRow = rowId;
  Status st = CursorStart(c, op);
  if (st != kStatusOk) {
    CursorClose(id);
    return st;
  }
  cursor = id;
  return kStatusOk;
}

Status SqliteBackend::CursorStep(CursorId cursor, void* record, KeyedRow& row) {
  Cursor* c = CursorOf(cursor);
  if (c == nullptr) return kStatusBadArgument;
  while (!c->done) {
    int rc = sqlite3_step(c->stmt);
    if (rc == SQLITE_ROW) {
      row.RowId = sqlite3_column_int64(c->stmt, 0);
      CopyRecord(c->stmt, 1, record, c->recordLength);
      if (WalkOfOneKey(c->op)) {
        row.Key.assign(c->from);
      } else {
        CopyKey(c->stmt, 2, row.Key);
      }
      c->some = true;
      return kStatusOk;
    }
    CursorRelease(*c);
    if (rc != SQLITE_DONE || c->thenOp < 0 || (c->someOrNone && !c->some)) {
      c->done = true;
      if (rc != SQLITE_DONE) return StatusOf(rc);
      break;
    }
    Status st = CursorStart(*c, c->thenOp);
    c->thenOp = -1;
    if (st != kStatusOk) {
      c->done = true;
      return st;
    }
  }
  return kStatusNotFound;
}

void SqliteBackend::CursorClose(CursorId cursor) {
  Cursor* c = CursorOf(cursor);
  if (c == nullptr) return;
  CursorRelease(*c);
  c->inUse = false;
  freeCursors_.push_back(cursor);
}

Status SqliteBackend::RecAppend(int64_t file, const FileDef& def, const void* record,
                                int32_t& number) {
  number = -1;
  if (db_ == nullptr) return kStatusNotOpen;
  FileStatements& f = Statements(file);
  const uint64_t txn = KnownNumbersTxn();
  if (txn != 0 && f.nextRecordTxn == txn && f.nextRecord <= INT32_MAX) {
    // The number is known: a plain insert, without looking for the file's end.
    sqlite3_stmt* s = Prepared(&f.rec[kRecAppendAt], [&] {
      return FileSql("INSERT INTO @T(n, rec) VALUES (?1, ?2)", file);
    });
    if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
    Use u(s);
    sqlite3_bind_int64(s, 1, f.nextRecord);
    sqlite3_bind_blob(s, 2, record, def.RecordLength, SQLITE_STATIC);
    Status st = StatusOf(sqlite3_step(s));
    if (st == kStatusOk) {
      number = static_cast<int32_t>(f.nextRecord++);
      return kStatusOk;
    }
    f.nextRecordTxn = 0;
    if (st != kStatusDuplicateKey) return st;
    // Not the end after all: find it below.
  }
  sqlite3_stmt* s = Prepared(&f.rec[kRecAppend], [&] {
    return FileSql("INSERT INTO @T(n, rec) VALUES ((SELECT coalesce(max(n), -1) + 1 FROM @T), ?1)",
                   file);
  });
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_blob(s, 1, record, def.RecordLength, SQLITE_STATIC);
  Status st = StatusOf(sqlite3_step(s));
  if (st != kStatusOk) return st;
  int64_t n = sqlite3_last_insert_rowid(db_);
  if (n > INT32_MAX) return kStatusIoError;
  number = static_cast<int32_t>(n);
  f.nextRecord = n + 1;
  f.nextRecordTxn = txn;
  return kStatusOk;
}

Status SqliteBackend::RecGet(int64_t file, const FileDef& def, int32_t number, void* record) {
  if (db_ == nullptr) return kStatusNotOpen;
  FileStatements& f = Statements(file);
  sqlite3_stmt* s =
      Prepared(&f.rec[kRecGet], [&] { return FileSql("SELECT rec FROM @T WHERE n = ?1", file); });
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_int64(s, 1, number);
  int rc = sqlite3_step(s);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? Status{kStatusNotFound} : StatusOf(rc);
  CopyRecord(s, 0, record, def.RecordLength);
  return kStatusOk;
}

Status SqliteBackend::RecPut(int64_t file, const FileDef& def, int32_t number, const void* record) {
  if (db_ == nullptr) return kStatusNotOpen;
  FileStatements& f = Statements(file);
  {
    sqlite3_stmt* s = Prepared(
        &f.rec[kRecPut], [&] { return FileSql("UPDATE @T SET rec = ?2 WHERE n = ?1", file); });
    if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
    Use u(s);
    sqlite3_bind_int64(s, 1, number);
    sqlite3_bind_blob(s, 2, record, def.RecordLength, SQLITE_STATIC);
    Status st = StatusOf(sqlite3_step(s));
    if (st != kStatusOk || sqlite3_changes(db_) > 0) return st;
  }
  sqlite3_stmt* s = Prepared(&f.rec[kRecPutAppend], [&] {
    return FileSql(
        "INSERT INTO @T(n, rec) SELECT ?1, ?2 "
        "WHERE ?1 = (SELECT coalesce(max(n), -1) + 1 FROM @T)",
        file);
  });
  if (s == nullptr) return StatusOf(sqlite3_errcode(db_));
  Use u(s);
  sqlite3_bind_int64(s, 1, number);
  sqlite3_bind_blob(s, 2, record, def.RecordLength, SQLITE_STATIC);
  Status st = StatusOf(sqlite3_step(s));
  if (st == kStatusOk && sqlite3_changes(db_) == 0) st = kStatusNotFound;
  if (st == kStatusOk && f.nextRecordTxn != 0 && f.nextRecordTxn == KnownNumbersTxn()) {
    f.nextRecord = int64_t{number} + 1;
  }
  return st;
}

// Copies every page of database src into dst in one step, so that the copy is of one moment
// of src. Returns the SQLite result code (SQLITE_DONE when done).
int CopyDatabase(sqlite3* dst, sqlite3* src) {
  sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
  if (b == nullptr) return sqlite3_errcode(dst);
  int rc = sqlite3_backup_step(b, -1);
  int end = sqlite3_backup_finish(b);
  return rc == SQLITE_DONE && end != SQLITE_OK ? end : rc;
}

void RemoveDatabaseFiles(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((path + suffix).c_str());
}

Status SqliteBackend::Backup(const std::string& path) {
  if (db_ == nullptr) return kStatusNotOpen;
  if (sqlite3_get_autocommit(db_) == 0) return kStatusTransaction;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0) return kStatusFileExists;
  sqlite3* copy = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &copy,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(copy);
    RemoveDatabaseFiles(path);
    return kStatusNoFile;
  }
  sqlite3_busy_timeout(copy, busyMs_);
  rc = CopyDatabase(copy, db_);
  // The copy stands alone: a rollback journal, no log beside it.
  if (rc == SQLITE_DONE)
    rc = sqlite3_exec(copy, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
  if (sqlite3_close_v2(copy) != SQLITE_OK && rc == SQLITE_OK) rc = SQLITE_IOERR;
  if (rc == SQLITE_OK) return kStatusOk;
  RemoveDatabaseFiles(path);
  Status failed = StatusOf(rc);
  return failed == kStatusOk ? Status{kStatusIoError} : failed;
}

Status SqliteBackend::Restore(const std::string& path) {
  if (db_ == nullptr) return kStatusNotOpen;
  if (sqlite3_get_autocommit(db_) == 0) return kStatusTransaction;
  if (!IsRegularFile(path)) return kStatusNoFile;
  sqlite3* copy = nullptr;
  int rc =
      sqlite3_open_v2(path.c_str(), &copy, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) rc = CopyDatabase(db_, copy);
  sqlite3_close_v2(copy);
  // The statements of the old contents go: a file id may now name another file.
  ForgetAllFiles();
  if (rc == SQLITE_CANTOPEN) return kStatusNoFile;
  if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT) return kStatusNotDataSet;
  if (rc != SQLITE_DONE) {
    Status failed = StatusOf(rc);
    return failed == kStatusOk ? Status{kStatusIoError} : failed;
  }
  std::string verdict;
  {
    sqlite3_stmt* s = Fixed("PRAGMA integrity_check(1)");
    if (s == nullptr) return kStatusNotDataSet;
    Use u(s);
    if (sqlite3_step(s) == SQLITE_ROW) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
      verdict = p == nullptr ? "" : p;
    }
  }
  if (verdict != "ok") return kStatusNotDataSet;
  std::string format;
  Status st = GetText("SELECT value FROM host_meta WHERE name = ?1", "format", format);
  if (st == kStatusBusy) return st;
  return st == kStatusOk && format == kFormat ? kStatusOk : kStatusNotDataSet;
}

Status SqliteBackend::WrongLengths(int64_t file, const FileDef& def,
                                   std::vector<WrongLengthRecord>& out) {
  out.clear();
  if (db_ == nullptr) return kStatusNotOpen;
  const char* templ =
      def.Kind == kFileRecord
          ? "SELECT n, length(CAST(rec AS BLOB)), rec FROM @T "
            "WHERE length(CAST(rec AS BLOB)) <> ?1 ORDER BY n"
          : "SELECT (SELECT count(*) FROM @T b "
            "WHERE b.@K < a.@K OR (b.@K = a.@K AND b.id < a.id)), "
            "length(CAST(a.rec AS BLOB)), a.rec FROM @T a "
            "WHERE length(CAST(a.rec AS BLOB)) <> ?1 ORDER BY a.@K, a.id";
  std::string sql = FileSql(templ, file, 1);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) !=
      SQLITE_OK) {
    sqlite3_finalize(s);
    return StatusOf(sqlite3_errcode(db_));
  }
  sqlite3_bind_int(s, 1, def.RecordLength);
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    WrongLengthRecord r;
    r.Place = sqlite3_column_int64(s, 0);
    r.Length = sqlite3_column_int(s, 1);
    r.Record.resize(def.RecordLength);
    CopyRecord(s, 2, r.Record.data(), def.RecordLength);
    out.push_back(std::move(r));
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) out.clear();
  return rc == SQLITE_DONE ? Status{kStatusOk} : StatusOf(rc);
}

}  // namespace

std::unique_ptr<StorageBackend> MakeSqliteBackend() { return std::make_unique<SqliteBackend>(); }

}  // namespace host
