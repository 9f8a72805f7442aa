// The data-set tool's integrity check.
//
// Looks at every record's stored length, at every document chain, free list and control record
// of the detail files, at the status counters that count documents, at receipt totals, at
// posted counter tickets with their batch headers and their payment records (one for each
// ticket but a void, none without its ticket), and at temporary records and files that no live
// workstation owns. Each problem is one line naming the file, the record and
// what is wrong; reading stops at nothing (a damaged chain is followed no further than its file has
// records).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/filedef.h"
#include "tools/icdata/icschema.h"

// Checks the open data set as it is at one moment (one read snapshot, however long the check
// takes and whatever other workstations commit meanwhile). Returns true with problems filled
// (empty when the data set is clean); false with error when a file could not be read at all.
bool CheckDataSet(std::vector<std::string>& problems, std::string& error);

// The name of a document header in the check's and the export's lines: "FILE record N
// (Field value, ...)", N its place (index + 1) in key order, then the fields of key 1 as the
// dump shows them. rec holds the header's bytes as they are on file; def is the file's
// definition.
std::string ICDataHeaderName(const FileSchema& s, const host::FileDef& def, size_t index,
                             const std::string& rec);
