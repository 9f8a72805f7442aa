// Application locks and the workstation lock.
//
// They are kept where the data set is. For a data set on a server (host/dataset.h) they are
// the server's session-level advisory locks of the data set, on a connection of this
// process's own, which the server releases when the process, its connection or its machine
// dies; the rules below are the same, and a lock that cannot be asked for (the server cannot
// be reached) counts as a lock file that cannot be opened. For a data set in a directory they
// are operating-system file locks (open-file-description record locks) on small files in
// the data set directory, so the system releases them however the process ends: a normal end,
// a crash or a kill. Nothing is ever written into the lock files; they only carry the locks.
//
//   applock-<set>-<ledger>.lck  the application lock of one ledger (1 receivables, 2 inventory,
//                               5 payables, ...) in one lock set: kind 0 shared, kind 1 exclusive
//   station-<n>.lck             workstation n, held exclusively by the one process running as n
//
// Lock files are created with the permissions the umask and the directory give (group-writable
// under umask 002), so that workstations running as different users of one group share them.
// A symbolic link, or anything but a plain file, where a lock file should be is refused.
//
// Locks never wait: a request that conflicts with a lock another process holds is refused at
// once. Within one process, kind 0 and kind 1 of the same ledger may both be held; holding
// kind 1 excludes every other process, holding only kind 0 excludes only kind 1 elsewhere.
// A kind 1 request while this process holds kind 0 is an upgrade that either succeeds whole
// or leaves the kind 0 lock as it was.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// Makes dir the data set directory (or server data set name) whose locks the procedures below
// use, dropping every lock held on an earlier one. Creates nothing. The launcher calls it at
// start.
void LocksOpen(const std::string& dir);

// Releases every application lock and the workstation lock this process holds and forgets
// the directory. Safe to call when nothing is held.
void LocksClose();

// Thrown by AppLock when its lock file cannot be opened (no permission, a link, not a plain
// file): the data set cannot be used safely from this process. Caught by the launcher only,
// which gives the terminal back, shows Message on standard error and ends the run with its
// status for an unusable data set.
struct LockFileUnusable {
  std::string Message;
};

// Takes the application lock of the given kind (0 shared, 1 exclusive) on ledger number
// ledger (1 to 99). lockSet (0 to 99) names a separate set of ledger locks; the programs
// pass 0. Returns true when the lock is held afterwards
// (also when this process already held it), false when another process's lock conflicts, the
// arguments are out of range or no data set directory is open. Throws LockFileUnusable when
// the lock file cannot be opened.
bool AppLock(int16_t lockSet, int16_t kind, int16_t ledger);

// Releases the application lock of that kind on that ledger if this process holds it; a kind
// 0 lock still held stays held. Does nothing for a lock that is not held.
void AppUnlock(int16_t lockSet, int16_t kind, int16_t ledger);

// Takes workstation station's lock (1 to 999) exclusively for the rest of the run. Returns
// true when held; false, with a one-line reason in error, when another live process runs as
// that workstation or the lock file cannot be opened (or is a link). Creates the lock file if
// needed.
bool StationLockTake(int station, std::string& error);

// True when a live process other than this one holds workstation station's lock.
bool StationLockHeldElsewhere(int station);

}  // namespace host
