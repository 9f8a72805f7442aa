// The storage backend: the one interface between the host's file services and a database.
//
// The file services (host/storage.cpp) own names, handles, positions, key encoding and the
// rules of the read modes; a backend only stores and finds rows. A data set's files live in
// one database so that a transaction spans them all. A backend keeps:
//   - the data dictionary (file name -> definition text) and the host settings;
//   - the catalogue of existing files (file name -> file id and definition text);
//   - per keyed file, rows of (row id, record bytes, one encoded key per key) ordered per key
//     by (key, row id); row ids grow and are never reused within a file;
//   - per record file, rows of (record number, record bytes), numbered from 0 without gaps.
// Names are matched without regard to case. Every value reaches the database as a bound
// parameter; the backend builds the names of its tables only from file ids it assigned.
//
// Every call returns a status of host/status.h: 0, kStatusNotFound where said, kStatusBusy when
// the database stayed locked beyond the busy wait, kStatusIoError for any other database
// failure. Calls never throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/filedef.h"
#include "host/status.h"
#include "host/storage.h"

namespace host {

// Where a cursor (CursorOpen) starts in the order of one key, by (key, row id), and which way
// it goes.
enum class Seek : uint8_t {
  kEqual,    // up, from the first row whose key equals key; no rows when none has that key
  kAtLeast,  // up, from the first row whose key is >= key
  kFirst,    // up, from the first row
  kLast,     // down, from the last row
  kAfter,    // up, from the first row after (key, rowId)
  kBefore,   // down, from the last row before (key, rowId)
};

// A row given by a cursor.
struct KeyedRow {
  int64_t RowId = 0;
  std::string Key;     // the row's encoded key of the cursor's key
};

// A cursor of the backend; 0 is none.
using CursorId = uint32_t;

class StorageBackend {
 public:
  virtual ~StorageBackend() = default;

  // ---- The data set: dir is the data set directory. ----
  // Creates a new database in dir (refusing an existing one: kStatusFileExists) and opens it.
  virtual Status Create(const std::string& dir) = 0;
  // Opens the existing database in dir. kStatusNoFile when there is none, kStatusNotDataSet
  // when it is not one of this system.
  virtual Status Open(const std::string& dir) = 0;
  virtual void Close() = 0;
  virtual void SetBusyWait(int milliseconds) = 0;

  // ---- Settings and dictionary; kStatusNotFound when there is no such entry. ----
  virtual Status SettingGet(std::string_view name, std::string& value) = 0;
  virtual Status SettingSet(std::string_view name, std::string_view value) = 0;
  virtual Status DictionaryGet(std::string_view name, std::string& defText) = 0;
  virtual Status DictionaryPut(std::string_view name, std::string_view defText) = 0;

  // ---- Catalogue of existing files. ----
  // id and defText of the existing file called name; kStatusNotFound when there is none.
  virtual Status FileFind(std::string_view name, int64_t& id, std::string& defText) = 0;
  // Names of the existing files in order of name.
  virtual Status FileNames(std::vector<std::string>& names) = 0;
  // Creates the empty file of def (kind, record length, keys), recorded under def.Name with
  // defText; id := its file id.
  virtual Status FileCreate(const FileDef& def, std::string_view defText, int64_t& id) = 0;
  // Removes file id (of definition def) and its rows.
  virtual Status FileDrop(int64_t id, const FileDef& def) = 0;

  // ---- Keyed files: keys[k] is the encoded key number k + 1, one per key of the file. ----
  // Adds a row; rowId := its row id. kStatusDuplicateKey (nothing added) when a unique key
  // would have a second row.
  virtual Status KeyedInsert(int64_t file, const FileDef& def, const void* record,
                             const std::string* keys, int64_t& rowId) = 0;
  // Rewrites row rowId. kStatusRecordGone when there is no such row; kStatusDuplicateKey
  // (nothing changed).
  virtual Status KeyedUpdate(int64_t file, const FileDef& def, int64_t rowId, const void* record,
                             const std::string* keys) = 0;
  // Removes row rowId. kStatusRecordGone when there is no such row.
  virtual Status KeyedErase(int64_t file, const FileDef& def, int64_t rowId) = 0;

  // ---- Cursors: a walk through the rows of one key of a keyed file, one row a step. A
  // backend may fetch the rows of a cursor in batches. A cursor gives the rows as the database
  // is within the read snapshot or transaction it was opened in; the caller steps it only
  // there, and closes every cursor before any call that writes, Begin, Commit, Rollback,
  // BeginRead, EndRead and Close (the rows it would give may have changed). Outside a read
  // snapshot and a transaction an open cursor may hold a read of the database of its own. ----
  // Opens a cursor over the rows of key keyNumber (1 based) in the order (key, row id), from
  // where how says; key and rowId are the reference point where how needs them. cursor := the
  // new cursor, 0 on failure.
  virtual Status CursorOpen(int64_t file, const FileDef& def, int keyNumber, Seek how,
                            std::string_view key, int64_t rowId, CursorId& cursor) = 0;
  // The cursor's next row: copies its record into record (the file's record length of bytes)
  // and fills row. kStatusNotFound when there is none further, then at every step after.
  virtual Status CursorStep(CursorId cursor, void* record, KeyedRow& row) = 0;
  // Ends the cursor; cursor 0 and one already closed are ignored.
  virtual void CursorClose(CursorId cursor) = 0;

  // ---- Bulk loads: the order of key keyNumber (1 based) of a keyed file. With present false,
  // removes it: rows added or changed meanwhile are not placed in it, seeks by the key still
  // find the right rows (by a scan of the whole file) and a unique key is not enforced. With
  // present true, builds it from the rows unless it is there; kStatusDuplicateKey (nothing
  // built) when the key is unique and has a value in two rows. ----
  virtual Status KeyIndex(int64_t file, const FileDef& def, int keyNumber, bool present) = 0;

  // ---- Record files. ----
  // Appends record; number := its record number (the count of records before it).
  virtual Status RecAppend(int64_t file, const FileDef& def, const void* record,
                           int32_t& number) = 0;
  // Reads record number; kStatusNotFound when there is none.
  virtual Status RecGet(int64_t file, const FileDef& def, int32_t number, void* record) = 0;
  // Rewrites record number, or appends it when number is the record count; kStatusNotFound
  // for a number beyond that.
  virtual Status RecPut(int64_t file, const FileDef& def, int32_t number, const void* record) = 0;

  // ---- Transactions: Begin takes the write lock (waiting up to the busy wait). ----
  virtual Status Begin() = 0;
  virtual Status Commit() = 0;   // on failure the transaction is still open
  virtual Status Rollback() = 0;

  // ---- Read snapshots: the reads between BeginRead and EndRead see the database as it was
  // at the first of them, and cost less than reads that each take their own snapshot. Only
  // outside a transaction; no write may come before EndRead. ----
  virtual Status BeginRead() = 0;
  virtual void EndRead() = 0;

  // ---- Copies, only outside a transaction and a read snapshot. Backup writes the whole
  // database, as one moment sees it, to the new file at path as a database of its own
  // (kStatusFileExists when path exists, kStatusNoFile when it cannot be made; on failure
  // nothing is left there). Restore replaces the whole open database with the one at path and
  // checks it (kStatusNoFile when path cannot be read; kStatusNotDataSet when it is not a
  // database, fails the database's integrity check or is not a data set of this system). ----
  virtual Status Backup(const std::string& path) = 0;
  virtual Status Restore(const std::string& path) = 0;

  // ---- Damage: out := the rows of file whose record is not def.RecordLength bytes long, in
  // order of record number (a record file) or of key 1 (a keyed file), as WrongLengthRecord
  // describes them. ----
  virtual Status WrongLengths(int64_t file, const FileDef& def,
                              std::vector<WrongLengthRecord>& out) = 0;
};

// The SQLite backend, the default.
std::unique_ptr<StorageBackend> MakeSqliteBackend();

// The backend the file services use, made (SQLite) when there is none. For the data set module.
StorageBackend& StorageBackendInUse();

// Closes every handle and rolls back an open transaction. For the data set module.
void StorageReset();

// Called by every service before it reads / writes (for the data set module's settings).
void StorageReadSide();
void StorageWriteSide();

// Replaces the backend of the file services with next and returns the one in use (null when
// none). The file services must have no data set open, or next must work on the same open
// database as the one it replaces (a wrapper of it); handles and transactions carry on.
std::unique_ptr<StorageBackend> StorageBackendSwap(std::unique_ptr<StorageBackend> next);

}  // namespace host
