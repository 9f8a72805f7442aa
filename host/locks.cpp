// Application locks and the workstation lock: the rules of holding them, over one of two
// places that keep them (lock files beside a SQLite data set, advisory locks on the server).
#include "host/locks.h"

#include <fcntl.h>
#include <libpq-fe.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "host/internal/pg_backend.h"

namespace host {
namespace {

// One lock: its number among the data set's locks and the name of its lock file.
struct LockName {
  int32_t Number = 0;
  std::string File;
};

LockName AppLockName(int lockSet, int ledger) {
  return {kPgAppLockBase + lockSet * 100 + ledger,
          "applock-" + std::to_string(lockSet) + "-" + std::to_string(ledger) + ".lck"};
}

LockName StationLockName(int station) {
  return {kPgStationLockBase + station, "station-" + std::to_string(station) + ".lck"};
}

// Where a data set's locks are kept. A lock is held in kind 0 (shared), kind 1 (exclusive)
// or both; no call waits.
class LockPlace {
 public:
  virtual ~LockPlace() = default;
  // Adds kind to the kinds of lock this process holds (wasShared / wasExclusive before).
  // Returns false when another process's lock conflicts; the lock stays as it was. Returns
  // false with a one-line reason in why when the lock cannot be asked for at all.
  virtual bool Take(const LockName& lock, int kind, bool wasShared, bool wasExclusive,
                    std::string& why) = 0;
  // Gives up kind; otherHeld tells that the other kind stays held.
  virtual void Drop(const LockName& lock, int kind, bool otherHeld) = 0;
  // True when a process other than this one holds the lock in either kind.
  virtual bool HeldElsewhere(const LockName& lock) = 0;
};

// ---- Lock files: open-file-description record locks on files in the data set directory.

class FileLocks final : public LockPlace {
 public:
  explicit FileLocks(std::string dir) : dir_(std::move(dir)) {}
  ~FileLocks() override {
    for (auto& [n, fd] : fds_) ::close(fd);
  }

  bool Take(const LockName& lock, int kind, bool wasShared, bool wasExclusive,
            std::string& why) override {
    auto it = fds_.find(lock.Number);
    if (it == fds_.end()) {
      int fd = OpenLockFile(dir_ + "/" + lock.File, why);
      if (fd < 0) return false;
      it = fds_.emplace(lock.Number, fd).first;
    }
    // Holding kind 1 already covers kind 0.
    if (kind == 0 && wasExclusive) return true;
    if (SetLock(it->second, kind == 0 ? F_RDLCK : F_WRLCK)) return true;
    if (!wasShared && !wasExclusive) Close(lock.Number);
    return false;
  }

  void Drop(const LockName& lock, int kind, bool otherHeld) override {
    auto it = fds_.find(lock.Number);
    if (it == fds_.end()) return;
    if (otherHeld) {
      // Kind 1 covers kind 0; narrowing kind 1 to kind 0 cannot conflict.
      if (kind == 1) SetLock(it->second, F_RDLCK);
      return;
    }
    SetLock(it->second, F_UNLCK);
    Close(lock.Number);
  }

  bool HeldElsewhere(const LockName& lock) override {
    std::string path = dir_ + "/" + lock.File;
    // Asking for a lock needs only reading; a link is not followed out of the data set.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;  // no lock file: no process has ever held it
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    // Our own lock on another open file description conflicts too, so ask only when it is
    // not ours.
    bool held = false;
    if (fds_.find(lock.Number) == fds_.end()) {
      held = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    }
    ::close(fd);
    return held;
  }

 private:
  void Close(int32_t number) {
    auto it = fds_.find(number);
    if (it == fds_.end()) return;
    ::close(it->second);
    fds_.erase(it);
  }

  // Opens (creating it if need be) the lock file at path. Returns the descriptor; -1 with why
  // set to a one-line reason. The file gets the permissions the umask and the directory
  // give, so that workstations of one group share it; a symbolic link or anything but a
  // plain file in its place is refused, so a lock is never taken on a file outside the data
  // set.
  static int OpenLockFile(const std::string& path, std::string& why) {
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
  static bool SetLock(int fd, short type) {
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

  std::string dir_;
  std::map<int32_t, int> fds_;  // lock number -> its open lock file
};

// ---- Advisory locks on the server: session-level locks of a connection of their own, so
// that the server releases them when the process, its connection or its machine dies. A
// session's own locks never conflict with each other, so kind 0 and kind 1 are the server's
// shared and exclusive lock of the same number, held side by side.

class ServerLocks final : public LockPlace {
 public:
  explicit ServerLocks(const std::string& name) {
    std::string why;
    valid_ = PgDataSetNameParse(name, name_, why);
    space_ = PgLockSpace(name_.DataSet);
  }
  ~ServerLocks() override {
    // A forked child leaves its parent's session alone. The locks are released before the
    // session ends, so that they are free when this returns (the server ends a session a
    // moment after its connection closes).
    if (conn_ != nullptr && owner_ == ::getpid()) {
      PQclear(PQexec(conn_, "SELECT pg_advisory_unlock_all()"));
      PQfinish(conn_);
    }
  }

  bool Take(const LockName& lock, int kind, bool /*wasShared*/, bool /*wasExclusive*/,
            std::string& why) override {
    std::string answer;
    if (!Ask(std::string(kind == 0 ? "pg_try_advisory_lock_shared" : "pg_try_advisory_lock") + "(" +
                 Numbers(lock) + ")",
             answer, why))
      return false;
    return answer == "t";
  }

  void Drop(const LockName& lock, int kind, bool /*otherHeld*/) override {
    std::string answer, why;
    Ask(std::string(kind == 0 ? "pg_advisory_unlock_shared" : "pg_advisory_unlock") + "(" +
            Numbers(lock) + ")",
        answer, why);
  }

  bool HeldElsewhere(const LockName& lock) override {
    std::string answer, why;
    return Ask("EXISTS (SELECT 1 FROM pg_locks l JOIN pg_database d ON d.oid = l.database "
               "WHERE d.datname = current_database() AND l.locktype = 'advisory' AND "
               "l.classid = " +
                   std::to_string(space_) + " AND l.objid = " + std::to_string(lock.Number) +
                   " AND l.objsubid = 2 AND l.granted AND l.pid <> pg_backend_pid())",
               answer, why) &&
           answer == "t";
  }

 private:
  std::string Numbers(const LockName& lock) const {
    return std::to_string(space_) + ", " + std::to_string(lock.Number);
  }

  // answer := the text of SELECT expr (made of numbers this module chose, no outside value).
  bool Ask(const std::string& expr, std::string& answer, std::string& why) {
    if (!valid_) {
      why = "the data set's name is not a valid server data set name";
      return false;
    }
    if (conn_ == nullptr) {
      conn_ = PgConnect(name_, why);
      if (conn_ == nullptr) return false;
      owner_ = ::getpid();
    }
    PGresult* r = PQexec(conn_, ("SELECT " + expr).c_str());
    bool ok = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
    if (ok) {
      answer = PQgetvalue(r, 0, 0);
    } else {
      std::string m = PQerrorMessage(conn_);
      while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
      why = "the data set's locks on the server cannot be used: " + m;
    }
    PQclear(r);
    return ok;
  }

  PgDataSetName name_;
  bool valid_ = false;
  int32_t space_ = 0;
  PGconn* conn_ = nullptr;
  pid_t owner_ = 0;
};

// What this process holds of one lock.
struct HeldLock {
  bool shared = false;     // kind 0
  bool exclusive = false;  // kind 1
};

std::unique_ptr<LockPlace> gPlace;
std::map<std::pair<int, int>, HeldLock> gAppLocks;  // (lock set, ledger)
int gStation = 0;

}  // namespace

void LocksOpen(const std::string& dir) {
  LocksClose();
  if (IsPgDataSetName(dir)) {
    gPlace = std::make_unique<ServerLocks>(dir);
  } else if (!dir.empty()) {
    gPlace = std::make_unique<FileLocks>(dir);
  }
}

void LocksClose() {
  // Closing the place releases everything it holds.
  gPlace.reset();
  gAppLocks.clear();
  gStation = 0;
}

bool AppLock(int16_t lockSet, int16_t kind, int16_t ledger) {
  if (!gPlace || lockSet < 0 || lockSet > 99 || (kind != 0 && kind != 1) || ledger < 1 ||
      ledger > 99)
    return false;
  HeldLock& lock = gAppLocks[{lockSet, ledger}];
  if (kind == 0 ? lock.shared : lock.exclusive) return true;
  std::string why;
  if (!gPlace->Take(AppLockName(lockSet, ledger), kind, lock.shared, lock.exclusive, why)) {
    if (!lock.shared && !lock.exclusive) gAppLocks.erase({lockSet, ledger});
    if (!why.empty()) throw LockFileUnusable{why};
    return false;
  }
  (kind == 0 ? lock.shared : lock.exclusive) = true;
  return true;
}

void AppUnlock(int16_t lockSet, int16_t kind, int16_t ledger) {
  auto it = gAppLocks.find({lockSet, ledger});
  if (it == gAppLocks.end() || !gPlace) return;
  HeldLock& lock = it->second;
  if (kind != 0 && kind != 1) return;
  bool& held = kind == 0 ? lock.shared : lock.exclusive;
  if (!held) return;
  held = false;
  gPlace->Drop(AppLockName(lockSet, ledger), kind, lock.shared || lock.exclusive);
  if (!lock.shared && !lock.exclusive) gAppLocks.erase(it);
}

bool StationLockTake(int station, std::string& error) {
  if (station < 1 || station > 999) {
    error = "workstation number " + std::to_string(station) + " is not between 1 and 999";
    return false;
  }
  if (gStation == station) return true;
  if (!gPlace) {
    error = "no data set directory is open";
    return false;
  }
  std::string why;
  if (!gPlace->Take(StationLockName(station), 1, false, false, why)) {
    error = !why.empty() ? why
                         : "workstation " + std::to_string(station) +
                               " is already running on this data set in another process";
    return false;
  }
  if (gStation != 0) gPlace->Drop(StationLockName(gStation), 1, false);
  gStation = station;
  return true;
}

bool StationLockHeldElsewhere(int station) {
  if (!gPlace || station == gStation) return false;
  return gPlace->HeldElsewhere(StationLockName(station));
}

}  // namespace host
