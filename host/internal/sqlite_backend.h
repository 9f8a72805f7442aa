// The SQLite storage backend: one data set is one database file, data.db, in write-ahead-log
// mode, so that readers never wait and one transaction spans every file.
//
// Tables of a data set:
//   host_meta        (name, value)  format marker of the data set
//   host_settings    (name, value)  host settings
//   host_dictionary  (name, def)    file definitions (FileDefText form)
//   host_files       (id, name, def) existing files
//   f<id>            one per existing file: a keyed file (id, rec, k1 .. kn) with an index on
//                    each key column (unique for a unique key; SQLite adds the row id to every
//                    index, so each orders by (key, id)), one absent while a bulk load
//                    defers it (KeyIndex); a record file (n, rec).
// Table names come only from file ids the backend assigned; every value is a bound parameter.
// Prepared statements are kept per file and key for as long as the file exists; a cursor steps
// one of its own, from the start of a walk to its end, so a walk is one statement.
//
// data.db is made with the permissions the umask and the directory give (SQLite gives its log
// and shared-memory files the same), and is never opened through a symbolic link. Open tells
// a database that is not a data set (kStatusNotDataSet) from one it may not write
// (kStatusReadOnly) and one whose log files cannot be made, for want of permission or space
// (kStatusIoError); after the last two errno holds the system's reason.
//
// Connection settings: busy wait (default 5000 ms), synchronous NORMAL (a commit survives a
// crash of the program; a power loss may lose the last commits but never splits one), a page
// cache of at most 32 MB per connection (a larger transaction spills its pages to the log), and
// the log truncated to 64 MB after checkpoints, which SQLite runs after commits.
#pragma once

#include <memory>

#include "host/internal/storage_backend.h"

namespace host {

std::unique_ptr<StorageBackend> MakeSqliteBackend();

}  // namespace host
