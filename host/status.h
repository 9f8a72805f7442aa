// Status numbers of the host's file, transaction and lock services.
//
// Every file service reports one 16-bit status. 0 is success and 101 is the one answer that
// callers treat as data ("no such record" or "no further record"); every other number is a
// failure of one kind, the same number for the same kind everywhere in the host.
#pragma once

#include <cstdint>

namespace host {

using Status = uint16_t;

enum : Status {
  kStatusOk = 0,
  kStatusNotFound = 101,       // no such record, no further record in that direction, or a
                               // record number past the end of a record file
  kStatusNoFile = 102,         // the file does not exist (open, delete)
  kStatusNotOpen = 103,        // the handle is not open or was never valid
  kStatusDuplicateKey = 104,   // add or modify would give a unique key a second record
  kStatusNoCurrent = 105,      // modify or delete with no current record on the handle
  kStatusRecordGone = 106,     // the handle's current record was deleted meanwhile (another
                               // workstation)
  kStatusBusy = 107,           // the data set stayed locked by another workstation longer
                               // than the busy wait
  kStatusBadArgument = 108,    // a read mode, key number, length or other argument is invalid
  kStatusBadName = 109,        // a file name or path that is not letters, digits and "." or
                               // that could leave the data set
  kStatusFileExists = 110,     // create of a file that already exists
  kStatusIoError = 111,        // the database reported an error (disk full, corrupt, I/O)
  kStatusBadDefinition = 112,  // a file has no definition, or a record length does not match
  kStatusTransaction = 113,    // begin inside a transaction, commit or abort outside one
  kStatusTooManyHandles = 114, // no free handle
  kStatusReadOnly = 115,       // write through a handle opened read-only
  kStatusNotDataSet = 116,     // the directory's data.db is not a data set of this system (or
                               // one of a newer format)
};

}  // namespace host
