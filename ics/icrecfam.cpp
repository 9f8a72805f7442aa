// The shared record operations of the reference-record modules.
#include "ics/icrecfam.h"

#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

void ICRecRead(int16_t fileNo, int16_t keyNo, void* record, int16_t mode, Status& status) {
  KeyedRead(status, ICHandle(fileNo, keyNo), record, mode);
}

void ICRecAdd(int16_t fileNo, int16_t keyNo, const void* record, PStrArg where) {
  Status status = kStatusOk;
  KeyedAdd(status, ICHandle(fileNo, keyNo), record);
  CheckICStatus(status, where);
}

void ICRecMod(int16_t fileNo, int16_t keyNo, const void* record, PStrArg where) {
  Status status = kStatusOk;
  KeyedModify(status, ICHandle(fileNo, keyNo), record);
  CheckICStatus(status, where);
}

void ICRecDel(int16_t fileNo, int16_t keyNo, PStrArg where) {
  Status status = kStatusOk;
  KeyedDelete(status, ICHandle(fileNo, keyNo));
  CheckICStatus(status, where);
}
