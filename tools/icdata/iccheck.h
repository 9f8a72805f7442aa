// The data-set tool's integrity check of a data set.
//
// CheckDataSet reads, without writing anything, what the two entry programs rely on being
// consistent and reports every disagreement as one line "FILE record: what is wrong":
//   - each document header's chain of lines: every link inside its detail file, every line
//     pointing back at the one before it, FirstDetail, LastDetail and DetailCount agreeing
//     with the links;
//   - each detail file's control record (record 0): its free list runs from FreeHead to
//     FreeTail inside the file, RecordCount is the number of records in the file; no record
//     is in two chains or in a chain and the free list, and none is in neither;
//   - the inventory status counters: CTHeaderCount against the counter-ticket headers on
//     file, ReceiptsInProcess against the stored receipts;
//   - each stored receipt's ReceiptsAmount and ReturnsAmount against its lines;
//   - temporary files and records left by workstations that no live process runs as
//     (a workstation runs while a process holds its lock file, host/locks.h).
// Every walk is bounded by the size of its file, so a damaged chain cannot make it loop.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "host/storage.h"
#include "tools/icdata/icschema.h"

// Checks the data set in dir. Writes one line per problem to out and returns 0 when there
// is none, 1 when there is at least one; 2 with a line on err when dir is not a data set
// that can be read. The data set is closed afterwards.
int CheckDataSet(const std::string& dir, std::ostream& out, std::ostream& err);

// The same checks on the data set that is open (its directory is used for the
// workstation locks). problems receives one line per problem. Returns 0, or the host
// status of a read that failed (problems then holds what was found before it).
host::Status CheckOpenDataSet(std::vector<std::string>& problems);

// Reads the chain of lines that begins at first in the open detail file d (records of
// length bytes, recordCount records in the file) into lines (the records) and recnos (their
// numbers), following NextDetail for at most recordCount steps. Returns 0; 101 when a link
// leaves the file, a line does not point back at the one before it or the chain does not
// end within recordCount steps (lines then holds what was read before); another status for
// a failed read.
host::Status ReadDetailChain(host::Handle d, int32_t first, int32_t recordCount, size_t length,
                             std::vector<std::string>& lines, std::vector<int32_t>& recnos);

// The name of a record of a keyed file in the check's and the export's messages: the file
// and the fields of key 1 in their dump form, "ICCTHDR record (TicketDate 2026-12-18,
// Location A, TicketNo A100)". record holds the bytes as they are on file.
std::string ICDataRecordName(const FileSchema& schema, const std::string& record);
