// ICCTMP: the key of a ticket's payment record and the operations of the two payment files.
#include "ics/icctmp.h"

#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

// Fills payment keys from ticket headers and reads, adds, changes and deletes payment records in a
// permanent and a temporary file. The public operations of both files share four helpers and
// differ only in file number and where-text. Reads return their status, whereas writes hand theirs
// to CheckICStatus. The ticket number is not reformatted here, so "A123" goes into the key without
// padding.
void SetCTPaymentKey(CTPayment& payment, const CTHeader& ticket) {
  payment.TicketDate = ticket.TicketDate;
  payment.Location = ticket.Location;
  payment.TicketNo = ticket.TicketNo;
  payment.TicketType = ticket.TicketType;
}

// ---- Payment files ------------------------------------------------------------------------

namespace {

// A read and the change or delete after it get the same key 1 handle, which is what ties them to
// the same current record.
Handle PaymentHandle(int16_t file) { return ICHandle(file, 1); }

void Read(int16_t file, CTPayment& record, int16_t mode, Status& status) {
  KeyedRead(status, PaymentHandle(file), &record, mode);
}

void Add(int16_t file, const CTPayment& record, const char* where) {
  Status status = kStatusOk;
  KeyedAdd(status, PaymentHandle(file), &record);
  CheckICStatus(status, where);
}

void Mod(int16_t file, const CTPayment& record, const char* where) {
  Status status = kStatusOk;
  KeyedModify(status, PaymentHandle(file), &record);
  CheckICStatus(status, where);
}

// Takes no record, because the one last read through this handle is deleted.
void Del(int16_t file, const char* where) {
  Status status = kStatusOk;
  KeyedDelete(status, PaymentHandle(file));
  CheckICStatus(status, where);
}

}  // namespace

void ReadCTMP(CTPayment& record, int16_t mode, Status& status) {
  Read(kICCTmpFile, record, mode, status);
}
void AddCTMP(const CTPayment& record) { Add(kICCTmpFile, record, "AddCTMP"); }
void ModCTMP(const CTPayment& record) { Mod(kICCTmpFile, record, "ModCTMP"); }
// The argument is ignored, so setting a key in it does not choose the record; a ReadCTMP must do
// that first.
void DelCTMP(const CTPayment&) { Del(kICCTmpFile, "DelCTMP"); }
void ReadCTtMP(CTPayment& record, int16_t mode, Status& status) {
  Read(kICCTTmpFile, record, mode, status);
}
void AddCTtMP(const CTPayment& record) { Add(kICCTTmpFile, record, "AddCTtMP"); }
void ModCTtMP(const CTPayment& record) { Mod(kICCTTmpFile, record, "ModCTtMP"); }
void DelCTtMP(const CTPayment&) { Del(kICCTTmpFile, "DelCTtMP"); }
