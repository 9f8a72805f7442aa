// APSTATUS: the payables status record (record 0 of the record file "APStatus").
//
// The receipt program opens, reads and closes it once during start-up for its default
// ledger account. The module's handle is 0 while the file is closed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gls/glmisc.h"
#include "host/status.h"

// APStatus, 202 bytes. Bytes not named belong to the payables programs.
//
//   offset  width  name               meaning
//   0       18     -                  payables bytes
//   18      6      APDiscountAccount  ledger account: the receipt program's default account
//   24      178    -                  payables bytes
struct APStatus {
  uint8_t Payables0[18];
  GLAccountNo APDiscountAccount;
  uint8_t Payables24[178];
};
static_assert(sizeof(APStatus) == 202 && alignof(APStatus) == 1);
static_assert(offsetof(APStatus, APDiscountAccount) == 18);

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
