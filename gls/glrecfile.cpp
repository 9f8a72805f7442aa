// Ledger record files read and written whole.
#include "gls/glrecfile.h"

#include "host/sysinfo.h"

using namespace host;

Status GLFilePath(std::string_view name, std::string& path) {
  SysInfo info;
  SysInfoGet(info);
  return FileNameBuild(name, info.SysPath1.view(), info.SysPath2.view(), path);
}

// Stand-in until the host's record-file services are published.
Status GLRecordFileRead(std::string_view, void*, size_t) { return kStatusNotOpen; }
Status GLRecordFileWrite(std::string_view, const void*, size_t) { return kStatusNotOpen; }
