// Test support: damage to a data set that the file services never make, done as a program
// outside the host would do it (a connection of its own writing the database), so that tests
// can show that the damage is found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/status.h"

namespace host {

// Cuts the stored bytes of one record of the file called name in the data set dir down to
// their first length bytes: record number place of a record file, or the record at place
// (from 0) in key-1 order of a keyed file. Returns 0; kStatusNotFound when there is no such
// file or record; kStatusIoError.
Status CutStoredRecord(const std::string& dir, std::string_view name, int64_t place,
                       int length);

}  // namespace host
