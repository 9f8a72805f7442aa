// Building records from the seed contract's JSON, checked before anything is written.
//
// A seed (or a load file) gives each file's records as JSON; this module turns them into
// record bytes with the field tables of tools/icdata/icschema.h, and refuses the whole input
// at the first error, naming the file, the record (counted from 1 in its list; lines as
// "record N line M") and the field. Nothing here touches a data set.
#pragma once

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
};

// The whole of a seed, built.
struct SeedData {
  std::vector<FileRecords> files;        // in the order of ICDataSchemas()
  std::optional<std::string> glAccount;  // SYSINFO SysGLAccount, as "A-B-C"
};

// Builds one file's records from its JSON value: an object for a single-record file or the
// calendar, a list of objects otherwise (an object is also taken as a list of one for list
// files). Returns true; false with error "FILE record N: field F: what" (or a message about
// the shape of the value).
bool BuildFileRecords(const FileSchema& schema, const nlohmann::ordered_json& value,
                      FileRecords& out, std::string& error);

// Builds every file of a seed (an object with member "files"). Unknown file names, the
// per-workstation files and any record error refuse the seed. Returns true; false with error.
bool BuildSeed(const nlohmann::ordered_json& seed, SeedData& out, std::string& error);

// Reads the host settings of SYSINFO (an object; "SysGLAccount" a ledger account "A-B-C")
// into glAccount, written "A-B-C" with plain numbers. Returns true; false with error naming
// SYSINFO and the field.
bool BuildSettings(const nlohmann::ordered_json& value, std::optional<std::string>& glAccount,
                   std::string& error);

// The calendar record's JSON form and back (periods by Start and End dates).
nlohmann::ordered_json CalendarToJson(const uint8_t* record);
bool CalendarFromJson(const nlohmann::ordered_json& value, uint8_t* record, std::string& error);
