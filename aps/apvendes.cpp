// APVENDES: the payables vendor file and its balance file.
#include "aps/apvendes.h"

#include "aps/apmisc2.h"
#include "host/storage.h"

using namespace host;

// -1 marks a closed handle here, unlike APStatusHandle, which uses 0.
int16_t VendHandles[2] = {-1, -1};
int16_t VendBalHandle = -1;
int16_t VendOpenMode = 1;

namespace {

// Opens one key of a payables file. handle is written on success alone, so after a failure it
// still holds -1 and the next call tries again.
Status OpenKey(std::string_view name, int16_t key, int16_t mode, int16_t& handle) {
  Str80 path;
  APFilePath(name, path);
  Status status;
  int16_t h = -1;
  KeyedOpen(status, path, key, mode, h);
  if (status == kStatusOk) handle = h;
  return status;
}

}  // namespace

void OpenVendors(int16_t mode, Status& status) { status = OpenVendorKey(1, mode); }

Status OpenVendorKey(int16_t key, int16_t mode) {
  if (key < 1 || key > 2) return kStatusBadArgument;
  // A reference into VendHandles, so OpenKey stores the new handle straight into the slot: key 2
  // goes to index 1.
  int16_t& handle = VendHandles[key - 1];
  if (handle != -1) return kStatusOk;
  Status status = OpenKey("APVnDes", key, mode, handle);
  // The balance file is opened once, with whichever vendor key comes first.
  if (status == kStatusOk && VendBalHandle == -1) status = OpenKey("APVnBal", 1, mode, VendBalHandle);
  return status;
}

void ReadVendor(APVendor& record, int16_t readMode, Status& status) {
  // Costs nothing once key 1 is open; VendOpenMode matters just for the first open.
  status = OpenVendorKey(1, VendOpenMode);
  if (status != kStatusOk) return;
  KeyedRead(status, VendHandles[0], &record, readMode);
}

void CloseVendors(Status& status) {
  status = kStatusOk;
  for (int16_t* handle : {&VendHandles[0], &VendHandles[1], &VendBalHandle}) {
    if (*handle == -1) continue;
    Status s;
    KeyedClose(s, *handle);
    // A failure does not stop the loop, and a later successful close does not clear it.
    if (s != kStatusOk) status = s;
    *handle = -1;
  }
}
