// Fault sweeps, run in the test's process or one child process a run.
#include "host/testing/fault_sweep.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace host {
namespace {

// Memory the test's process shares with the child of a run: the child's backend counts into
// Tally, and the child notes how its scenario returned.
struct ChildPage {
  FaultTally Tally;
  bool Returned = false;
  bool Ok = false;
};

// One run with call n of the options' kinds failing (none when n is 0).
FaultRun RunOnce(const FaultSweepOptions& o, int n, const std::function<bool()>& scenario,
                 int* calls) {
  FaultRun run;
  run.N = n;
  if (!o.InChild) {
    FaultBackend& fault = FaultBackendInstall();
    fault.Arm(n, o.Kinds, o.Fails);
    run.Ok = scenario();
    run.Returned = true;
    run.Fired = fault.Fired();
    if (calls != nullptr) *calls = fault.Calls();
    FaultBackendRemove();
    return run;
  }
  void* shared = ::mmap(nullptr, sizeof(ChildPage), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) return run;
  auto* page = new (shared) ChildPage;
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    FaultBackend& fault = FaultBackendInstall(&page->Tally);
    fault.Arm(n, o.Kinds, o.Fails);
    page->Ok = scenario();
    page->Returned = true;
    std::fflush(nullptr);
    ::_exit(0);
  }
  if (pid > 0) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.Returned = page->Returned;
    run.Ok = page->Ok;
    run.Fired = page->Tally.Fired;
    if (calls != nullptr) *calls = page->Tally.Calls;
  }
  ::munmap(shared, sizeof(ChildPage));
  return run;
}

}  // namespace

int FaultSweep(const FaultSweepOptions& options, const std::function<void()>& fresh,
               const std::function<bool()>& scenario,
               const std::function<bool(const FaultRun&)>& check) {
  for (int n = options.First > 0 ? options.First : 1; n <= options.Limit; ++n) {
    if (fresh) fresh();
    FaultRun run = RunOnce(options, n, scenario, nullptr);
    if (!check(run)) return 0;
    if (!run.Fired) return n;
  }
  return 0;
}

int FaultCalls(const FaultSweepOptions& options, const std::function<bool()>& scenario) {
  int calls = 0;
  RunOnce(options, 0, scenario, &calls);
  return calls;
}

}  // namespace host
