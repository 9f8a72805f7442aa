// ICRC: copies between the receipt on the screens and its stored form, and the operations of
// the permanent receipt files.
#include "ics/icrc.h"

#include "ics/icbatch.h"
#include "ics/icchain.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

// Moves receipts between their screen and stored forms and runs the permanent receipt files
// through the shared batch operations, always on one slot. InitRC must come first, because it
// opens the files and sets up that slot. ReadRCHdr or BeginRCHdr then chooses the header that
// later header and detail calls work on, which is why the header writes take no record.
void CopyReceiptFields(const ReceiptTempHeader& from, ReceiptHeader& to) {
  to.Receipt = from.Receipt;
}

void CopyReceiptFields(const ReceiptHeader& from, ReceiptTempHeader& to) {
  to.Receipt = from.Receipt;
}

// ---- Permanent receipt files --------------------------------------------------------------

namespace {

constexpr int16_t kPermanentSlot = 1;

}  // namespace

void InitRC(Status& status, ReceiptHeader& header) {
  OpenICFile(status, kICRcptDtFile, 1);
  CheckICStatus(status, "oprcdtl");
  OpenICFile(status, kICRcptHdFile, 1);
  CheckICStatus(status, "oprchdr");
  // The header handle goes before the detail handle in each pair; the second pair stays without
  // files.
  InitBatching(status, ICHandle(kICRcptHdFile, 1), ICHandle(kICRcptDtFile, 1), kICNoHandle,
               kICNoHandle);
  CheckICStatus(status, "InitBatching");
  // Binding needs the slot set up just above.
  BeginDetails(status, header, kPermanentSlot);
  CheckICStatus(status, "InitBatch");
}

void BeginRCHdr(ReceiptHeader& header) {
  Status status = kStatusOk;
  BeginDetails(status, header, kPermanentSlot);
  CheckICStatus(status, "initrchdr");
}

void ReadRCHdr(ReceiptHeader& header, int16_t mode, Status& status) {
  ReadBatchHeader(status, kPermanentSlot, header, mode);
}

void AddRCHdr() { ChangeHeaderOrEnd(AddBatchHeader, kPermanentSlot, "AddRCHdr"); }
void ModRCHdr() { ChangeHeaderOrEnd(ModBatchHeader, kPermanentSlot, "ModRCHdr"); }
void DelRCHdr() { ChangeHeaderOrEnd(DelBatchHeader, kPermanentSlot, "DelRCHdr"); }

void ReadRCDtl(Status& status, ReceiptDetail& record, int16_t how, int16_t n, int32_t& recno) {
  GetDetail(status, kPermanentSlot, record, how, n, recno);
}

void AddRCDtl(ReceiptDetail& detail) { AppendDetailOrEnd(kPermanentSlot, detail, "AddRCDtl"); }

void ModRCDtl(int16_t n, ReceiptDetail& detail) {
  UpdateDetailOrEnd(kPermanentSlot, detail, n, "ModRCDtl");
}

void DelRCDtl(int16_t n) { DeleteDetailOrEnd(kPermanentSlot, n, "DelRCDtl"); }

// The bound header loses its details in memory only, so the stored header keeps its old anchors
// until it is rewritten or deleted.
void FreeRCDtls(Status& status) { FreeAllDetails(status, kPermanentSlot); }

void DelRCWithDtls(Status& status, ReceiptHeader& header) {
  DelBatchWithDetails(status, kPermanentSlot, header);
}
