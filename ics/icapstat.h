// ICAPSTAT: the payables status record, record 0 of the record file "APStatus".
//
// The file belongs to the payables programs; its operations are APSTATUS's
// (aps/apstatus.h). The record lives here, below the payables library, so that the suite's
// file catalogue (ics/icfiledefs.h) takes the file's record length from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gls/glmisc.h"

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
