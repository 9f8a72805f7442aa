// Ledger record files read and written whole: record 0 of a ledger record file by name.
//
// Internal to the ledger library: the calendar and status modules keep their single record
// in record 0 of a record file whose path is built from the name and the system paths.
#pragma once

#include <string>
#include <string_view>

#include "host/status.h"

// The path of ledger file name (FileNameBuild with SysPath1 and SysPath2). status 0 or the
// path failure, with path empty.
host::Status GLFilePath(std::string_view name, std::string& path);

// Opens record file name, reads record 0 into record (a record of the file's length),
// closes it. 0 or the first failing status.
host::Status GLRecordFileRead(std::string_view name, void* record);

// Opens record file name, writes record 0 from record, closes it. 0 or the first failing
// status.
host::Status GLRecordFileWrite(std::string_view name, const void* record);
