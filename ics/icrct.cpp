// ICRCT: the workstation's claim record.
#include "ics/icrct.h"

ReceiptTempHeader ReceiptClaimRecord(int16_t station) {
  ReceiptTempHeader r;
  host::ClearRecord(r);
  r.StationNo = station;
  return r;
}
