// Application locks and the workstation lock as open-file-description record locks.
#include "host/locks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

namespace host {
namespace {

// One open lock file and what this process holds through it.
struct HeldLock {
  int fd = -1;
  bool shared = false;     // kind 0
  bool exclusive = false;  // kind 1
};

std::string gDir;
std::map<std::pair<int, int>, HeldLock> gAppLocks;  // (lock set, ledger)
int gStationFd = -1;
int gStation = 0;

std::string LockPath(const std::string& name) { return gDir + "/" + name; }

// Opens (creating it if need be) the lock file at path. Returns the descriptor; -1 with why
// set to a one-line reason. The file gets the permissions the umask and the directory give,
// so that workstations of one group share it; a symbolic link or anything but a plain file
// in its place is refused, so a lock is never taken on a file outside the data set.
int OpenLockFile(const std::string& path, std::string& why) {
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    why = errno == ELOOP ? "the lock file " + path + " is a symbolic link, which is refused"
                         : "cannot open the lock file " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "the lock file " + path + " is not a plain file, which is refused";
    return -1;
  }
  return fd;
}

// Sets the lock on the whole file to type (F_RDLCK, F_WRLCK or F_UNLCK) without waiting.
// An open-file-description lock changes from one type to another atomically: when the new
// type is refused, the old one stays.
bool SetLock(int fd, short type) {
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;
  while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

void LocksOpen(const std::string& dir) {
  LocksClose();
  gDir = dir;
}

void LocksClose() {
  for (auto& [key, lock] : gAppLocks) CloseFd(lock.fd);
  gAppLocks.clear();
  CloseFd(gStationFd);
  gStation = 0;
  gDir.clear();
}

bool AppLock(int16_t lockSet, int16_t kind, int16_t ledger) {
  if (gDir.empty() || lockSet < 0 || lockSet > 99 || (kind != 0 && kind != 1) || ledger < 1 ||
      ledger > 99)
    return false;
  HeldLock& lock = gAppLocks[{lockSet, ledger}];
  if (kind == 0 ? (lock.shared || lock.exclusive) : lock.exclusive) {
    (kind == 0 ? lock.shared : lock.exclusive) = true;
    return true;
  }
  if (lock.fd < 0) {
    std::string why;
    lock.fd = OpenLockFile(LockPath("applock-" + std::to_string(lockSet) + "-" +
                                    std::to_string(ledger) + ".lck"),
                           why);
    if (lock.fd < 0) {
      gAppLocks.erase({lockSet, ledger});
      throw LockFileUnusable{why};
    }
  }
  if (!SetLock(lock.fd, kind == 0 ? F_RDLCK : F_WRLCK)) return false;
  (kind == 0 ? lock.shared : lock.exclusive) = true;
  return true;
}

void AppUnlock(int16_t lockSet, int16_t kind, int16_t ledger) {
  auto it = gAppLocks.find({lockSet, ledger});
  if (it == gAppLocks.end() || it->second.fd < 0) return;
  HeldLock& lock = it->second;
  if (kind == 0) lock.shared = false;
  if (kind == 1 && lock.exclusive) {
    lock.exclusive = false;
    // Keeping a kind 0 lock after the kind 1 lock goes: narrowing to shared cannot conflict.
    if (lock.shared) SetLock(lock.fd, F_RDLCK);
  }
  if (!lock.shared && !lock.exclusive) {
    SetLock(lock.fd, F_UNLCK);
    CloseFd(lock.fd);
    gAppLocks.erase(it);
  }
}

bool StationLockTake(int station, std::string& error) {
  if (station < 1 || station > 999) {
    error = "workstation number " + std::to_string(station) + " is not between 1 and 999";
    return false;
  }
  if (gStationFd >= 0 && gStation == station) return true;
  if (gDir.empty()) {
    error = "no data set directory is open";
    return false;
  }
  int fd = OpenLockFile(LockPath("station-" + std::to_string(station) + ".lck"), error);
  if (fd < 0) return false;
  if (!SetLock(fd, F_WRLCK)) {
    ::close(fd);
    error = "workstation " + std::to_string(station) +
            " is already running on this data set in another process";
    return false;
  }
  CloseFd(gStationFd);
  gStationFd = fd;
  gStation = station;
  return true;
}

bool StationLockHeldElsewhere(int station) {
  if (gDir.empty()) return false;
  std::string path = LockPath("station-" + std::to_string(station) + ".lck");
  // Asking for a lock needs only reading; a link is not followed out of the data set.
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;  // no lock file: no process has ever run as that workstation
  struct flock fl;
  std::memset(&fl, 0, sizeof fl);
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  // Our own lock on another open file description conflicts too, so ask only when it is
  // not ours.
  bool held = false;
  if (!(gStationFd >= 0 && gStation == station)) {
    held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
  }
  ::close(fd);
  return held;
}

}  // namespace host
