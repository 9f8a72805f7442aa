// The backend chosen by the data set's name.
#include "host/internal/chosen_backend.h"

#include "host/internal/pg_backend.h"
#include "host/internal/sqlite_backend.h"
#include "host/internal/storage_wrapper.h"

namespace host {
namespace {

// Sends calls to one wrapped backend, which Create and Open replace when the name they get is of
// the other kind, and carries the last busy wait over to the replacement.
class ChosenBackend final : public StorageBackendWrapper {
 public:
  ChosenBackend() : StorageBackendWrapper(MakeSqliteBackend()) {}

  Status Create(const std::string& dir) override { return Choose(dir).Create(dir); }
  Status Open(const std::string& dir) override { return Choose(dir).Open(dir); }
  void SetBusyWait(int ms) override {
    busyMs_ = ms;
    target().SetBusyWait(ms);
  }

 private:
  StorageBackend& Choose(const std::string& name) {
    bool onServer = IsPgDataSetName(name);
    if (onServer != onServer_) {
      target().Close();
      Retarget(onServer ? MakePgBackend() : MakeSqliteBackend());
      target().SetBusyWait(busyMs_);
      onServer_ = onServer;
    }
    return target();
  }

  // Must agree with the SQLite backend the constructor makes; starting at true would make the
  // first server name skip its swap.
  bool onServer_ = false;
  int busyMs_ = 5000;
};

}  // namespace

std::unique_ptr<StorageBackend> MakeChosenBackend() { return std::make_unique<ChosenBackend>(); }

}  // namespace host
