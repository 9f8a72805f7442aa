// Ledger record files read and written whole.
#include "gls/glrecfile.h"

#include "host/storage.h"
#include "host/sysinfo.h"

using namespace host;

Status GLFilePath(std::string_view name, std::string& path) {
  SysInfo info;
  SysInfoGet(info);
  return FileNameBuild(name, info.SysPath1, info.SysPath2, path);
}

namespace {

// Opens file name, runs op on the handle, closes it; the first failure is the result.
template <typename Op>
Status WithRecordFile(std::string_view name, Op op) {
  std::string path;
  Status status = GLFilePath(name, path);
  if (status != kStatusOk) return status;
  int16_t h = -1;
  RecOpen(status, path, h);
  if (status != kStatusOk) return status;
  op(status, h);
  Status closed;
  RecClose(closed, h);
  return status != kStatusOk ? status : closed;
}

}  // namespace

Status GLRecordFileRead(std::string_view name, void* record) {
  return WithRecordFile(name, [&](Status& st, int16_t h) { RecRead(st, h, 0, record); });
}

Status GLRecordFileWrite(std::string_view name, const void* record) {
  return WithRecordFile(name, [&](Status& st, int16_t h) { RecWrite(st, h, 0, record); });
}
