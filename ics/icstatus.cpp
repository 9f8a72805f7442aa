// ICSTATUS: read and write of the inventory status record.
#include "ics/icstatus.h"

#include "host/storage.h"
#include "ics/icfile.h"

using namespace host;

ICStatus ICStatusRec;

CTDrawerEntry* CTDrawerAt(ICStatus& record, int16_t index) {
  if (index < 1 || index > kCTDrawerCount) return nullptr;
  return &record.CTDrawerTable[index - 1];
}

namespace {

// The handle of ICSTATUS, opened when it is not open yet; -1 when that failed.
Handle StatusHandle() {
  Status ignored = kStatusOk;
  if (ICHandlesFresh || ICHandle(kICStatusFile, 1) == kICNoHandle)
    OpenICFile(ignored, kICStatusFile, 1);
  return ICHandle(kICStatusFile, 1);
}

}  // namespace

void ReadICStatus(Status& status, ICStatus& record) {
  Handle h = StatusHandle();
  if (h == kICNoHandle) {
    status = kStatusNotOpen;
    return;
  }
  RecRead(status, h, 0, &record);
}

void WriteICStatus(Status& status, ICStatus& record) {
  Handle h = StatusHandle();
  if (h == kICNoHandle) {
    status = kStatusNotOpen;
    return;
  }
  ++record.ChangeCount;
  RecWrite(status, h, 0, &record);
}
