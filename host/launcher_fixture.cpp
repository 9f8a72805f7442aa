// A minimal entry program under the launcher, for the launcher's tests. It prints what the
// host gave it; run mode "FAIL" makes it end as after a failed file operation.
#include <cstdio>

#include "host/acctext.h"
#include "host/hostcontext.h"
#include "host/launcher.h"
#include "host/station.h"
#include "host/sysinfo.h"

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
