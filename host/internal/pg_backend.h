// The PostgreSQL storage backend, for a data set that workstations on several machines share.
//
// A data set on a server is named by a libpq connection URI plus the data set's name:
//   postgresql://[user@]host[:port]/database?dataset=NAME
// (other libpq query parameters, such as host=/a/socket/dir, pass through). A password is
// never part of the name: it comes from PGPASSWORD or ~/.pgpass, and a name that carries one
// is refused, so that no command line or message shows it.
//
// One data set is one schema, named NAME, of the database:
//   host_meta        (name, value)          format marker of the data set
//   host_settings    (folded, name, value)  host settings
//   host_dictionary  (folded, name, def)    file definitions (FileDefText form)
//   host_files       (id, folded, name, def) existing files
//   f<id>            one per existing file: a keyed file (id, rec, k1 .. kn), every encoded key
//                    a bytea (bytea compares bytewise, the order the keys are made for) with an
//                    index on each key (unique on (k) for a unique key, on (k, id) otherwise); a
//                    record file (n, rec).
// folded is the name with ASCII letters in lower case: names match without regard to case.
// Names and values are stored as bytea, so any byte of a setting survives. Table and schema
// names come only from file ids the backend assigned and from the validated data set name;
// every value is a bound parameter. Statements are prepared once per connection.
//
// Transactions: Begin takes the data set's write lock, a transaction-level advisory lock,
// waiting up to the busy wait (then kStatusBusy); a write outside a transaction takes it for
// itself, so there is one writer at a time as with SQLite. Reads outside a transaction see
// committed data; a read snapshot is one repeatable-read, read-only transaction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/internal/storage_backend.h"

typedef struct pg_conn PGconn;

namespace host {

// A data set name on a server, taken apart.
struct PgDataSetName {
  std::string Conninfo;  // the URI without the dataset parameter, for libpq
  std::string DataSet;   // the data set (schema) name, in lower case
};

// True when name is a server data set name (it starts "postgresql://" or "postgres://").
bool IsPgDataSetName(std::string_view name);

// Takes apart a server data set name. Returns false with a one-line reason in error (which
// never repeats the name's password part) for a name that carries a password, lacks the
// dataset parameter, or whose data set name is not 1 to 48 letters, digits and "_" starting
// with a letter.
bool PgDataSetNameParse(std::string_view name, PgDataSetName& out, std::string& error);

// Opens a connection to the server of name (notices discarded). Returns null with the
// server's reason in error when it fails.
PGconn* PgConnect(const PgDataSetName& name, std::string& error);

// The first number of the advisory locks of a data set (the second tells which lock): one
// data set's locks never meet another's.
int32_t PgLockSpace(const std::string& dataSet);

// Second numbers of the advisory locks of a data set.
inline constexpr int32_t kPgWriteLock = 0;             // the write lock (transaction level)
inline constexpr int32_t kPgAppLockBase = 1;           // + lock set * 100 + ledger
inline constexpr int32_t kPgStationLockBase = 100000;  // + workstation number

// Removes the server data set name (its schema and everything in it) if there is one.
// Returns 0, kStatusBadName for a name that is not valid, kStatusIoError (PgLastError says
// why) when the server cannot be reached or refuses.
Status PgDataSetDrop(const std::string& name);

// The last failure the server or the connection reported to this process's backend, in one
// line; empty when none.
std::string PgLastError();

std::unique_ptr<StorageBackend> MakePgBackend();

}  // namespace host
