// APMISC2: paths of the payables files.
#include "aps/apmisc2.h"

#include "host/sysinfo.h"

using namespace host;

void APFilePath(PStrArg name, Str80& path) {
  Str80 upperName;
  StrAssign(upperName, name);
  // Callers pass mixed-case names, so "APVnDes" becomes "APVNDES" before the path is built.
  StrUpper(80, upperName);
  SysInfo info;
  SysInfoGet(info);
  // Changes just the local copy in info.
  StrUpper(6, info.SysPath2);
  PStr<8> path1;
  StrAssign(path1, info.SysPath1);
  FileNameBuild(upperName, path1, info.SysPath2, path);
}
