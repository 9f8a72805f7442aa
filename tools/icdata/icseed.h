// Building records from the seed contract's JSON, a seed one file at a time.
//
// A seed (or a load file) gives each file's records as JSON; this module turns them into
// record bytes with the field tables of tools/icdata/icschema.h, and refuses the whole input
// at the first error, naming the file, the record (counted from 1 in its list; lines as
// "record N line M") and the field. A seed file is read as a stream, one file's records at a
// time, which are handed on when the file's list ends (ReadSeed). Nothing here touches a data
// set.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/icdata/icschema.h"

// One file's records, built.
struct FileRecords {
  const FileSchema* schema = nullptr;
  std::vector<std::string> records;             // record bytes; headers of a Header file
  std::vector<std::vector<std::string>> lines;  // Header files: the lines of each header
  // Single-record files and the calendar: the object the record was built from, whose
  // members a load sets in the record on file (MergeSingleRecord).
  nlohmann::ordered_json given;
};

// The whole of a seed, built.
struct SeedData {
  std::vector<FileRecords> files;        // in the order of the seed
  std::optional<std::string> glAccount;  // SYSINFO SysGLAccount, as "A-B-C"
};

// Where the contents of a seed go as they are built. Each call returns true to go on; false
// with error to stop.
struct SeedSink {
  // The records of one file of the seed (each file comes once).
  std::function<bool(const FileRecords& records, std::string& error)> file;
  // SYSINFO's SysGLAccount, written "A-B-C" with plain numbers.
  std::function<bool(const std::string& glAccount, std::string& error)> settings;
};

// Builds one file's records from its JSON value: an object for a single-record file or the
// calendar, a list of objects otherwise (an object is also taken as a list of one for list
// files). Returns true; false with error "FILE record N: field F: what" (or a message about
// the shape of the value).
bool BuildFileRecords(const FileSchema& schema, const nlohmann::ordered_json& value,
                      FileRecords& out, std::string& error);

// Sets the members of given (already accepted by BuildFileRecords) in record, the bytes of
// a single-record file's or the calendar's record 0; fields given replace their values, the
// rest keep theirs. Returns true; false with error "FILE: field F: what" when the merged
// record is not valid (a calendar on file that does not read back).
bool MergeSingleRecord(const FileSchema& schema, const nlohmann::ordered_json& given,
                       std::string& record, std::string& error);

// Builds every file of a seed (an object with member "files"; other members are passed
// over). Unknown file names, the per-workstation files, a file given twice (in any case of
// its name) and any record error refuse the seed. Returns true; false with error.
bool BuildSeed(const nlohmann::ordered_json& seed, SeedData& out, std::string& error);

// Reads the seed file at path as BuildSeed builds a seed, handing each file to sink as soon
// as its value has been read: memory holds one file's records, not the seed. Returns true;
// false with error as BuildSeed gives it, or "PATH: why" when the file cannot be read or is
// not JSON a seed may be (ReadJsonPieces). On failure sink may have had some of the files.
bool ReadSeed(const std::string& path, const SeedSink& sink, std::string& error);

// Hands the contents of seed to sink: the settings (when the seed gave them), then the files
// in order. Returns true; false with the error of the call that stopped.
bool FeedSeed(const SeedData& seed, const SeedSink& sink, std::string& error);

// Reads the host settings of SYSINFO (an object; "SysGLAccount" a ledger account "A-B-C")
// into glAccount, written "A-B-C" with plain numbers. Returns true; false with error naming
// SYSINFO and the field.
bool BuildSettings(const nlohmann::ordered_json& value, std::optional<std::string>& glAccount,
                   std::string& error);

// The calendar record's JSON form and back (periods by Start and End dates).
nlohmann::ordered_json CalendarToJson(const uint8_t* record);
bool CalendarFromJson(const nlohmann::ordered_json& value, uint8_t* record, std::string& error);
