// ICSTATUS: the inventory status record (file 1, record 0) and its read and write.
//
// The record is always read whole and written whole; bytes no field names belong to other
// programs of the suite and are carried unchanged. The run holds one copy, ICStatusRec,
// filled by InitIC (ICMISC). Every write raises ChangeCount, the change counter by which a
// program finds that someone else wrote the record meanwhile.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gls/glmisc.h"
#include "host/fields.h"
#include "host/status.h"

// One element of CTDrawerTable (10 bytes): the last counter-ticket number saved at one cash
// drawer.
struct CTDrawerEntry {
  host::PStr<8> LastTicketNo;
  uint8_t Unused9;
};
static_assert(sizeof(CTDrawerEntry) == 10);

inline constexpr int kCTDrawerCount = 37;  // elements 1 to 37 fit before ChangeCount

// ICStatus, 1160 bytes. Integers little-endian; dates are day numbers (host/dates.h).
//
//   offset  width  name               meaning
//   0       276    -                  carried
//   276     2      ItemIDLength       significant characters of an item ID, at most 20
//   278     198    -                  carried
//   476     6      ReceiptGLAccount   GLAccountNo the receipt program
//                                     offers as default when not zero
//   482     34     -                  carried
//   516     2      CTHeaderCount      permanent counter-ticket headers on file
//   518     6      -                  carried
//   524     2      DefaultLocation    PStr of 1: location ID of new receipts
//   526     4      ProcessingDate     processing date; upper bound of accepted dates; must
//                                     lie in an open ledger period
//   530     4      EarliestDate       lower bound of accepted dates
//   534     6      -                  carried
//   540     2      ClosedGLPeriod     ledger period number of the period check
//   542     4      LastInitDate       set by InitIC to the system date
//   546     1      SetupLevel         how far the inventory part is set up
//   547     1      PendingFlag        cleared when a program stores its work
//   548     2      -                  carried
//   550     2      CTSetupWord        0: the counter-ticket program opens no batch
//   552     16     -                  carried
//   568     2      ReceiptsInProcess  receipts in the temporary receipt files, never below 0
//   570     2      CTInProcess        counter-ticket batches in process
//   572     28     -                  carried
//   600     2      LastReceiptNo      last receipt number handed out
//   602     182    -                  carried
//   784     370    CTDrawerTable      elements 1 to 37 (CTDrawerTable[0] is element 1)
//   1154    4      -                  carried
//   1158    2      ChangeCount        raised by every WriteICStatus
struct ICStatus {
  uint8_t Carried0[276];
  host::I16 ItemIDLength;
  uint8_t Carried278[198];
  GLAccountNo ReceiptGLAccount;
  uint8_t Carried482[34];
  host::I16 CTHeaderCount;
  uint8_t Carried518[6];
  host::PStr<1> DefaultLocation;
  host::DateField ProcessingDate;
  host::DateField EarliestDate;
  uint8_t Carried534[6];
  host::I16 ClosedGLPeriod;
  host::DateField LastInitDate;
  uint8_t SetupLevel;
  uint8_t PendingFlag;
  uint8_t Carried548[2];
  host::I16 CTSetupWord;
  uint8_t Carried552[16];
  host::I16 ReceiptsInProcess;
  host::I16 CTInProcess;
  uint8_t Carried572[28];
  host::I16 LastReceiptNo;
  uint8_t Carried602[182];
  CTDrawerEntry CTDrawerTable[kCTDrawerCount];
  uint8_t Carried1154[4];
  host::I16 ChangeCount;
};
static_assert(sizeof(ICStatus) == 1160 && alignof(ICStatus) == 1);
static_assert(offsetof(ICStatus, ItemIDLength) == 276);
static_assert(offsetof(ICStatus, ReceiptGLAccount) == 476);
static_assert(offsetof(ICStatus, CTHeaderCount) == 516);
static_assert(offsetof(ICStatus, DefaultLocation) == 524);
static_assert(offsetof(ICStatus, ProcessingDate) == 526);
static_assert(offsetof(ICStatus, EarliestDate) == 530);
static_assert(offsetof(ICStatus, ClosedGLPeriod) == 540);
static_assert(offsetof(ICStatus, LastInitDate) == 542);
static_assert(offsetof(ICStatus, SetupLevel) == 546);
static_assert(offsetof(ICStatus, PendingFlag) == 547);
static_assert(offsetof(ICStatus, CTSetupWord) == 550);
static_assert(offsetof(ICStatus, ReceiptsInProcess) == 568);
static_assert(offsetof(ICStatus, CTInProcess) == 570);
static_assert(offsetof(ICStatus, LastReceiptNo) == 600);
static_assert(offsetof(ICStatus, CTDrawerTable) == 784);
static_assert(offsetof(ICStatus, ChangeCount) == 1158);

// The run's one copy of the inventory status, valid after InitIC.
extern ICStatus ICStatusRec;

// Element index (1 to 37) of CTDrawerTable; nullptr for any other index, so a drawer
// number from a location record can never reach past the record.
CTDrawerEntry* CTDrawerAt(ICStatus& record, int16_t index);

// Opens file 1 (key 1) when its handle is -1, then reads record 0 into record. status 0, the
// open failure, or the read status (101 or 103 when the record is missing; see InitIC).
void ReadICStatus(host::Status& status, ICStatus& record);

// Opens file 1 when needed, adds 1 to record.ChangeCount, then writes record 0 from record,
// so after a successful write the caller's copy equals the stored record. status 0 or the
// failing open or write status (ChangeCount has been raised in record all the same, except
// when the open failed).
void WriteICStatus(host::Status& status, ICStatus& record);
