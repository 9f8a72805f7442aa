// A minimal entry program under the launcher, for the launcher's tests. It prints what the
// host gave it; run mode "FAIL" makes it end as after a failed file operation, "KEY" makes a
// work file of its workstation, waits for a key and removes the file again, "LOCK" takes the
// inventory ledger's shared lock and prints whether it got it.
#include <cstdio>

#include "host/acctext.h"
#include "host/hostcontext.h"
#include "host/launcher.h"
#include "host/locks.h"
#include "host/station.h"
#include "host/storage.h"
#include "host/sysinfo.h"
#include "host/terminal.h"

namespace {

uint16_t Entry(uint16_t startWord) {
  host::SysInfo info;
  host::SysInfoGet(info);
  host::Str80 suffix;
  host::StationSuffix(suffix);
  std::printf("mode=%s date=%d station=%d suffix=%s gl=%s\n", info.RunMode.str().c_str(),
              static_cast<int>(info.SystemDate.get()), static_cast<int>(host::StationNumber()),
              suffix.str().c_str(),
              host::GLAccountText(info.SysGLAccount, host::NoAccountAs::Zeros).c_str());
  std::fflush(stdout);
  if (info.RunMode.str() == "KEY") {
    host::Str80 work;
    work.assign("WORK" + suffix.str());
    host::Status st = host::kStatusOk;
    host::RecCreate(st, work, 4);
    host::ReadKey();
    host::FileDelete(st, work);
  }
  if (info.RunMode.str() == "LOCK") std::printf("locked=%d\n", host::AppLock(0, 0, 2) ? 1 : 0);
  if (info.RunMode.str() == "FAIL") {
    const host::HostContext* context = host::HostContextGet();
    throw host::HostReturn{startWord, context->ReturnSegment, context->ReturnOffset,
                           host::HostReturnReason::FileFailure};
  }
  return startWord;
}

}  // namespace

int main(int argc, char** argv) {
  return host::RunProgram(argc, argv, {"launcher_fixture", "launcher test program", Entry});
}
