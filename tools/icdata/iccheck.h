// The data-set tool's integrity check.
//
// Looks at every document chain, free list and control record of the detail files, at the
// status counters that count documents, at receipt totals, and at temporary records and files
// that no live workstation owns. Each problem is one line naming the file, the record and
// what is wrong; reading stops at nothing (a damaged chain is followed no further than its
// file has records).
#pragma once

#include <string>
#include <vector>

// Checks the open data set. Returns true with problems filled (empty when the data set is
// clean); false with error when a file could not be read at all.
bool CheckDataSet(std::vector<std::string>& problems, std::string& error);
