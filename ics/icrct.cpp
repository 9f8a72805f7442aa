// ICRCT: the workstation's claim record and the operations of the temporary receipt files.
#include "ics/icrct.h"

#include "host/station.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icchain.h"
#include "ics/icfile.h"
#include "ics/icmisc.h"
#include "ics/icrc.h"
#include "ics/icrcser.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"

using namespace host;

// Keeps a receipt's header and lines in temporary files while it is worked on: the header in a
// file shared by all workstations, the lines in a file of this workstation's own. InitTRC has to
// run first, since it creates and opens the files and ties the caller's two headers to batch slots
// 1 and 2. After that the short wrappers hand their work to the batch routines on slot 2, and
// DropTRCFile removes the line file at the end.
ReceiptTempHeader ReceiptClaimRecord(int16_t station) {
  ReceiptTempHeader r;
  ClearRecord(r);
  r.StationNo = station;
  return r;
}

// ---- Temporary receipt files --------------------------------------------------------------

namespace {

constexpr int16_t kPermanentSlot = 1;
constexpr int16_t kTempSlot = 2;
constexpr int16_t kLineLength = sizeof(ReceiptLine);

// True once InitTRC has begun opening the receipt files, so DropTRCFile knows there is
// something to remove.
bool gFilesOpened = false;

PStr<81> TRCDtlFilePath() { return ICStationFilePath(ICFileName(kICTRDFile)); }

// Deletes the claim record of this workstation that a run which did not end left in
// ICTRCPHD; the file's key-1 handle is open.
void RemoveLeftoverClaim() {
  // The blank claim serves as the search key: its StationNo selects the record under key 1, which
  // is unique, so there is at most one to remove.
  ReceiptTempHeader claim = ReceiptClaimRecord(StationNumber());
  Status status = kStatusOk;
  // A successful read also makes the record current on this handle, and the KeyedDelete below acts
  // on that current record.
  KeyedRead(status, ICHandle(kICTRcpHdFile, 1), &claim, kReadEqual);
  if (status == kStatusNotFound) return;
  CheckICStatus(status, "del old tRC hdr");
  CheckICStatus(ICTransBegin(), "del old tRC hdr");
  KeyedDelete(status, ICHandle(kICTRcpHdFile, 1));
  CheckICStatus(status, "del old tRC hdr");
  CheckICStatus(ICTransCommit(), "del old tRC hdr");
}

}  // namespace

void InitTRC(bool changeMode, Status& status, ReceiptHeader& permanentHeader,
             ReceiptTempHeader& tempHeader) {
  status = kStatusOk;
  // Only bit 0 of the answer matters here; it governs both the old line file and, further down,
  // the old claim and serial file.
  const bool mayDiscard = (StationFileCheck() & 1) != 0;
  PStr<81> path = TRCDtlFilePath();
  if (FileExists(path)) {
    if (!mayDiscard) {
      ShowNumberMessage("Receipt", StationNumber());
      ICFatalStop();
    }
    CloseICFile(kICTRDFile);
    FileDelete(status, path);
    CheckICStatus(status, "tRC fexists reldel");
  }
  RecCreate(status, path, kLineLength);
  CheckICStatus(status, "create tRC dtl");

  // File 59 carries the workstation's own name, so it is opened by that name; its handle goes
  // into the table like any other.
  gFilesOpened = true;
  CloseICFile(kICTRDFile);
  Handle h = kNoHandle;
  RecOpen(status, path, h);
  CheckICStatus(status, "inittRC open files");
  ICHandle(kICTRDFile, 1) = h;
  for (int16_t file : {kICTRcpHdFile, kICRcptDtFile, kICRcptHdFile}) {
    OpenICFile(status, file, 1);
    CheckICStatus(status, "inittRC open files");
  }
  if (changeMode) {
    OpenICFile(status, kICTRcpHdFile, 2);
    CheckICStatus(status, "inittRC open files");
  }

  // This has to follow the opens, because the claim is read and deleted through the key 1 handle
  // of ICTRCPHD.
  if (mayDiscard) {
    RemoveLeftoverClaim();
    DropSerialFile();
  }

  InitBatching(status, ICHandle(kICRcptHdFile, 1), ICHandle(kICRcptDtFile, 1),
               ICHandle(kICTRcpHdFile, 1), ICHandle(kICTRDFile, 1));
  CheckICStatus(status, "InitBatching");
  ClearRecord(permanentHeader);
  BeginDetails(status, permanentHeader, kPermanentSlot);
  CheckICStatus(status, "InitBatch1");
  ClearRecord(tempHeader);
  BeginDetails(status, tempHeader, kTempSlot);
  CheckICStatus(status, "InitBatch2");
}

void BeginTRCHdr(Status& status, ReceiptTempHeader& header) {
  BeginDetails(status, header, kTempSlot);
  CheckICStatus(status, "InitBatch2");
}

// Key 2 needs the handle that InitTRC opens only in change mode. That path bypasses the batch
// slot, so looking up who holds a receipt leaves the slot's header binding alone.
void ReadTRCHdr(Status& status, ReceiptTempHeader& record, int16_t key, int16_t mode) {
  if (key == 2) {
    KeyedRead(status, ICHandle(kICTRcpHdFile, 2), &record, mode);
    return;
  }
  ReadBatchHeader(status, kTempSlot, record, mode);
}

void AddTRCHdr() { ChangeHeaderOrEnd(AddBatchHeader, kTempSlot, "AddTRCHdr"); }

void ModTRCHdr() { ChangeHeaderOrEnd(ModBatchHeader, kTempSlot, "ModTRCHdr"); }

void DelTRCHdr(Status& status) { DelBatchHeader(status, kTempSlot); }

void ReadTRCDtl(Status& status, ReceiptLine& record, int16_t how, int16_t n, int32_t& recno) {
  GetDetail(status, kTempSlot, record, how, n, recno);
}

void AddTRCDtl(ReceiptLine& line) { AppendDetailOrEnd(kTempSlot, line, "AddTRCDtl"); }

void ModTRCDtl(int16_t n, ReceiptLine& line) { UpdateDetailOrEnd(kTempSlot, line, n, "ModTRCDtl"); }

void DelTRCDtl(int16_t n) { DeleteDetailOrEnd(kTempSlot, n, "DelTRCDtl"); }

void FreeTRCDtls(Status& status) { FreeAllDetails(status, kTempSlot); }

void DelTRCWithDtls(Status& status, ReceiptTempHeader& header) {
  DelBatchWithDetails(status, kTempSlot, header);
}

void DropTRCFile() {
  if (!gFilesOpened) return;
  // Cleared first, so a second call returns at once.
  gFilesOpened = false;
  CloseICFile(kICTRDFile);
  PStr<81> path = TRCDtlFilePath();
  if (!FileExists(path)) return;
  Status ignored = kStatusOk;
  FileDelete(ignored, path);
}
