// The data-set tool's work on a data set: creating one, adding records, dumping a file.
//
// Writes go through the host's file services. Large inputs are written in chunks of
// LoadChunk() records, each its own transaction, so the database's cache and write-ahead log
// stay bounded. A load has been built and checked whole before its first write
// (tools/icdata/icseed.h); a new data set takes its seed one file at a time, each file's
// records checked before they are written, and is removed whole when anything fails.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "host/status.h"
#include "host/storage.h"
#include "tools/icdata/icseed.h"

// Holds one read snapshot of the open data set while it lives (host ReadSnapshotBegin), so
// that a verb that reads several files sees them as they were at one moment, whatever
// other workstations commit meanwhile. Made at the start of the verb's reads.
class ReadSnapshot {
 public:
  ReadSnapshot() : status_(host::ReadSnapshotBegin()) {}
  ~ReadSnapshot() { host::ReadSnapshotEnd(); }
  ReadSnapshot(const ReadSnapshot&) = delete;
  ReadSnapshot& operator=(const ReadSnapshot&) = delete;
  // True when the snapshot is held; false with error otherwise.
  bool Held(std::string& error) const {
    if (status_ == host::kStatusOk) return true;
    error = "read the data set: status " + std::to_string(status_);
    return false;
  }

 private:
  host::Status status_;
};

// Writes per transaction of a large input (20000; tests make it small).
size_t LoadChunk();
void SetLoadChunk(size_t writes);

// The contents of a new data set: called once with the sink that writes each file and the
// settings it is given (REQUIRES: each file at most once). Returns true; false with error.
using SeedFeed = std::function<bool(const SeedSink& sink, std::string& error)>;

// Creates the data set dir with every file of the suite (ICFileDefs, without the files each
// workstation makes for itself), the detail files' control records, the host settings
// (SysGLAccount "0-0-0" unless the seed sets it), the single-record files' zero records, and
// the records feed gives when there is a feed. A keyed file's records are checked for
// repeated unique keys and written in key-1 order, the orders of its other keys built after
// them. Returns true and leaves the data set open; false with error (feed's, or naming the
// file and record), leaving no data set behind (a directory this call made is removed).
bool CreateSeededDataSet(const std::string& dir, const SeedFeed& feed, std::string& error);

// CreateSeededDataSet with the contents of seed (none when null).
bool CreateDataSet(const std::string& dir, const SeedData* seed, std::string& error);

// Makes the data set dir from the copy at file that "icdata backup" wrote (host StorageBackup).
// dir must not exist or be an empty directory. Returns true and leaves the data set open;
// false with error, leaving no data set behind (as CreateDataSet).
bool RestoreDataSet(const std::string& file, const std::string& dir, std::string& error);

// Copies the data set from, as one moment sees it, into the new data set to (a directory or a
// data set on a server, either way round): every file with its definition and records, and
// the host settings. to must not exist (or be an empty directory). Returns true and leaves to
// open; false with error, leaving no data set at to.
bool CopyDataSet(const std::string& from, const std::string& to, std::string& error);

// Adds the records of one file to the open data set: list files get new records, document headers
// their lines chained behind the detail file's last record; a single-record file (and the calendar)
// has the fields given set in its record 0, the others kept. Counter tickets and receipts add to
// ICSTATUS's CTHeaderCount and ReceiptsInProcess as the transaction that writes them reads them,
// so the counters keep following the files while other workstations store documents. Unique keys are checked against each other and the file before the first
// write. Returns true; false with error naming the record. A refused input changes nothing; when
// the database fails part-way, the chunks committed before the failure are taken back (the lines
// they appended to a detail file become free records), so the file holds what it held before.
bool AddFileRecords(const FileRecords& records, std::string& error);

// Sets the host settings of the open data set (SysGLAccount). Returns true; false with error.
bool WriteSettings(const std::string& glAccount, std::string& error);

// Writes the records of the named file of the open data set to out as JSON, one object a
// line: headers with their "Lines", detail records with "_recno" (free records included,
// with "_free": 1), the one record of a single-record file. raw adds "_raw", the record
// bytes in hex. "SYSINFO" gives the host settings as one object. Returns true; false with
// error. The records are read in one snapshot (ReadSnapshot).
bool DumpFile(std::string_view name, bool raw, std::ostream& out, std::string& error);

// Calls visit with the number and bytes of every record of a record file of the open data set,
// record 0 first, until visit returns false. Returns true; false with error when the file
// cannot be opened or a read fails.
bool ForEachRecord(const std::string& name, size_t length,
                   const std::function<bool(int32_t, const std::string&)>& visit,
                   std::string& error);

// Calls visit with the bytes of every record of a keyed file of the open data set in key-1
// order, until visit returns false. Returns true; false with error as above.
bool ForEachKeyed(const std::string& name, const std::function<bool(const std::string&)>& visit,
                  std::string& error);

// Reads every record of a keyed file of the open data set in key-1 order and calls visit with
// its JSON (document headers with "Lines"; raw adds "_raw") and its bytes as stored; visit
// returns false to stop. Returns true; false with error when a read failed.
bool ReadKeyedFile(
    const FileSchema& schema, bool raw,
    const std::function<bool(const nlohmann::ordered_json&, const std::string&)>& visit,
    std::string& error);
