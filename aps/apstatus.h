// APSTATUS: the payables status record (record 0 of the record file "APStatus").
//
// The receipt program opens, reads and closes it once during start-up for its default
// ledger account. The module's handle is 0 while the file is closed. The record APStatus is
// declared in ics/icapstat.h.
#pragma once

#include <cstdint>

#include "host/status.h"
#include "ics/icapstat.h"

// The handle of "APStatus", 0 while closed.
extern int16_t APStatusHandle;

// Opens "APStatus" into APStatusHandle, closing it first when open (the handle is 0 until
// the open succeeds and stays 0 on failure).
void OpenAPStatus(host::Status& status);

// Opens the file when it is not open, then reads record 0 into record. status 0 or the
// failing open or read status.
void ReadAPStatus(APStatus& record, host::Status& status);

// Closes the file when open and sets the handle to 0. status is the close status (0 when it
// was not open).
void CloseAPStatus(host::Status& status);
