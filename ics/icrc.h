// ICRC: the records of the permanent receipt files and their operations.
//
// A stored receipt is a ReceiptHeader in ICRCPTHD (key 1: ReceiptNo, unique) with a chain of
// ReceiptDetail records (ics/icrct.h) in ICRCPTDT. Storing a receipt copies the header fields
// from the ReceiptTempHeader on the screens and turns each line into one or more details: one
// per serial piece of a serialized line, and a cancellation detail (CancelFlag 1, QtyReceived
// the canceled quantity) for a line that cancels part of its order line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"
#include "ics/icrct.h"

// ReceiptHeader, 394 bytes (record of ICRCPTHD): the ReceiptTempHeader without StationNo, so
// its Receipt lies 2 bytes lower.
//
//   offset width field            meaning
//   0      4     FirstDetail      header anchor: first detail in ICRCPTDT, 0 = none
//   4      4     LastDetail       header anchor: last detail
//   8      2     DetailCount      header anchor: number of details
//   10     383   Receipt          ReceiptBody; Receipt.ReceiptNo at 10  key 1
//   393    1     -                spare
struct ReceiptHeader {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
  ReceiptBody Receipt;
  uint8_t Spare393;
};
static_assert(sizeof(ReceiptHeader) == 394);
static_assert(offsetof(ReceiptHeader, FirstDetail) == 0);
static_assert(offsetof(ReceiptHeader, LastDetail) == 4);
static_assert(offsetof(ReceiptHeader, DetailCount) == 8);
static_assert(offsetof(ReceiptHeader, Receipt) == 10);
static_assert(offsetof(ReceiptHeader, Spare393) == 393);

// Key of ICRCPTHD: the receipt number, unique.
inline constexpr host::RecordKey<ReceiptHeader> kReceiptHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ReceiptHeader, Receipt.ReceiptNo, kSegInt)},
};

// Copies the receipt on the screens into the permanent header (its Receipt); the permanent
// header's anchor and last spare byte are left as they are.
void CopyReceiptFields(const ReceiptTempHeader& from, ReceiptHeader& to);
// The reverse: copies a stored receipt into the receipt on the screens; its anchor,
// StationNo and last spare byte are left as they are.
void CopyReceiptFields(const ReceiptHeader& from, ReceiptTempHeader& to);

// ---- Permanent receipt files (batch slot 1) ---------------------------------------------
//
// ICRCPTHD (file 56, key 1) and ICRCPTDT (file 57, ReceiptDetail records). Operations without
// a where-text return the status (0, 101 none, or the failure); the others end the program
// through CheckICStatus with the quoted where-text on any failure. Header writes act on the
// header bound to slot 1 by the last ReadRCHdr or BeginRCHdr.

// Opens files 57 and 56 ("oprcdtl", "oprchdr"), sets up batching with slot 1 = (56, 57) and
// no slot 2 ("InitBatching") and binds header to slot 1 with no lines ("InitBatch"). status
// 0 when done. (The receipt program opens these files through InitTRC instead.)
void InitRC(host::Status& status, ReceiptHeader& header);

// Binds header to slot 1 with no lines ("initrchdr").
void BeginRCHdr(ReceiptHeader& header);

// ReadBatchHeader on slot 1 with the host's read mode: status 0 with header bound to slot 1,
// 101 or the failure.
void ReadRCHdr(ReceiptHeader& header, int16_t mode, host::Status& status);

void AddRCHdr();  // "AddRCHdr"
void ModRCHdr();  // "ModRCHdr"
void DelRCHdr();  // "DelRCHdr"

// GetDetail on slot 1: how 0 the n-th detail, 1 next, 3 first, 4 last, 5 previous. status 0
// with recno, 101 or the failure.
void ReadRCDtl(host::Status& status, ReceiptDetail& record, int16_t how, int16_t n,
               int32_t& recno);
void AddRCDtl(ReceiptDetail& detail);             // "AddRCDtl"
void ModRCDtl(int16_t n, ReceiptDetail& detail);  // "ModRCDtl"
void DelRCDtl(int16_t n);                         // "DelRCDtl"

// Frees every detail of the header bound to slot 1 and leaves it with none (in memory).
void FreeRCDtls(host::Status& status);

// Reads the receipt with header's ReceiptNo (binding it to slot 1), frees its details and
// deletes it. status 0 when it was deleted, 101 when no such receipt is on file, or the first
// failure.
void DelRCWithDtls(host::Status& status, ReceiptHeader& header);
