// The shared record operations of the reference-record modules.
#include "ics/icrecfam.h"

#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// The handle of key keyNo of file fileNo; -1 (not open) for numbers outside the table.
Handle HandleOf(int16_t fileNo, int16_t keyNo) {
  if (fileNo < 1 || fileNo > kICHandleRows || keyNo < 1 || keyNo > kICKeysPerFile)
    return kNoHandle;
  return ICHandle(fileNo, keyNo);
}

}  // namespace

void ICRecRead(int16_t fileNo, int16_t keyNo, void* record, int16_t mode, Status& status) {
  KeyedRead(status, HandleOf(fileNo, keyNo), record, mode);
}

void ICRecAdd(int16_t fileNo, int16_t keyNo, const void* record, PStrArg where) {
  Status status = kStatusOk;
  KeyedAdd(status, HandleOf(fileNo, keyNo), record);
  CheckICStatus(status, where);
}

void ICRecMod(int16_t fileNo, int16_t keyNo, const void* record, PStrArg where) {
  Status status = kStatusOk;
  KeyedModify(status, HandleOf(fileNo, keyNo), record);
  CheckICStatus(status, where);
}

void ICRecDel(int16_t fileNo, int16_t keyNo, PStrArg where) {
  Status status = kStatusOk;
  KeyedDelete(status, HandleOf(fileNo, keyNo));
  CheckICStatus(status, where);
}
