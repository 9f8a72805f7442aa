// The data set: one directory holding one database, `data.db`, with every file of the suite
// inside it, the data dictionary of file definitions, and the host settings.
//
// One data set is open per process at a time. Several processes (workstations) may have the
// same data set open at once; the database is in write-ahead-log mode, so readers never wait,
// and a writer that finds the database locked by another process waits up to the busy wait
// (DataSetBusyWait) and then gets kStatusBusy.
//
// A data set may instead live on a PostgreSQL server, for workstations on several machines:
// wherever a directory is asked for below, a server data set name
// postgresql://[user@]host[:port]/database?dataset=NAME (host/internal/pg_backend.h) may be
// given instead. The directory's files are then the schema NAME of that database; the rules
// of transactions and waits are the same. Errors that speak of data.db speak of the schema:
// kStatusNoFile when there is none, kStatusNotDataSet when it is not a data set of this
// system, kStatusBadName for a name that is not a valid server data set name (or carries a
// password), kStatusIoError when the server cannot be reached (DataSetLastError says why).
//
// Host settings are named texts of the data set (SysGLAccount and the like); names are matched
// without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "host/status.h"

namespace host {

// Creates the data set directory dir (its parent must exist; dir may exist if it holds no
// data set) with a new, empty database, and leaves it open. Returns 0; kStatusFileExists if
// dir already holds a data set; kStatusNoFile if dir cannot be made; kStatusIoError if the
// database cannot be written. On failure nothing is left open.
Status DataSetCreate(const std::string& dir);

// Opens the existing data set in dir, closing any that is open. Creates nothing but the
// database's log files. Returns 0; kStatusNoFile if dir is not a directory with a data.db;
// kStatusBadName if data.db is a symbolic link; kStatusReadOnly if this user may not write
// data.db (or it is on a read-only file system); kStatusNotDataSet if data.db is not a data
// set of this system (or of a newer format); kStatusBusy if another workstation kept it
// locked longer than the busy wait; kStatusIoError if it cannot be opened for another reason
// (no permission to make its log files in dir, no space left, a read error). After
// kStatusReadOnly and kStatusIoError, errno holds the system's reason (EACCES, ENOSPC, EROFS,
// EIO when there is none more precise).
Status DataSetOpen(const std::string& dir);

// Closes the open data set: closes every handle and rolls back an open transaction. Does
// nothing when none is open.
void DataSetClose();

// The directory (or server data set name) of the open data set; empty when none is open.
std::string DataSetDir();

// True when name is a server data set name rather than a directory.
bool DataSetOnServer(const std::string& name);

// Whether name can name a data set: a directory always can; a server data set name must be
// valid and carry no password. False with a one-line reason in error that never repeats the
// name (so no password of it is shown). The programs and the tool ask before anything else.
bool DataSetNameUsable(const std::string& name, std::string& error);

// Removes the server data set name, and everything in it, if there is one (a tool's undo of a
// create that failed half way). Returns 0; kStatusBadName when name is not a server data set
// name; kStatusIoError (DataSetLastError says why).
Status DataSetDrop(const std::string& name);

// Why the last create or open of a server data set failed, in one line (the server's words);
// empty for a directory.
std::string DataSetLastError();

// How long a write waits for a database locked by another process before kStatusBusy, in
// milliseconds (default 5000). Applies to the open data set and to those opened later.
void DataSetBusyWait(int milliseconds);

// The busy wait in words, for messages: "5 seconds", "1 second", "0.25 seconds".
std::string DataSetBusyWaitText();

// value := the setting called name. Returns 0; kStatusNotFound (value emptied) when there is
// no such setting; kStatusNotOpen without an open data set.
Status SettingGet(std::string_view name, std::string& value);

// Sets the setting called name to value (joining an open transaction). Returns 0;
// kStatusBadName for an empty name; kStatusNotOpen; kStatusBusy; kStatusIoError.
Status SettingSet(std::string_view name, std::string_view value);

}  // namespace host
