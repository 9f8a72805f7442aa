// ICTCT: the claim record and the deletion marker of temporary ticket headers, and the
// operations of the temporary ticket files.
#include "ics/ictct.h"

#include <string>

#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icchain.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

// Temporary ticket headers and lines go through the batching calls under slot number 2, beside the
// permanent files in slot 1, so callers name neither file nor handle. InitTCT has to run before
// the read, add, update and delete operations, because it opens the files and binds the header
// buffers they work with. DropTCTDtlFile ends the cycle for this workstation's line file. The
// marker functions stand apart from this: they rewrite a ticket number in memory and touch no
// file.
bool CTIsClaimRecord(const CTTempHeader& header) { return header.Ticket.TicketNo.empty(); }

void CTMarkDeletion(PStr<8>& ticketNo) {
  std::string t(ticketNo.view());
  // Cutting or padding to exactly 7 puts the D at index 7, where CTIsDeletionRequest looks.
  // Marking a marked number again changes nothing, since its old D is dropped here first.
  t.resize(7, ' ');
  t += 'D';
  ticketNo.assign(t);
}

bool CTIsDeletionRequest(const PStr<8>& ticketNo) {
  // The length is tested first, so index 7 is read only when it exists; a short number such as
  // "12D" is no request.
  return ticketNo.size() == 8 && ticketNo[7] == 'D';
}

void CTUnmarkDeletion(PStr<8>& ticketNo) {
  // Without this test the cut to 7 characters below would shorten an ordinary number: "A1234567"
  // would become "A123456".
  if (!CTIsDeletionRequest(ticketNo)) return;
  std::string_view t = ticketNo.view().substr(0, 7);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // The view still points into ticketNo, so the characters are copied out before assign writes
  // over them.
  std::string kept(t);
  ticketNo.assign(kept);
}

void SetCTTempHeaderKey(CTTempHeader& header, int32_t date, const PStr<1>& location,
                        int16_t station, const PStr<8>& ticketNo) {
  SetCTHeaderKey(header.Ticket, date, location, ticketNo);
  header.StationNo = station;
}

// ---- Temporary ticket files ---------------------------------------------------------------

namespace {

constexpr int16_t kPermanentSlot = 1;
constexpr int16_t kTempSlot = 2;
constexpr int16_t kTCTLineLength = sizeof(CTLine);

// The path of this workstation's ICTCD file; empty when the name is refused.
PStr<81> TCTDtlFilePath() { return ICStationFilePath(ICFileName(kICTCDFile)); }

}  // namespace

PStr<8> TCTDtlFileName() { return ICStationFileName(ICFileName(kICTCDFile)); }

// CheckICStatus ends the program on a failure, so each step can rely on the ones before it.
void InitTCT(Status& status, CTHeader& permanentHeader, CTTempHeader& tempHeader) {
  status = kStatusOk;
  PStr<81> path = TCTDtlFilePath();
  if (FileExists(path)) {
    // The handle table may still hold the file from earlier use, so it is closed before the
    // delete.
    CloseICFile(kICTCDFile);
    FileDelete(status, path);
    CheckICStatus(status, "tct fexists reldel");
  }
  RecCreate(status, path, kTCTLineLength);
  CheckICStatus(status, "create tct dtl");

  // File 54 carries the workstation's own name, so it is opened here rather than by its
  // catalogue name; its handle goes into the table like any other.
  CloseICFile(kICTCDFile);
  Handle h = kNoHandle;
  RecOpen(status, path, h);
  CheckICStatus(status, "inittct open files");
  // InitBatching below takes its handle for the line file from this table entry.
  ICHandle(kICTCDFile, 1) = h;
  for (int16_t file : {kICTCTHdrFile, kICCTDtlFile, kICCTHdrFile}) {
    OpenICFile(status, file, 1);
    CheckICStatus(status, "inittct open files");
  }

  // The handles are passed as they stand in the table, so all four files must be open by now.
  InitBatching(status, ICHandle(kICCTHdrFile, 1), ICHandle(kICCTDtlFile, 1),
               ICHandle(kICTCTHdrFile, 1), ICHandle(kICTCDFile, 1));
  CheckICStatus(status, "init batching");
  BeginDetails(status, permanentHeader, kPermanentSlot);
  CheckICStatus(status, "init batch file1");
  BeginDetails(status, tempHeader, kTempSlot);
  CheckICStatus(status, "init batch file2");
}

void ReadTCTHdr(CTTempHeader& header, int16_t mode, Status& status) {
  ReadBatchHeader(status, kTempSlot, header, mode);
}

// No record is passed: the header written is the one InitTCT bound to slot 2, so the caller fills
// that one first.
void AddTCTHdr() { ChangeHeaderOrEnd(AddBatchHeader, kTempSlot, "add temp CT hdr"); }

void ModTCTHdr() { ChangeHeaderOrEnd(ModBatchHeader, kTempSlot, "mod temp CT hdr"); }

void DelTCTHdr(Status& status) { DelBatchHeader(status, kTempSlot); }

void ReadTCTDtl(Status& status, CTLine& record, int16_t how, int16_t n, int32_t& recno) {
  GetDetail(status, kTempSlot, record, how, n, recno);
}

void AddTCTDtl(CTLine& line) { AppendDetailOrEnd(kTempSlot, line, "add temp CT dtl"); }

void UpdTCTDtl(int16_t n, CTLine& line) {
  UpdateDetailOrEnd(kTempSlot, line, n, "upd temp CT dtl");
}

void DelTCTDtl(int16_t n) { DeleteDetailOrEnd(kTempSlot, n, "del temp CT dtl"); }

void DropTCTDtlFile() {
  CloseICFile(kICTCDFile);
  PStr<81> path = TCTDtlFilePath();
  if (!FileExists(path)) return;
  // A failed delete is dropped here; the next InitTCT on this workstation removes a file left
  // behind.
  Status ignored = kStatusOk;
  FileDelete(ignored, path);
}
