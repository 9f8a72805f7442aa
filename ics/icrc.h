// ICRC: the records of the permanent receipt files and their operations.
//
// A stored receipt is a ReceiptHeader in ICRCPTHD (key 1: ReceiptNo, unique) with a chain of
// ReceiptDetail records in ICRCPTDT. Storing a receipt copies the header fields from the
// ReceiptTempHeader on the screens and turns each line into one or more details: one per
// serial piece of a serialized line, and a cancellation detail (CancelFlag 1, QtyReceived
// the canceled quantity) for a line that cancels part of its order line.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"
#include "ics/icrct.h"

// ReceiptHeader, 394 bytes (record of ICRCPTHD): the ReceiptTempHeader fields without
// StationNo, so every field from ReceiptNo on lies 2 bytes lower.
//
//   offset width field            meaning
//   0      10    anchor           FirstDetail, LastDetail, DetailCount of the detail chain
//   10     4     ReceiptNo        key 1
//   14     4     ReceiptDate
//   18     2     Location         PStr<1>
//   20     4     VendorNo
//   24     41    VendorName       PStr<40>
//   65     1     -                spare
//   66     90    Address1..3      three PStr<29>
//   156    9     InvoiceNo        PStr<8>
//   165    1     -                spare
//   166    4     InvoiceDate
//   170    20    ReceiptsAmount, ReturnsAmount
//   190    36    DistAccount[6]
//   226    60    DistAmount[6]
//   286    60    CODCheckAmount, CODCheckRef, CODCashAmount, CODCashRef, PrepaidAmount,
//                PrepaidRef (each reference PStr<8> and 1 spare)
//   346    10    APVoucherAmount
//   356    4     DueDate
//   360    4     DiscountDate
//   364    10    DiscountPercent
//   374    10    DiscountAmount
//   384    9     APVoucherRef     PStr<8>
//   393    1     -                spare
struct ReceiptHeader {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
  host::I32 ReceiptNo;
  host::DateField ReceiptDate;
  host::PStr<1> Location;
  host::I32 VendorNo;
  host::PStr<40> VendorName;
  uint8_t Spare65;
  host::PStr<29> Address1;
  host::PStr<29> Address2;
  host::PStr<29> Address3;
  host::PStr<8> InvoiceNo;
  uint8_t Spare165;
  host::DateField InvoiceDate;
  host::Decimal10 ReceiptsAmount;
  host::Decimal10 ReturnsAmount;
  GLAccountNo DistAccount[6];
  host::Decimal10 DistAmount[6];
  host::Decimal10 CODCheckAmount;
  host::PStr<8> CODCheckRef;
  uint8_t Spare305;
  host::Decimal10 CODCashAmount;
  host::PStr<8> CODCashRef;
  uint8_t Spare325;
  host::Decimal10 PrepaidAmount;
  host::PStr<8> PrepaidRef;
  uint8_t Spare345;
  host::Decimal10 APVoucherAmount;
  host::DateField DueDate;
  host::DateField DiscountDate;
  host::Decimal10 DiscountPercent;
  host::Decimal10 DiscountAmount;
  host::PStr<8> APVoucherRef;
  uint8_t Spare393;
};
static_assert(sizeof(ReceiptHeader) == 394);
static_assert(offsetof(ReceiptHeader, FirstDetail) == 0);
static_assert(offsetof(ReceiptHeader, LastDetail) == 4);
static_assert(offsetof(ReceiptHeader, DetailCount) == 8);
static_assert(offsetof(ReceiptHeader, ReceiptNo) == 10);
static_assert(offsetof(ReceiptHeader, ReceiptDate) == 14);
static_assert(offsetof(ReceiptHeader, Location) == 18);
static_assert(offsetof(ReceiptHeader, VendorNo) == 20);
static_assert(offsetof(ReceiptHeader, VendorName) == 24);
static_assert(offsetof(ReceiptHeader, Address1) == 66);
static_assert(offsetof(ReceiptHeader, Address2) == 96);
static_assert(offsetof(ReceiptHeader, Address3) == 126);
static_assert(offsetof(ReceiptHeader, InvoiceNo) == 156);
static_assert(offsetof(ReceiptHeader, InvoiceDate) == 166);
static_assert(offsetof(ReceiptHeader, ReceiptsAmount) == 170);
static_assert(offsetof(ReceiptHeader, ReturnsAmount) == 180);
static_assert(offsetof(ReceiptHeader, DistAccount) == 190);
static_assert(offsetof(ReceiptHeader, DistAmount) == 226);
static_assert(offsetof(ReceiptHeader, CODCheckAmount) == 286);
static_assert(offsetof(ReceiptHeader, CODCheckRef) == 296);
static_assert(offsetof(ReceiptHeader, CODCashAmount) == 306);
static_assert(offsetof(ReceiptHeader, CODCashRef) == 316);
static_assert(offsetof(ReceiptHeader, PrepaidAmount) == 326);
static_assert(offsetof(ReceiptHeader, PrepaidRef) == 336);
static_assert(offsetof(ReceiptHeader, APVoucherAmount) == 346);
static_assert(offsetof(ReceiptHeader, DueDate) == 356);
static_assert(offsetof(ReceiptHeader, DiscountDate) == 360);
static_assert(offsetof(ReceiptHeader, DiscountPercent) == 364);
static_assert(offsetof(ReceiptHeader, DiscountAmount) == 374);
static_assert(offsetof(ReceiptHeader, APVoucherRef) == 384);

// Key of ICRCPTHD: the receipt number, unique.
inline constexpr host::RecordKey<ReceiptHeader> kReceiptHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ReceiptHeader, ReceiptNo, kSegInt)},
};

// The bytes of ReceiptNo through DiscountAmount, which a stored receipt shares with the
// receipt on the screens.
inline constexpr size_t kReceiptFieldsLength = 374;

// Copies ReceiptNo through DiscountAmount and APVoucherRef from the receipt on the screens
// into the permanent header; the permanent header's anchor is left as it is.
void CopyReceiptFields(const ReceiptTempHeader& from, ReceiptHeader& to);
// The reverse: copies the same fields from a stored receipt into the receipt on the
// screens; its anchor and StationNo are left as they are.
void CopyReceiptFields(const ReceiptHeader& from, ReceiptTempHeader& to);

// ReceiptDetail, 114 bytes (record of ICRCPTDT): offsets 0 to 113 of a ReceiptLine.
//
//   offset width field          meaning in the permanent detail
//   0      8     links          NextDetail, PrevDetail
//   8      4     ReceiptNo      the receipt's number
//   12     9     PONumber       PStr<8>
//   21     1     -              spare
//   22     22    ItemID         PStr<21>
//   44     21    PartNo         PStr<20>
//   65     1     -              spare
//   66     5     UnitOfMeasure  PStr<4>
//   71     1     -              spare
//   72     4     UnitFactor
//   76     10    Extension      amount of this detail (0 for a cancellation)
//   86     21    SerialNo       PStr<20>, then 1 spare: the piece's serial number,
//                               "unknown" when none was entered, empty when none applies
//   108    4     QtyReceived    received quantity (+1 or -1 for a serial piece), or the
//                               canceled quantity of a cancellation
//   112    1     CancelFlag     0 receipt detail; 1 cancellation detail
//   113    1     -              spare
struct ReceiptDetail {
  host::I32 NextDetail;
  host::I32 PrevDetail;
  host::I32 ReceiptNo;
  host::PStr<8> PONumber;
  uint8_t Spare21;
  host::PStr<21> ItemID;
  host::PStr<20> PartNo;
  uint8_t Spare65;
  host::PStr<4> UnitOfMeasure;
  uint8_t Spare71;
  host::I32 UnitFactor;
  host::Decimal10 Extension;
  host::PStr<20> SerialNo;
  uint8_t Spare107;
  host::I32 QtyReceived;
  uint8_t CancelFlag;
  uint8_t Spare113;
};
static_assert(sizeof(ReceiptDetail) == 114);
static_assert(offsetof(ReceiptDetail, ReceiptNo) == 8);
static_assert(offsetof(ReceiptDetail, PONumber) == 12);
static_assert(offsetof(ReceiptDetail, ItemID) == 22);
static_assert(offsetof(ReceiptDetail, PartNo) == 44);
static_assert(offsetof(ReceiptDetail, UnitOfMeasure) == 66);
static_assert(offsetof(ReceiptDetail, UnitFactor) == 72);
static_assert(offsetof(ReceiptDetail, Extension) == 76);
static_assert(offsetof(ReceiptDetail, SerialNo) == 86);
static_assert(offsetof(ReceiptDetail, QtyReceived) == 108);
static_assert(offsetof(ReceiptDetail, CancelFlag) == 112);

// The permanent detail of a line: its first 114 bytes.
ReceiptDetail ReceiptDetailOf(const ReceiptLine& line);
// Sets the first 114 bytes of line from detail; the bytes after them are left as they are.
void ReceiptLineFrom(const ReceiptDetail& detail, ReceiptLine& line);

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
