// APSTATUS: the payables status record.
#include "aps/apstatus.h"

#include "aps/apmisc2.h"
#include "host/storage.h"

using namespace host;

int16_t APStatusHandle = 0;

void OpenAPStatus(Status& status) {
  Status ignored;
  // Closing first sets the handle to 0, and its status is dropped so that status reports the open
  // alone.
  CloseAPStatus(ignored);
  Str80 path;
  APFilePath("APStatus", path);
  int16_t h = -1;
  RecOpen(status, path, h);
  if (status == kStatusOk) APStatusHandle = h;
}

void ReadAPStatus(APStatus& record, Status& status) {
  status = kStatusOk;
  // Leaves an already open file as it is, so repeated reads share one handle.
  if (APStatusHandle == 0) OpenAPStatus(status);
  if (status != kStatusOk) return;
  RecRead(status, APStatusHandle, 0, &record);
}

void CloseAPStatus(Status& status) {
  status = kStatusOk;
  if (APStatusHandle != 0) RecClose(status, APStatusHandle);
  // Zeroed even when RecClose fails.
  APStatusHandle = 0;
}
