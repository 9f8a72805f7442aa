// ICCT: the ticket-number key forms and the permanent ticket files.
#include "ics/icct.h"

#include <string>

#include "ics/icbatch.h"
#include "ics/icchain.h"
#include "ics/icfile.h"
#include "ics/icpo.h"
#include "ics/icunit.h"

using namespace host;

// Builds and splits ticket numbers and works the permanent ticket files through batch slot 1.
// InitCT must come first, since it opens both files and binds a header to the slot the other file
// operations use. Header operations put the ticket number into key form before the file call and
// into display form after it. Detail operations reach the slot's chain with no such step.
PStr<8> CTStoredTicketNo(const PStr<1>& location, std::string_view number) {
  std::string text(location.view());
  text += number;
  return PStr<8>::of(text);
}

// The result is a view into stored, so it is valid only while stored lives unchanged. The empty
// case is split off because substr(1) on an empty view throws.
std::string_view CTTypedTicketNo(const PStr<8>& stored) {
  std::string_view v = stored.view();
  return v.empty() ? v : v.substr(1);
}

void CTTicketKeyForm(PStr<8>& ticketNo) { FormatPONumber(ticketNo); }

void CTTicketDisplayForm(PStr<8>& ticketNo) { TrimPONumber(ticketNo); }

void SetCTBatchKey(CTBatchHeader& batch, int32_t date, const PStr<1>& location) {
  batch.BatchDate = date;
  batch.BatchLocation = location;
}

void SetCTHeaderKey(CTHeader& header, int32_t date, const PStr<1>& location,
                    const PStr<8>& ticketNo) {
  header.TicketDate = date;
  header.Location = location;
  header.TicketNo = ticketNo;
}

// ---- Permanent ticket files ---------------------------------------------------------------

namespace {

constexpr int16_t kPermanentSlot = 1;

}  // namespace

void InitCT(Status& status, CTHeader& header) {
  status = kStatusOk;
  OpenICFile(status, kICCTDtlFile, 1);
  CheckICStatus(status, "icctd open ctdtl");
  OpenICFile(status, kICCTHdrFile, 1);
  CheckICStatus(status, "icctd open cthdr");
  // The handles are fetched only after both opens have passed their checks. The second pair is
  // kICNoHandle, which leaves slot 1 as the only one in use.
  InitBatching(status, ICHandle(kICCTHdrFile, 1), ICHandle(kICCTDtlFile, 1), kICNoHandle,
               kICNoHandle);
  CheckICStatus(status, "init batching");
  BeginDetails(status, header, kPermanentSlot);
  CheckICStatus(status, "init batch file1");
}

void ReadCTHdr(CTHeader& header, int16_t mode, Status& status) {
  CTTicketKeyForm(header.TicketNo);
  ReadBatchHeader(status, kPermanentSlot, header, mode);
  // Runs whatever the status, so the caller's number does not stay padded after a failed read:
  // "A12" is looked up as "A12" plus five blanks and comes back as "A12".
  CTTicketDisplayForm(header.TicketNo);
}

namespace {

// Runs change (add, modify or delete) on the permanent header slot with the ticket number in
// its stored form, gives the number back its typed form and stops with where if change failed.
void ChangeCTHdr(CTHeader& header, void (*change)(Status&, int16_t), PStrArg where) {
  Status status = kStatusOk;
  CTTicketKeyForm(header.TicketNo);
  // Only the slot is passed, so header must be the record bound to it; with another one, the
  // number put into key form would not be the number written.
  change(status, kPermanentSlot);
  CTTicketDisplayForm(header.TicketNo);
  CheckICStatus(status, where);
}

}  // namespace

void AddCTHdr(CTHeader& header) { ChangeCTHdr(header, AddBatchHeader, "add CT hdr"); }

void ModCTHdr(CTHeader& header) { ChangeCTHdr(header, ModBatchHeader, "mod CT hdr"); }

void DelCTHdr(CTHeader& header) { ChangeCTHdr(header, DelBatchHeader, "del CT hdr"); }

void ReadCTDtl(Status& status, CTDetail& record, int16_t how, int16_t n, int32_t& recno) {
  GetDetail(status, kPermanentSlot, record, how, n, recno);
}

void AddCTDtl(CTDetail& detail) { AppendDetailOrEnd(kPermanentSlot, detail, "add CT dtl"); }

void UpdCTDtl(int16_t n, CTDetail& detail) {
  UpdateDetailOrEnd(kPermanentSlot, detail, n, "upd CT dtl");
}

void DelCTDtl(int16_t n) { DeleteDetailOrEnd(kPermanentSlot, n, "del CT dtl"); }
