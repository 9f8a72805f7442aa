// APSTATUS: the payables status record.
#include "aps/apstatus.h"

#include "aps/apmisc2.h"
#include "gls/storage_standin.h"

using namespace host;
using namespace standin;

int16_t APStatusHandle = 0;

namespace {
// Whether APStatusHandle holds an open file; kept apart from the handle's value because the
// host may hand out 0 as a valid handle.
bool statusOpen = false;
}  // namespace

void OpenAPStatus(Status& status) {
  Status ignored;
  CloseAPStatus(ignored);
  Str80 path;
  APFilePath("APStatus", path);
  int16_t h = -1;
  RecOpen(status, path, h);
  if (status != kStatusOk) return;
  APStatusHandle = h;
  statusOpen = true;
}

void ReadAPStatus(APStatus& record, Status& status) {
  status = kStatusOk;
  if (!statusOpen) OpenAPStatus(status);
  if (status != kStatusOk) return;
  RecRead(status, APStatusHandle, 0, &record);
}

void CloseAPStatus(Status& status) {
  status = kStatusOk;
  if (statusOpen) RecClose(status, APStatusHandle);
  statusOpen = false;
  APStatusHandle = 0;
}
