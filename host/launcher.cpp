// The launcher: command line, start-up of the run's services, the program's exit status.
#include "host/launcher.h"

#include <CLI/CLI.hpp>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/forms.h"
#include "host/hostcontext.h"
#include "host/locks.h"
#include "host/station.h"
#include "host/sysinfo.h"
#include "host/terminal.h"
#include "host/terminalstart.h"
#include "host/version.h"

namespace host {
namespace {

struct Arguments {
  std::string Data;
  std::string Mode;
  int Station = 1;
  std::string Date;
  TerminalOptions Terminal;
};

void Complain(const ProgramInfo& info, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", info.Name, text.c_str());
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens the data set on a server named name. Returns true; false with the reason in error.
bool ServerDataSetStart(const std::string& name, std::string& error) {
  Status st = DataSetOpen(name);
  switch (st) {
    case kStatusOk: return true;
    case kStatusNoFile:
      error = "there is no data set " + name + " (create one with icdata init)";
      break;
    case kStatusNotDataSet: error = name + " is not a data set of this system"; break;
    case kStatusBusy:
      error = "the data set " + name + " is busy: another workstation kept it locked longer " +
              "than the " + DataSetBusyWaitText() + " waited";
      break;
    default: error = "cannot open the data set " + name + ": " + DataSetLastError(); break;
  }
  return false;
}

// Opens the data set in dir. Returns true; false with the reason in error.
bool DataSetStart(const std::string& dir, std::string& error) {
  if (DataSetOnServer(dir)) return ServerDataSetStart(dir, error);
  if (!IsDirectory(dir)) {
    error = "the data set directory " + dir + " does not exist or is not a directory";
    return false;
  }
  if (!IsRegularFile(dir + "/data.db")) {
    error = dir + " is not a data set (no data.db; create one with icdata init)";
    return false;
  }
  Status st = DataSetOpen(dir);
  int why = errno;
  switch (st) {
    case kStatusOk: return true;
    case kStatusNotDataSet: error = dir + "/data.db is not a data set of this system"; break;
    case kStatusBadName:
      error = dir + "/data.db is a symbolic link, which is refused: the database must be a "
                    "file in the data set directory";
      break;
    case kStatusBusy:
      error = "the data set in " + dir +
              " is busy: another workstation kept it locked longer than the " +
              DataSetBusyWaitText() + " waited";
      break;
    case kStatusReadOnly:
      error = "this user cannot write " + dir + "/data.db (" + std::strerror(why) +
              "): the programs need to write the data set";
      break;
    case kStatusIoError:
      error = "cannot open the data set in " + dir + ": ";
      if (why == EACCES || why == EPERM)
        error += "no permission (this user must be able to write data.db and to create files "
                 "in " + dir + ")";
      else if (why == ENOSPC || why == EDQUOT)
        error += "no space left on its disk";
      else
        error += std::strerror(why);
      break;
    default:
      error = "cannot open the data set in " + dir + " (status " + std::to_string(st) + ")";
      break;
  }
  return false;
}

void DataSetStop() { DataSetClose(); }

// Reads the data set's default ledger account setting into parts (0-0-0 when it is not set).
// Returns true; false with the reason in error when the setting is not an account "A-B-C"
// or cannot be read.
bool ReadSysGLAccount(uint16_t parts[3], std::string& error) {
  parts[0] = parts[1] = parts[2] = 0;
  std::string text;
  Status st = SettingGet("SysGLAccount", text);
  if (st == kStatusNotFound) return true;
  if (st != kStatusOk) {
    error = "cannot read the data set's settings (status " + std::to_string(st) + ")";
    return false;
  }
  if (!GLAccountParse(text, parts)) {
    error = "the data set's setting SysGLAccount is not a ledger account A-B-C: " + text;
    return false;
  }
  return true;
}

// Parses and checks the command line. Returns -1 when the run may go on, else the exit
// status (0 after --help or --version, kExitUnusable after a message).
int ParseArguments(int argc, char** argv, const ProgramInfo& info, Arguments& args) {
  CLI::App app(std::string(info.Name) + " - " + info.Title, info.Name);
  // --data is checked after parsing, so that an unknown option is named before it.
  app.add_option("--data", args.Data,
                 "data set directory, or postgresql://[user@]host[:port]/database?dataset=NAME "
                 "(required)");
  app.add_option("--mode", args.Mode, "run mode (at most 8 characters)");
  app.add_option("--station", args.Station, "workstation number, 1 to 999 (default 1)");
  app.add_option("--date", args.Date, "system date YYYY-MM-DD (default today)");
  app.add_option("--keys", args.Terminal.Keys, "run headless from this key script");
  app.add_option("--screens", args.Terminal.Screens,
                 "write the key script's screen snapshots here (default standard output)");
  app.add_option("--record", args.Terminal.Record, "record the keys typed into this file");
  app.set_version_flag("--version", std::string(info.Name) + " " + ProgramVersion(),
                       "print the program's name and version and end");
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help or --version: the text on standard output
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    Complain(info, e.what());
    return kExitUnusable;
  }
  if (args.Data.empty()) {
    Complain(info, "--data is required");
    return kExitUnusable;
  }
  if (std::string why; !DataSetNameUsable(args.Data, why)) {
    Complain(info, why);
    return kExitUnusable;
  }
  if (args.Mode.size() > 8) {
    Complain(info, "--mode takes at most 8 characters: " + args.Mode);
    return kExitUnusable;
  }
  if (args.Station < 1 || args.Station > 999) {
    Complain(info, "--station must be between 1 and 999: " + std::to_string(args.Station));
    return kExitUnusable;
  }
  int32_t day = kNoDate;
  if (!args.Date.empty() && (!DateFromIso(args.Date, day) || day == kNoDate)) {
    Complain(info, "--date must be a date YYYY-MM-DD: " + args.Date);
    return kExitUnusable;
  }
  if (!args.Terminal.Keys.empty() && !IsRegularFile(args.Terminal.Keys)) {
    Complain(info, "cannot read the key script " + args.Terminal.Keys);
    return kExitUnusable;
  }
  return -1;
}

// Calls the program's entry and turns the way it ended into an exit status. A lock file that
// cannot be opened ends the run as unusable, with the reason in unusable.
int CallEntry(const ProgramInfo& info, std::string& unusable) {
  uint16_t startWord = HostStartPrepare();
  try {
    info.Entry(startWord);
    return kExitReturned;
  } catch (const HostReturn& back) {
    if (back.Result != startWord || back.ReturnSegment != HostReturnSegment() ||
        back.ReturnOffset != HostReturnOffset()) {
      Complain(info, "the program returned to the host without its start word");
      return kExitFileFailure;
    }
    return back.Reason == HostReturnReason::FileFailure ? kExitFileFailure : kExitReturned;
  } catch (const LockFileUnusable& failed) {
    unusable = failed.Message;
    return kExitUnusable;
  }
}

// SIGTERM and SIGINT end the process at once, as a lost workstation would, but first give the
// user's terminal back.
void StopOnSignal(int) {
  TerminalSignalRestore();
  ::_exit(kExitSignal);
}

struct SignalHandlers {
  struct sigaction term, intr;
};

void SignalsCatch(SignalHandlers& previous) {
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = StopOnSignal;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGTERM, &sa, &previous.term);
  ::sigaction(SIGINT, &sa, &previous.intr);
}

void SignalsRelease(const SignalHandlers& previous) {
  ::sigaction(SIGTERM, &previous.term, nullptr);
  ::sigaction(SIGINT, &previous.intr, nullptr);
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramInfo& info) {
  Arguments args;
  if (int status = ParseArguments(argc, argv, info, args); status >= 0) return status;
  int32_t systemDate = DateToday();
  if (!args.Date.empty()) DateFromIso(args.Date, systemDate);

  // A real terminal is checked before anything in the data set is opened, so that a start
  // without a usable one leaves nothing behind.
  std::string error;
  if (!TerminalUsable(args.Terminal, error)) {
    Complain(info, error);
    return kExitUnusable;
  }
  if (!DataSetStart(args.Data, error)) {
    Complain(info, error);
    return kExitUnusable;
  }
  uint16_t glAccount[3];
  if (!ReadSysGLAccount(glAccount, error)) {
    DataSetStop();
    Complain(info, error);
    return kExitUnusable;
  }
  LocksOpen(args.Data);
  if (!StationLockTake(args.Station, error)) {
    LocksClose();
    DataSetStop();
    Complain(info, error);
    return kExitUnusable;
  }
  StationSet(static_cast<int16_t>(args.Station));
  SysInfoSet(args.Mode, systemDate, glAccount);
  TitleContextSet(info.Name, args.Data);
  if (!TerminalStart(args.Terminal, error)) {
    LocksClose();
    DataSetStop();
    Complain(info, error);
    return kExitUnusable;
  }

  // A fault that escapes the program (an exception nobody expected) still ends the process
  // at once, but first hands the user's terminal back in its normal mode.
  static std::terminate_handler previous = nullptr;
  previous = std::set_terminate([] {
    TerminalStop();
    if (previous) previous();
    std::abort();
  });
  SignalHandlers handlers;
  SignalsCatch(handlers);
  std::string unusable;
  int status = CallEntry(info, unusable);
  std::set_terminate(previous);

  TerminalStop();
  SignalsRelease(handlers);
  LocksClose();
  // A file operation that failed on a server data set: the server's reason (a lost
  // connection, a server shut down) is told on standard error, where the screen could not.
  std::string serverFault =
      status == kExitFileFailure && DataSetOnServer(args.Data) ? DataSetLastError() : "";
  DataSetStop();
  if (!unusable.empty()) Complain(info, unusable);
  if (!serverFault.empty())
    Complain(info, "a file operation failed on the data set's server: " + serverFault);
  return status;
}

}  // namespace host
