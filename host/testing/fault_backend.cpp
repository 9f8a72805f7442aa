// The fault-injecting storage backend's installation.
#include "host/testing/fault_backend.h"

namespace host {

FaultBackend& FaultBackendInstall(FaultTally* tally) {
  StorageBackendInUse();  // make sure there is one to wrap
  auto fault = std::make_unique<FaultBackend>(StorageBackendSwap(nullptr), tally);
  fault->Arm(0);
  FaultBackend& f = *fault;
  StorageBackendSwap(std::move(fault));
  return f;
}

void FaultBackendRemove() {
  std::unique_ptr<StorageBackend> current = StorageBackendSwap(nullptr);
  auto* fault = dynamic_cast<FaultBackend*>(current.get());
  if (fault == nullptr) {
    StorageBackendSwap(std::move(current));
    return;
  }
  StorageBackendSwap(fault->Release());
}

}  // namespace host
