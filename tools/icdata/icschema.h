// The data-set tool's view of each file: how its records look as JSON.
//
// For every file the tool loads or dumps, the schema gives the field table of its records
// (tools/icdata/icfields.h) and its shape:
//   - a single-record file (status records, the fiscal calendar) is one JSON object, the
//     file's record 0;
//   - a plain file is a list of objects, one per record;
//   - a document header file (purchase orders, counter tickets, receipts) is a list of
//     headers, each with its lines inline as "Lines"; the lines are the records of the
//     header's detail file, chained from the header's anchor. The anchor and the links are
//     built by the tool and never appear as fields;
//   - a detail file, dumped on its own, shows every record with "_recno", free records
//     included.
// The fiscal calendar has a form of its own (periods by "Start" and "End" dates), handled by
// the tool's loader and dumper; its schema has no field table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tools/icdata/icfields.h"

enum class FileShape : uint8_t { Single, List, Header, Detail, Calendar };

struct FileSchema {
  const char* name;    // as in ICFileDefs
  FileShape shape;
  RecordSpec record;   // fields of the file's records (headers: of the header)
  const char* detail;  // Header: the detail file of the lines; Detail: the header file
  // Header: the field table of a line of the header whose bytes are given (a counter
  // ticket's line fields depend on its type); nullptr when that header may have no lines.
  const RecordSpec* (*lineSpec)(const uint8_t* header);
  uint8_t inUseOffset;  // Header: the line byte set to 1 for a loaded line (0 = none)
  // The stored form of a record and back: document numbers are kept in key form on file and
  // shown trimmed (nullptr: the record is stored as the fields give it).
  void (*toFile)(uint8_t* record);
  void (*fromFile)(uint8_t* record);
};

// The schema of the named file (case-insensitive), or nullptr.
const FileSchema* ICDataSchema(std::string_view name);

// The fields of a serial-number block (the workstation's ICSER file).
const RecordSpec& ICDataSerialBlockSpec();

// Every schema, in the order the tool loads and dumps files.
std::span<const FileSchema> ICDataSchemas();

// The name of the pseudo file of the host's settings ("SYSINFO").
inline constexpr const char* kSettingsFile = "SYSINFO";
// The host settings SYSINFO may give, and their kind ("SysGLAccount": a ledger account).
inline constexpr const char* kSettingGLAccount = "SysGLAccount";
