// Fault sweeps: a scenario run again and again with one backend call made to fail, call 1 in
// the first run, call 2 in the second, and so on, until a run in which the call to fail never
// came. By then every call the scenario makes has failed once, each in a run of its own.
//
// Each run: fresh makes what the run starts from (a data set as the scenario expects it); a
// FaultBackend (host/testing/fault_backend.h) is installed and armed for call N; scenario runs
// and says whether it succeeded; the backend is removed; check judges what the run left.
//
// With InChild, each run's scenario runs in a child process of its own, as each run of a
// program is a process of its own: nothing the scenario leaves in memory carries into the next
// run, and a run that ends its process by itself (a key script running out, a crash) is
// reported to check instead of ending the test. fresh and check run in the test's process,
// which must have no data set open while a child runs. A child's scenario makes no test
// assertions (they would be lost with the child): it acts, check judges.
#pragma once

#include <functional>

#include "host/testing/fault_backend.h"

namespace host {

struct FaultSweepOptions {
  FaultKind Kinds = FaultKind::kAny;  // the kinds of call counted and made to fail
  Status Fails = kStatusIoError;      // the status the failing call returns
  int First = 1;                      // N of the first run
  bool InChild = false;               // each scenario in a child process
  int Limit = 100000;                 // the sweep gives up after the run of this N
};

// What one run of a sweep did.
struct FaultRun {
  int N = 0;              // the call made to fail
  bool Fired = false;     // call N came, and failed
  bool Returned = false;  // the scenario returned (false: its child process ended otherwise)
  bool Ok = false;        // the scenario returned true
};

// Runs the sweep. fresh may be empty (nothing to make). check returns false to stop the sweep
// (its run showed a fault; the runs after it would only repeat it). Returns the N of the run
// in which no fault fired; 0 when the sweep stopped before it (a check said stop, or Limit).
int FaultSweep(const FaultSweepOptions& options, const std::function<void()>& fresh,
               const std::function<bool()>& scenario,
               const std::function<bool(const FaultRun&)>& check);

// Runs scenario once (in a child process with InChild) with no call failing, and returns the
// number of calls of options.Kinds it made, also when its child ended by itself. A sweep that
// is to skip the calls of a scenario's preparation starts at First = this count + 1 of a run of
// the preparation alone.
int FaultCalls(const FaultSweepOptions& options, const std::function<bool()>& scenario);

}  // namespace host
