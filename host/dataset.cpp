// The data set: its directory and database, and the host settings.
#include "host/dataset.h"

#include <sys/stat.h>

#include <cerrno>

#include "host/storage.h"
#include "host/internal/pg_backend.h"
#include "host/internal/storage_backend.h"

namespace host {
namespace {

struct DataSetState {
  // Empty means no data set is open; SettingGet and SettingSet test this before they touch the
  // backend.
  std::string Dir;
  int BusyMs = 5000;
  bool LastOnServer = false;  // the last create or open was of a server data set
};

// One state per process, constructed on first use.
DataSetState& D() {
  static DataSetState d;
  return d;
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The backend in use, told the busy wait; it picks SQLite or the server by the name it is
// given (host/internal/chosen_backend.h).
StorageBackend& BackendFor(const std::string& name) {
  // Recorded before the create or open is tried, so that DataSetLastError knows after a failure
  // whether to ask the server side.
  D().LastOnServer = IsPgDataSetName(name);
  StorageBackend& b = StorageBackendInUse();
  b.SetBusyWait(D().BusyMs);
  return b;
}

}  // namespace

Status DataSetCreate(const std::string& dir) {
  // The open data set is closed first, so it stays closed even when the create then fails.
  DataSetClose();
  if (dir.empty()) return kStatusNoFile;
  if (IsPgDataSetName(dir)) {
    Status st = BackendFor(dir).Create(dir);
    if (st == kStatusOk) D().Dir = dir;
    return st;
  }
  // Remembers whether this call made the directory, so that a failed create removes only its own.
  // rmdir takes only an empty directory, so one with files in it stays.
  bool made = false;
  if (!IsDirectory(dir)) {
    // mkdir makes a single level, so a missing parent ends here as kStatusNoFile.
    if (::mkdir(dir.c_str(), 0777) != 0) return kStatusNoFile;
    made = true;
  }
  Status st = BackendFor(dir).Create(dir);
  if (st != kStatusOk) {
    if (made) ::rmdir(dir.c_str());
    return st;
  }
  D().Dir = dir;
  return kStatusOk;
}

Status DataSetOpen(const std::string& dir) {
  DataSetClose();
  if (dir.empty() || (!IsPgDataSetName(dir) && !IsDirectory(dir))) return kStatusNoFile;
  Status st = BackendFor(dir).Open(dir);
  if (st != kStatusOk) return st;
  D().Dir = dir;
  return kStatusOk;
}

void DataSetClose() {
  StorageReset();
  StorageBackendInUse().Close();
  D().Dir.clear();
}

std::string DataSetDir() { return D().Dir; }

bool DataSetOnServer(const std::string& name) { return IsPgDataSetName(name); }

bool DataSetNameUsable(const std::string& name, std::string& error) {
  if (!IsPgDataSetName(name)) return true;
  PgDataSetName parsed;
  return PgDataSetNameParse(name, parsed, error);
}

Status DataSetDrop(const std::string& name) {
  if (!IsPgDataSetName(name)) return kStatusBadName;
  // Dropping the data set that is open closes it first, so Dir does not go on naming a removed
  // one.
  if (D().Dir == name) DataSetClose();
  return PgDataSetDrop(name);
}

std::string DataSetLastError() { return D().LastOnServer ? PgLastError() : std::string(); }

void DataSetBusyWait(int milliseconds) {
  D().BusyMs = milliseconds < 0 ? 0 : milliseconds;
  StorageBackendInUse().SetBusyWait(D().BusyMs);
}

std::string DataSetBusyWaitText() {
  int ms = D().BusyMs;
  std::string text = std::to_string(ms / 1000);
  if (int rest = ms % 1000; rest != 0) {
    // Adding 1000 and cutting the first digit keeps leading zeros: 50 ms gives "1050", "050", then
    // "05", so the text is "0.05 seconds". As rest is not 0, the trimming loop stops at a nonzero
    // digit.
    std::string fraction = std::to_string(1000 + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += "." + fraction;
  }
  return text + (ms == 1000 ? " second" : " seconds");
}

Status SettingGet(std::string_view name, std::string& value) {
  // Cleared before any check, so the caller never keeps an old value after a failure here.
  value.clear();
  if (D().Dir.empty()) return kStatusNotOpen;
  StorageReadSide();
  return StorageBackendInUse().SettingGet(name, value);
}

Status SettingSet(std::string_view name, std::string_view value) {
  if (D().Dir.empty()) return kStatusNotOpen;
  if (name.empty()) return kStatusBadName;
  StorageWriteSide();
  return StorageBackendInUse().SettingSet(name, value);
}

}  // namespace host
