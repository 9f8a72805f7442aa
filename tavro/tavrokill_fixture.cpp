// The counter-ticket program as its tests kill it while it stores a batch:
//
//   tavrokill_fixture N ARG...
//
// runs tavro with the arguments ARG... (those of the tavro command). Counted from the moment
// the batch totals start storing the batch (StoreBatch), storage call N never reaches the
// database, and the process dies at once by SIGKILL, as if the workstation lost power then:
// nothing of the program's clean-up runs, and the database keeps only what was committed
// before. A run in which call N is never reached ends as tavro's would; so does N 0.
#include <csignal>
#include <cstdlib>
#include <vector>

#include "frame/frame.h"
#include "host/testing/fault_backend.h"
#include "tavro/tavro.h"
#include "tavro/tavro8.h"

namespace {

host::FaultBackend* Fault = nullptr;
int KillAt = 0;

void ArmKill() { Fault->Arm(KillAt); }

// The failed call ends the program through its clean-up first: that is where it dies.
void CleanUpUnlessKilled() {
  if (Fault->Fired()) std::raise(SIGKILL);
  TavroCleanUp();
}

const EntryProgram kKilledTavro{"tavro", "counter-ticket batch entry, killed while storing",
                                4 * 1024, TavroMain, CleanUpUnlessKilled};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  KillAt = std::atoi(argv[1]);
  Fault = &host::FaultBackendInstall();
  StoreBatchBegins = ArmKill;
  std::vector<char*> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc + 1);  // with the closing null
  return RunEntryProgram(static_cast<int>(args.size() - 1), args.data(), kKilledTavro);
}
