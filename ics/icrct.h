// ICRCT: the records of the temporary receipt files and their operations.
//
// ICTRCPHD holds one ReceiptTempHeader per workstation that runs the receipt program in the
// mode that changes stored receipts: its claim record, whose ReceiptNo names the stored
// receipt that workstation has taken (0 while idle). The same record is the program's
// in-memory receipt header. A receipt's lines live in the workstation's ICTRD file as
// ReceiptLine records while the receipt is on the screens.
//
// Keys of ICTRCPHD: key 1 StationNo (unique, one record per workstation); key 2 ReceiptNo
// (duplicates, since every idle record carries 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gls/glmisc.h"
#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// ReceiptBody, 383 bytes: a receipt's own fields, held alike by the stored header
// (ReceiptHeader, ics/icrc.h) after its anchor and by the temporary one after its anchor and
// StationNo. The spare byte that ends each header is not part of it.
//
//   offset width field            meaning
//   0      4     ReceiptNo        1 to 32767; 0 in an idle claim record
//   4      4     ReceiptDate
//   8      2     Location         PStr<1>, receiving location ID
//   10     4     VendorNo
//   14     41    VendorName       PStr<40>
//   55     1     -                spare
//   56     30    Address1         PStr<29>
//   86     30    Address2         PStr<29>
//   116    30    Address3         PStr<29>
//   146    9     InvoiceNo        PStr<8>, the vendor's invoice number
//   155    1     -                spare
//   156    4     InvoiceDate
//   160    10    ReceiptsAmount   total of the lines with a positive extension
//   170    10    ReturnsAmount    total of the lines with a negative extension
//   180    36    DistAccount[6]   GLAccountNo: accounts of the other charges
//   216    60    DistAmount[6]    amounts of those charges
//   276    10    CODCheckAmount
//   286    9     CODCheckRef      PStr<8>, then 1 spare
//   296    10    CODCashAmount
//   306    9     CODCashRef       PStr<8>, then 1 spare
//   316    10    PrepaidAmount
//   326    9     PrepaidRef       PStr<8>, then 1 spare
//   336    10    APVoucherAmount  the part of the invoice left to payables
//   346    4     DueDate
//   350    4     DiscountDate
//   354    10    DiscountPercent
//   364    10    DiscountAmount
//   374    9     APVoucherRef     PStr<8> (the spare byte after it belongs to each header)
struct ReceiptBody {
  host::I32 ReceiptNo;
  host::DateField ReceiptDate;
  host::PStr<1> Location;
  host::I32 VendorNo;
  host::PStr<40> VendorName;
  uint8_t Spare55;
  host::PStr<29> Address1;
  host::PStr<29> Address2;
  host::PStr<29> Address3;
  host::PStr<8> InvoiceNo;
  uint8_t Spare155;
  host::DateField InvoiceDate;
  host::Decimal10 ReceiptsAmount;
  host::Decimal10 ReturnsAmount;
  GLAccountNo DistAccount[6];
  host::Decimal10 DistAmount[6];
  host::Decimal10 CODCheckAmount;
  host::PStr<8> CODCheckRef;
  uint8_t Spare295;
  host::Decimal10 CODCashAmount;
  host::PStr<8> CODCashRef;
  uint8_t Spare315;
  host::Decimal10 PrepaidAmount;
  host::PStr<8> PrepaidRef;
  uint8_t Spare335;
  host::Decimal10 APVoucherAmount;
  host::DateField DueDate;
  host::DateField DiscountDate;
  host::Decimal10 DiscountPercent;
  host::Decimal10 DiscountAmount;
  host::PStr<8> APVoucherRef;
};
static_assert(sizeof(ReceiptBody) == 383);
static_assert(offsetof(ReceiptBody, ReceiptNo) == 0);
static_assert(offsetof(ReceiptBody, ReceiptDate) == 4);
static_assert(offsetof(ReceiptBody, Location) == 8);
static_assert(offsetof(ReceiptBody, VendorNo) == 10);
static_assert(offsetof(ReceiptBody, VendorName) == 14);
static_assert(offsetof(ReceiptBody, Address1) == 56);
static_assert(offsetof(ReceiptBody, Address2) == 86);
static_assert(offsetof(ReceiptBody, Address3) == 116);
static_assert(offsetof(ReceiptBody, InvoiceNo) == 146);
static_assert(offsetof(ReceiptBody, InvoiceDate) == 156);
static_assert(offsetof(ReceiptBody, ReceiptsAmount) == 160);
static_assert(offsetof(ReceiptBody, ReturnsAmount) == 170);
static_assert(offsetof(ReceiptBody, DistAccount) == 180);
static_assert(offsetof(ReceiptBody, DistAmount) == 216);
static_assert(offsetof(ReceiptBody, CODCheckAmount) == 276);
static_assert(offsetof(ReceiptBody, CODCheckRef) == 286);
static_assert(offsetof(ReceiptBody, CODCashAmount) == 296);
static_assert(offsetof(ReceiptBody, CODCashRef) == 306);
static_assert(offsetof(ReceiptBody, PrepaidAmount) == 316);
static_assert(offsetof(ReceiptBody, PrepaidRef) == 326);
static_assert(offsetof(ReceiptBody, APVoucherAmount) == 336);
static_assert(offsetof(ReceiptBody, DueDate) == 346);
static_assert(offsetof(ReceiptBody, DiscountDate) == 350);
static_assert(offsetof(ReceiptBody, DiscountPercent) == 354);
static_assert(offsetof(ReceiptBody, DiscountAmount) == 364);
static_assert(offsetof(ReceiptBody, APVoucherRef) == 374);

// ReceiptTempHeader, 396 bytes (record of ICTRCPHD).
//
//   offset width field            meaning
//   0      4     FirstDetail      header anchor: first line in ICTRD, 0 = none
//   4      4     LastDetail       header anchor: last line
//   8      2     DetailCount      header anchor: number of lines
//   10     2     StationNo        owning workstation                   key 1
//   12     383   Receipt          ReceiptBody; Receipt.ReceiptNo at 12  key 2
//   395    1     -                spare
struct ReceiptTempHeader {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
  host::I16 StationNo;
  ReceiptBody Receipt;
  uint8_t Spare395;
};
static_assert(sizeof(ReceiptTempHeader) == 396);
static_assert(offsetof(ReceiptTempHeader, FirstDetail) == 0);
static_assert(offsetof(ReceiptTempHeader, LastDetail) == 4);
static_assert(offsetof(ReceiptTempHeader, DetailCount) == 8);
static_assert(offsetof(ReceiptTempHeader, StationNo) == 10);
static_assert(offsetof(ReceiptTempHeader, Receipt) == 12);
static_assert(offsetof(ReceiptTempHeader, Spare395) == 395);

// Keys of ICTRCPHD: 1 the workstation, unique; 2 the receipt number, duplicates (every idle
// record carries 0).
inline constexpr host::RecordKey<ReceiptTempHeader> kReceiptTempHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ReceiptTempHeader, StationNo, kSegInt)},
    {host::kKeyDuplicates, HOST_KEY_FIELD(ReceiptTempHeader, Receipt.ReceiptNo, kSegInt)},
};

// ReceiptDetail, 114 bytes (record of ICRCPTDT, ics/icrc.h): a stored receipt detail, and the
// Detail that begins every ReceiptLine.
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

// ReceiptLine, 198 bytes (record of ICTRD and one line of the program's page of lines): its
// Detail, the permanent form of the line, then the fields only the screens and the temporary
// file hold. Detail as a line holds it:
//   Detail.ReceiptNo      set on lines loaded from a stored receipt, else 0
//   Detail.PONumber       the order the line is received against
//   Detail.PartNo         the vendor's part number
//   Detail.UnitOfMeasure  unit of the quantities and the unit cost
//   Detail.UnitFactor     stocking units per unit; 1 for the stocking unit
//   Detail.Extension      line amount
//   Detail.QtyReceived    in the line's unit; negative for a return
//   Detail.CancelFlag     1 only while a stored cancellation is loaded
//
//   offset width field             meaning
//   0      114   Detail            ReceiptDetail; Detail.NextDetail, Detail.PrevDetail are the
//                                  line's links in ICTRD
//   114    41    ItemDescription   PStr<40>
//   155    1     -                 spare
//   156    10    UnitCost          cost per UnitOfMeasure
//   166    7     CostNote          PStr<6>, then 1 spare: "(app)" when approximate
//   174    4     QtyOpen           open on the order line before this receipt
//   178    4     QtyCanceled       canceled on the order line by this receipt
//   182    4     QtyRemaining      shown as "Remaining on Order"
//   186    1     Serialized        the item asks for serial numbers
//   187    1     ShowSerials       answer to "Show Serial Numbers? (Y/N)"
//   188    4     FirstSerialBlock  first SerialBlock of the line, 0 = none
//   192    1     -                 spare
//   193    1     InUse             filled from an item or an order line
//   194    1     -                 spare
//   195    1     BadPO             the order was not found on load
//   196    1     BadPOLine         the order line was not found on load
//   197    1     -                 spare
struct ReceiptLine {
  ReceiptDetail Detail;
  host::PStr<40> ItemDescription;
  uint8_t Spare155;
  host::Decimal10 UnitCost;
  host::PStr<6> CostNote;
  uint8_t Spare173;
  host::I32 QtyOpen;
  host::I32 QtyCanceled;
  host::I32 QtyRemaining;
  uint8_t Serialized;
  uint8_t ShowSerials;
  host::I32 FirstSerialBlock;
  uint8_t Spare192;
  uint8_t InUse;
  uint8_t Spare194;
  uint8_t BadPO;
  uint8_t BadPOLine;
  uint8_t Spare197;
};
static_assert(sizeof(ReceiptLine) == 198);
static_assert(offsetof(ReceiptLine, Detail) == 0);
static_assert(offsetof(ReceiptLine, ItemDescription) == 114);
static_assert(offsetof(ReceiptLine, UnitCost) == 156);
static_assert(offsetof(ReceiptLine, CostNote) == 166);
static_assert(offsetof(ReceiptLine, QtyOpen) == 174);
static_assert(offsetof(ReceiptLine, QtyCanceled) == 178);
static_assert(offsetof(ReceiptLine, QtyRemaining) == 182);
static_assert(offsetof(ReceiptLine, Serialized) == 186);
static_assert(offsetof(ReceiptLine, ShowSerials) == 187);
static_assert(offsetof(ReceiptLine, FirstSerialBlock) == 188);
static_assert(offsetof(ReceiptLine, InUse) == 193);
static_assert(offsetof(ReceiptLine, BadPO) == 195);
static_assert(offsetof(ReceiptLine, BadPOLine) == 196);

// The workstation's idle claim record: all zero but StationNo.
ReceiptTempHeader ReceiptClaimRecord(int16_t station);

struct ReceiptHeader;

// ---- Temporary receipt files (batch slot 2) -------------------------------------------
//
// ICTRCPHD (file 58, shared by all workstations; key 2 opened in the mode that changes stored
// receipts) and this workstation's ICTRD file (file 59, ReceiptLine records), named "ICTRD"
// followed by the workstation suffix. Operations without a where-text return the status (0,
// 101 none, or the failure); the others end the program through CheckICStatus with the
// quoted where-text. Header writes act on the header bound to slot 2.

// Prepares the receipt files of a run. A leftover ICTRD file of this workstation is deleted
// ("tRC fexists reldel") when the host lets this run discard its leftover work files
// (StationFileCheck); otherwise message 83 names this workstation and "Receipt" and the program
// ends. Then an empty ICTRD file is created ("create tRC dtl") and files 59, 58 (key 1, and
// key 2 when changeMode), 57 and 56 are opened ("inittRC open files"). When leftovers may be
// discarded, this workstation's claim record and serial-number file from a run that did not
// end are removed ("del old tRC hdr"), so its receipt is free again and a new claim record can
// be added. Last, batching is set up with slot 1 = (56, 57) and slot 2 = (58, 59)
// ("InitBatching"), permanentHeader is cleared and bound to slot 1 ("InitBatch1") and
// tempHeader cleared and bound to slot 2 ("InitBatch2"). status 0 when done.
void InitTRC(bool changeMode, host::Status& status, ReceiptHeader& permanentHeader,
             ReceiptTempHeader& tempHeader);

// Binds header to slot 2 with no lines ("InitBatch2"); status 0.
void BeginTRCHdr(host::Status& status, ReceiptTempHeader& header);

// key 1: ReadBatchHeader on slot 2 by StationNo with the host's read mode. key 2: a read of
// ICTRCPHD by ReceiptNo through its key-2 handle into record, which is not bound to the slot.
// status 0, 101 or the failure.
void ReadTRCHdr(host::Status& status, ReceiptTempHeader& record, int16_t key, int16_t mode);

void AddTRCHdr();  // "AddTRCHdr"
void ModTRCHdr();  // "ModTRCHdr"
// Deletes the header bound to slot 2 (its current record).
void DelTRCHdr(host::Status& status);

// GetDetail on slot 2 (how as ReadRCDtl). status 0 with recno, 101 or the failure.
void ReadTRCDtl(host::Status& status, ReceiptLine& record, int16_t how, int16_t n,
                int32_t& recno);
void AddTRCDtl(ReceiptLine& line);             // "AddTRCDtl"
void ModTRCDtl(int16_t n, ReceiptLine& line);  // "ModTRCDtl"
void DelTRCDtl(int16_t n);                     // "DelTRCDtl"

// Frees every line of the header bound to slot 2 and leaves it with none (in memory).
void FreeTRCDtls(host::Status& status);

// DelBatchWithDetails on slot 2 with header's key.
void DelTRCWithDtls(host::Status& status, ReceiptTempHeader& header);

// At the end of the program, when InitTRC opened the receipt files: closes file 59 and
// deletes this workstation's ICTRD file if it exists. Statuses are not tested.
void DropTRCFile();
