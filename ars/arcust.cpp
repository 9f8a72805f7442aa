// ARCUST: the receivables customer file.
#include "ars/arcust.h"

#include <string>

#include "host/storage.h"
#include "host/sysinfo.h"

using namespace host;

int16_t CustHandles[kCustKeys] = {-1, -1, -1, -1, -1, -1};
uint8_t CustOpenMode = 0;

void OpenCustomers(uint8_t mode, Status& status) {
  // Stored before the open, because OpenCustKey takes its mode from CustOpenMode.
  CustOpenMode = mode;
  OpenCustKey(1, status);
  if (status != kStatusOk) {
    // A separate status, so that the close does not overwrite the open failure the caller needs to
    // see.
    Status ignored;
    CloseCustomers(ignored);
  }
}

void OpenCustKey(int16_t key, Status& status) {
  status = kStatusOk;
  // Checked before key - 1 is used as an index into CustHandles.
  if (key < 1 || key > kCustKeys) {
    status = kStatusBadArgument;
    return;
  }
  int16_t& handle = CustHandles[key - 1];
  if (handle != -1) return;
  SysInfo info;
  SysInfoGet(info);
  std::string path;
  status = FileNameBuild("ARCUST", info.SysPath1, info.SysPath2, path);
  if (status != kStatusOk) return;
  // Opened into a local, so a failed open leaves the key's handle at -1.
  int16_t h = -1;
  KeyedOpen(status, path, key, CustOpenMode, h);
  if (status == kStatusOk) handle = h;
}

void CloseCustomers(Status& status) {
  for (int16_t& handle : CustHandles) {
    if (handle == -1) continue;
    Status ignored;
    KeyedClose(ignored, handle);
    handle = -1;
  }
  status = kStatusOk;
}

void ReadCustomer(ARCustomer& record, int16_t readMode, Status& status) {
  status = kStatusOk;
  // Does not open key 1 itself, unlike ReadVendor: OpenCustomers must have succeeded first, or the
  // read fails with a not-open status.
  KeyedRead(status, CustHandles[0], &record, readMode);
}
