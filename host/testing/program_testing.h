// Test support: the end-to-end harness of the entry programs. A data set made by `icdata init
// --seed` from the example seed (adapted by each test), runs of one program headless on it with
// a key script, and the files read back afterwards: the screens, `icdata dump` and `icdata
// check` output, and records of keyed files the data-set tool does not dump.
//
//   class TavroRun : public host::ProgramRun {
//    protected:
//     TavroRun() : ProgramRun("tavro") {}
//   };
//
// Every run has the system date 2026-12-21, the processing date of the example seed. A second
// workstation can be made to act while the first one waits at a chosen point of its script
// (PausedRun). Header-only; for the tests of the programs' layers.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dataset.h"
#include "host/storage.h"
#include "host/testing/dataset_testing.h"

namespace host {

// The whole text of a file; empty when it cannot be read.
inline std::string ReadText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The exit status of a process from its wait status; -1 when it did not exit (killed).
inline int ExitStatusOf(int rc) { return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1; }

// Row (1 to 25) of a snap's text, without its trailing blanks; empty past its last row.
inline std::string RowOf(const std::string& snap, int row) {
  size_t at = 0;
  for (int i = 1; i < row && at != std::string::npos; ++i) {
    at = snap.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return "";
  std::string r = snap.substr(at, snap.find('\n', at) - at);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

// A run of a program in the background that stops at a point of its script until the test lets
// it go on. Its screens go through a FIFO that the test reads: the run writes the script's
// first snap and then the snaps of Pause(), and blocks on the FIFO once the FIFO is full;
// Start returns when the first snap has been read, so the run is at that snap and stays there,
// without a transaction open, until Finish reads the rest.
class PausedRun {
 public:
  // Snaps enough to fill the FIFO many times over: put it right after the snap at which the
  // run is to wait.
  static std::string Pause() {
    std::string keys;
    for (int i = 0; i < 100; ++i) keys += "snap ";
    return keys + "\n";
  }

  PausedRun() = default;
  PausedRun(const PausedRun&) = delete;
  PausedRun& operator=(const PausedRun&) = delete;
  ~PausedRun() {
    if (pid_ > 0) Finish();
  }

  // Makes the FIFO fifo, starts the shell command command (which writes its screens to fifo)
  // and returns true once its first snap has been read; false when the run ended before it.
  bool Start(const std::string& command, const std::filesystem::path& fifo) {
    std::filesystem::remove(fifo);
    if (mkfifo(fifo.c_str(), 0600) != 0) return false;
    fd_ = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd_ < 0) return false;
    fcntl(fd_, F_SETPIPE_SZ, 4096);
    std::string cmd = "exec " + command;
    pid_ = fork();
    if (pid_ == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The first snap is complete when its 25 lines have followed "--- snap 1".
    for (;;) {
      size_t at = screens_.find("--- snap 1\n");
      if (at != std::string::npos) {
        size_t lines = 0;
        for (size_t i = at + 11; i < screens_.size(); ++i) lines += screens_[i] == '\n';
        if (lines >= 25) return true;
      }
      if (!ReadSome()) return false;
    }
  }

  // Lets the run go on to its end; returns its exit status. screens() then holds everything it
  // wrote.
  int Finish() {
    while (ReadSome()) {
    }
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    int rc = status_;
    if (pid_ > 0) waitpid(pid_, &rc, 0);
    pid_ = -1;
    return ExitStatusOf(rc);
  }

  const std::string& screens() const { return screens_; }

 private:
  // Reads what the FIFO holds, waiting for more while the run lives. False at the end: the run
  // has closed the FIFO after writing, or ended without ever writing.
  bool ReadSome() {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        screens_.append(buffer, static_cast<size_t>(n));
        return true;
      }
      if (n == 0 && !screens_.empty()) return false;  // the writer has gone
      int rc = 0;
      if (waitpid(pid_, &rc, WNOHANG) == pid_) {
        // Ended: what it wrote last is still in the FIFO.
        while ((n = read(fd_, buffer, sizeof buffer)) > 0)
          screens_.append(buffer, static_cast<size_t>(n));
        pid_ = -1;
        status_ = rc;
        return false;
      }
      pollfd p{fd_, POLLIN, 0};
      poll(&p, 1, 50);
    }
  }

  int fd_ = -1;
  pid_t pid_ = -1;
  int status_ = 0;
  std::string screens_;
};

// One data set from the example seed (adapted by the test) and the runs of one program on it.
// Its runs and readers may be used from helpers of a test as well as from its body.
class ProgramRun : public ::testing::Test {
 protected:
  // program: the executable's name in ProgramDir().
  explicit ProgramRun(std::string program) : program_(std::move(program)) {}

  void SetUp() override {
    std::string tmpl = "/tmp/" + program_ + "-test-XXXXXX";
    root_ = mkdtemp(tmpl.data());
    seed_ = nlohmann::json::parse(
        ReadText(std::filesystem::path(ICS_SOURCE_DIR) / "tools/icdata/seed-example.json"));
  }
  void TearDown() override {
    TestDataSetsDrop(root_.string());
    std::filesystem::remove_all(root_);
  }

 public:
  std::filesystem::path Data() const { return TestDataSetName((root_ / "data").string()); }

  // Removes the data set, so that it may be made again.
  void RemoveData() {
    if (TestOnServer()) {
      DataSetDrop(Data().string());
    } else {
      std::filesystem::remove_all(Data());
    }
  }

  // Copies the data set from into the new data set to (both named as Data() is).
  void CopyData(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (!TestOnServer()) {
      std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
      return;
    }
    std::string cmd = ProgramDir() + "/icdata copy " + from.string() + " " + to.string() +
                      " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  // Creates the data set from the (adapted) seed.
  void Create() {
    std::ofstream(root_ / "seed.json") << seed_.dump();
    std::string cmd = ProgramDir() + "/icdata init " + Data().string() + " --seed " +
                      (root_ / "seed.json").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  // The system date of every run (the example seed's processing date), and the processing
  // date the demo data set is made for: its batch is dated two days before, 2026-12-20,
  // within the runs' accepted range. No run and no data set of a test takes today's date.
  static constexpr const char* kRunDate = "2026-12-21";
  static constexpr const char* kDemoDate = "2026-12-22";

  // Creates the demo data set instead (`icdata demo --date kDemoDate`).
  void CreateDemo() {
    std::string cmd = ProgramDir() + "/icdata demo " + Data().string() + " --date " +
                      kDemoDate + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  // The command line of one run of the program on the data set with the key script keys in
  // the run mode (none when empty) as workstation station; the screens go to screens.
  std::string Command(const std::filesystem::path& keys, const std::filesystem::path& screens,
                      const std::string& mode, int station) const {
    std::string cmd = ProgramDir() + "/" + program_ + " --data " + Data().string() +
                      " --date " + kRunDate + " --station " + std::to_string(station) +
                      " --keys " + keys.string() + " --screens " + screens.string();
    if (!mode.empty()) cmd += " --mode " + mode;
    return cmd + " 2>/dev/null";
  }

  // Runs the program with the key script in the run mode as workstation station; returns the
  // exit status and leaves the screens in screens_ (empty when the run wrote none).
  int Run(const std::string& script, const std::string& mode, int station = 1) {
    std::ofstream(root_ / "keys") << script;
    std::filesystem::remove(root_ / "screens");
    int rc = std::system(Command(root_ / "keys", root_ / "screens", mode, station).c_str());
    screens_ = ReadText(root_ / "screens");
    return ExitStatusOf(rc);
  }

  // Starts a run that waits at the first snap of its script (see PausedRun).
  bool StartPaused(PausedRun& run, const std::string& script, const std::string& mode,
                   int station) {
    std::filesystem::path keys = root_ / "keys-paused";
    std::filesystem::path fifo = root_ / "screens-paused";
    std::ofstream(keys) << script;
    return run.Start(Command(keys, fifo, mode, station), fifo);
  }

  // `icdata dump` of one file, one record a line (raw: with the record bytes in hex).
  std::string Dump(const std::string& name, bool raw = false) {
    std::string out = (root_ / "dump").string();
    std::string cmd = ProgramDir() + "/icdata dump " + Data().string() + " " + name +
                      (raw ? " --raw" : "") + " > " + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadText(out);
  }

  // The dumped records of one file, parsed; a file of one record gives one object.
  std::vector<nlohmann::json> Dumped(const std::string& name) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(Dump(name));
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
  }

  // Exit status of `icdata check` (0 clean); its report in checked_.
  int Check() {
    std::string out = (root_ / "check").string();
    std::string cmd = ProgramDir() + "/icdata check " + Data().string() + " >" + out + " 2>&1";
    int rc = std::system(cmd.c_str());
    checked_ = ReadText(out);
    return ExitStatusOf(rc);
  }

  // Every record of a keyed file, in the order of key 1 (for files the tool does not dump, such
  // as the workstations' claim records).
  template <typename R>
  std::vector<R> Records(const char* name) {
    std::vector<R> out;
    EXPECT_EQ(DataSetOpen(Data().string()), kStatusOk);
    Status st = kStatusOk;
    Handle h = kNoHandle;
    KeyedOpen(st, name, 1, 1, h);
    EXPECT_EQ(st, kStatusOk) << name;
    R r{};
    for (int16_t mode = kReadFirst;; mode = kReadNext) {
      KeyedRead(st, h, &r, mode);
      if (st != kStatusOk) break;
      out.push_back(r);
    }
    KeyedClose(st, h);
    DataSetClose();
    return out;
  }

  // Adds records to a keyed file of the data set.
  template <typename R>
  void Add(const char* name, const std::vector<R>& records) {
    ASSERT_EQ(DataSetOpen(Data().string()), kStatusOk);
    Status st = kStatusOk;
    Handle h = kNoHandle;
    KeyedOpen(st, name, 1, 1, h);
    ASSERT_EQ(st, kStatusOk) << name;
    for (const R& r : records) {
      KeyedAdd(st, h, &r);
      ASSERT_EQ(st, kStatusOk) << name;
    }
    KeyedClose(st, h);
    DataSetClose();
  }

  // True when a file of that name (a workstation's temporary or serial-number file) exists.
  bool FileOnDataSet(const char* name) {
    EXPECT_EQ(DataSetOpen(Data().string()), kStatusOk);
    bool exists = FileExists(name);
    DataSetClose();
    return exists;
  }

  bool Shows(const std::string& text) const { return screens_.find(text) != std::string::npos; }

  // The text of snap n (1, 2, ...; 0 the last one) of the last run.
  std::string Snap(int n) const {
    std::string mark = n > 0 ? "--- snap " + std::to_string(n) + "\n" : "--- snap end\n";
    size_t at = n > 0 ? screens_.find(mark) : screens_.rfind("--- snap ");
    if (at == std::string::npos) return "";
    at = screens_.find('\n', at) + 1;
    size_t end = screens_.find("--- snap ", at);
    return screens_.substr(at, end == std::string::npos ? std::string::npos : end - at);
  }

  // Row (1 to 25) of snap n of the last run, without its trailing blanks.
  std::string Row(int n, int row) const { return RowOf(Snap(n), row); }

  std::filesystem::path root_;
  nlohmann::json seed_;
  std::string screens_;
  std::string checked_;

 private:
  std::string program_;
};

}  // namespace host
