// The launcher's command line, exit statuses and refusals, through a small entry program.
#include "host/launcher.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/locks.h"
#include "host/version.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// Exit status of a child that could not set up its case (the test is skipped).
constexpr int kCannotSetUp = 77;

struct Outcome {
  int status = -1;
  std::string out, err;
};

// How a run is started.
struct RunAs {
  bool headless = true;       // with a key script of one snap (unless args give one)
  bool terminal = false;      // on a pseudo-terminal instead of plain files
  std::string term;           // TERM of the run, when given
  bool unprivileged = false;  // as user nobody when the tests run as root
  // Run in the child before the program starts; false skips the test.
  std::function<bool()> prepare;
};

// Without a key script: on plain files, or on a pseudo-terminal of type term.
RunAs Bare() {
  RunAs how;
  how.headless = false;
  return how;
}
RunAs OnTerminal(const std::string& term, bool terminal = true) {
  RunAs how = Bare();
  how.terminal = terminal;
  how.term = term;
  return how;
}
RunAs Unprivileged() {
  RunAs how;
  how.unprivileged = true;
  return how;
}
RunAs PreparedBy(std::function<bool()> prepare) {
  RunAs how;
  how.prepare = std::move(prepare);
  return how;
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Reads what the terminal shows until the child closes it or wait_ms pass without output,
// or (when until is given) until the text read so far contains it.
std::string ReadTerminal(int master, const std::string& until = "", int wait_ms = 5000) {
  std::string text;
  char buf[4096];
  for (;;) {
    if (!until.empty() && text.find(until) != std::string::npos) break;
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0) break;
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.path();
    ASSERT_FALSE(root_.empty());
    data_ = TestDataSetName(root_ + "/set");
    ASSERT_EQ(DataSetCreate(data_), kStatusOk);
    ASSERT_EQ(SettingSet("SysGLAccount", "6100-2-3"), kStatusOk);
    DataSetClose();
    std::ofstream(root_ + "/keys") << "snap\n";
  }
  void TearDown() override {
    LocksClose();
    std::error_code ignored;
    for (const auto& e : fs::recursive_directory_iterator(root_, ignored))
      if (e.is_directory()) fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add);
  }

  // Starts the fixture with args as how says; its standard output and error go to files
  // outside the data set (standard output to the terminal on a pseudo-terminal). Returns the
  // child's pid; master is the terminal's other side.
  pid_t Start(const std::vector<std::string>& args, const RunAs& how, int& master) {
    std::string exe = std::string(ICS_BINARY_DIR) + "/launcher_fixture";
    if (how.unprivileged && ::geteuid() == 0) {
      // The build may lie in a folder the other user cannot enter (a clone in a private
      // temporary folder): that user runs a copy from the test's own folder.
      std::string copy = root_ + "/launcher_fixture";
      std::error_code ignored;
      fs::copy_file(exe, copy, fs::copy_options::overwrite_existing, ignored);
      fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec,
                      ignored);
      exe = copy;
    }
    master = -1;
    pid_t pid = how.terminal ? ::forkpty(&master, nullptr, nullptr, nullptr) : ::fork();
    if (pid == 0) {
      if (how.prepare && !how.prepare()) ::_exit(kCannotSetUp);
      int out = ::open((root_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open((root_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (!how.terminal) ::dup2(out, 1);
      ::dup2(err, 2);
      if (!how.term.empty()) ::setenv("TERM", how.term.c_str(), 1);
      if (how.unprivileged && ::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
        ::_exit(kCannotSetUp);
      std::vector<std::string> all = args;
      if (how.headless && std::find(all.begin(), all.end(), "--keys") == all.end())
        all.insert(all.begin(), {"--keys", root_ + "/keys", "--screens", "/dev/null"});
      std::vector<char*> argv{exe.data()};
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    return pid;
  }

  Outcome Finish(pid_t pid, int master) {
    if (master >= 0) ReadTerminal(master);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (master >= 0) ::close(master);
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = Slurp(root_ + "/out");
    o.err = Slurp(root_ + "/err");
    return o;
  }

  Outcome Run(const std::vector<std::string>& args, const RunAs& how = {}) {
    int master = -1;
    pid_t pid = Start(args, how, master);
    return Finish(pid, master);
  }

  // Every file under root_ (but the fixture's own files) with its size and time.
  std::set<std::string> Files() {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
      std::string name = e.path().filename();
      if (name == "out" || name == "err" || name == "keys") continue;
      std::string entry = e.path().string();
      if (e.is_regular_file())
        entry.append(1, ' ').append(std::to_string(e.file_size())).append(1, ' ')
            .append(std::to_string(e.last_write_time().time_since_epoch().count()));
      files.insert(entry);
    }
    return files;
  }

  TestDir temp_{"launcher_test"};
  std::string root_, data_;
};

TEST_F(LauncherTest, PassesModeDateAndStationToTheProgram) {
  Outcome o = Run({"--data", data_, "--mode", "N", "--station", "7", "--date", "2000-01-01"});
  EXPECT_EQ(o.status, kExitReturned) << o.err;
  EXPECT_EQ(o.out, "mode=N date=730120 station=7 suffix=07 gl=6100-2-3\n");
  o = Run({"--data", data_});
  EXPECT_EQ(o.status, kExitReturned) << o.err;
  EXPECT_NE(o.out.find("mode= "), std::string::npos);
  EXPECT_NE(o.out.find("station=1 suffix=01"), std::string::npos);
}

TEST_F(LauncherTest, FileFailureEndsWithStatusOne) {
  EXPECT_EQ(Run({"--data", data_, "--mode", "FAIL"}).status, kExitFileFailure);
}

TEST_F(LauncherTest, UnusableArgumentsEndWithStatusTwoAndCreateNothing) {
  std::string file = root_ + "/plain";
  std::ofstream(file).put('x');
  std::string bare = root_ + "/bare";
  fs::create_directory(bare);
  std::string foreign = root_ + "/foreign";
  fs::create_directory(foreign);
  std::ofstream(foreign + "/data.db") << "not a database of ours";
  std::string linked = root_ + "/linked";
  fs::create_directory(linked);
  fs::create_symlink((TestOnServer() ? foreign : data_) + "/data.db", linked + "/data.db");
  const struct {
    std::vector<std::string> args;
    const char* says;  // a part of the message
  } cases[] = {
      {{}, "--data is required"},
      {{"--data"}, "--data"},
      {{"--bogus"}, "--bogus"},
      {{"--data", root_ + "/missing"}, "does not exist"},
      {{"--data", file}, "not a directory"},
      {{"--data", bare}, "no data.db"},
      {{"--data", foreign}, "not a data set of this system"},
      {{"--data", linked}, "symbolic link"},
      {{"--data", "postgresql://clerk:pw@db.example/store?dataset=main"}, "password"},
      {{"--data", data_, "--station", "0"}, "--station"},
      {{"--data", data_, "--station", "1000"}, "--station"},
      {{"--data", data_, "--station", "x"}, "--station"},
      {{"--data", data_, "--date", "2026-13-01"}, "--date"},
      {{"--data", data_, "--date", "2026-02-30"}, "--date"},
      {{"--data", data_, "--date", "tomorrow"}, "--date"},
      {{"--data", data_, "--date", "2026-1-01"}, "--date"},
      {{"--data", data_, "--date", "0"}, "--date"},
      {{"--data", data_, "--mode", "TOOLONGXX"}, "--mode"},
      {{"--data", data_, "--bogus"}, "--bogus"},
      {{"--data", data_, "extra"}, "extra"},
      {{"--data", data_, "--keys", root_ + "/no-such-script"}, "no-such-script"},
  };
  const std::set<std::string> before = Files();
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += a + " ";
    Outcome o = Run(c.args);
    EXPECT_EQ(o.status, kExitUnusable) << shown;
    EXPECT_EQ(o.err.rfind("launcher_fixture: ", 0), 0u) << shown << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << shown << o.err;  // one line
    EXPECT_NE(o.err.find(c.says), std::string::npos) << shown << o.err;
    EXPECT_TRUE(o.out.empty()) << shown;
    EXPECT_EQ(Files(), before) << shown;
  }
  EXPECT_FALSE(fs::exists(root_ + "/missing"));
}

TEST_F(LauncherTest, AStartWithoutAUsableTerminalLeavesNothing) {
  const struct {
    bool terminal;
    const char* term;
    const char* says;
  } cases[] = {
      {false, "xterm", "no terminal"},
      {true, "no-such-terminal", "no-such-terminal (TERM) is not known"},
      {true, "dumb", "dumb (TERM) cannot place the cursor"},
  };
  const std::set<std::string> before = Files();
  for (const auto& c : cases) {
    Outcome o = Run({"--data", data_, "--mode", "KEY"}, OnTerminal(c.term, c.terminal));
    EXPECT_EQ(o.status, kExitUnusable) << c.term;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(Files(), before) << c.term;
  }
}

TEST_F(LauncherTest, ASignalEndsWithItsOwnStatusAndGivesTheTerminalBack) {
  int master = -1;
  pid_t pid = Start({"--data", data_, "--mode", "KEY"}, OnTerminal("xterm"), master);
  ASSERT_GT(pid, 0);
  // The program waits for a key on the terminal's alternate screen.
  ASSERT_NE(ReadTerminal(master, "\x1b[?1049h").find("\x1b[?1049h"), std::string::npos);
  ::kill(pid, SIGTERM);
  std::string after = ReadTerminal(master);
  termios modes{};
  ASSERT_EQ(::tcgetattr(master, &modes), 0);
  Outcome o = Finish(pid, master);
  EXPECT_EQ(o.status, kExitSignal) << o.err;
  EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos);  // the alternate screen is left
  EXPECT_NE(after.find("\x1b[?25h"), std::string::npos);    // the cursor is shown
  EXPECT_TRUE(modes.c_lflag & ICANON);
  EXPECT_TRUE(modes.c_lflag & ECHO);
}

TEST_F(LauncherTest, ABadAccountSettingMakesTheDataSetUnusable) {
  ASSERT_EQ(DataSetOpen(data_), kStatusOk);
  ASSERT_EQ(SettingSet("SysGLAccount", "61x"), kStatusOk);
  DataSetClose();
  Outcome o = Run({"--data", data_});
  EXPECT_EQ(o.status, kExitUnusable);
  EXPECT_NE(o.err.find("SysGLAccount"), std::string::npos) << o.err;
  EXPECT_TRUE(o.out.empty());
}

// Data sets this user may not write: each is refused at start saying why, or (a lock file)
// as soon as the program asks for the lock, never taken for something else.
TEST_F(LauncherTest, ADataSetThisUserCannotWriteIsRefusedSayingWhy) {
  if (TestOnServer()) GTEST_SKIP() << "about the permissions of the SQLite file and lock files";
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  const std::string db = data_ + "/data.db";
  const std::string lock = data_ + "/applock-0-2.lck";
  const auto rx = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  const auto readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const struct {
    const char* name;
    fs::perms dir, db;
    bool lockFile;
    const char* mode;
    const char* says;
  } cases[] = {
      {"directory", rx, fs::perms::all, false, "", "no permission"},
      {"data.db", fs::perms::all, readable, false, "", "cannot write"},
      {"lock file", fs::perms::all, fs::perms::all, true, "LOCK", "applock-0-2.lck"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(lock);
    if (c.lockFile) {
      std::ofstream(lock).put('\0');
      fs::permissions(lock, readable);
    }
    fs::permissions(data_, c.dir);
    fs::permissions(db, c.db);
    Outcome o = Run({"--data", data_, "--mode", c.mode}, Unprivileged());
    fs::permissions(data_, fs::perms::all);
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    if (o.status == kCannotSetUp) GTEST_SKIP() << "cannot run as another user";
    EXPECT_EQ(o.status, kExitUnusable) << o.out;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find("not a data set"), std::string::npos) << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    EXPECT_EQ(o.out.find("locked="), std::string::npos) << o.out;
  }
}

TEST_F(LauncherTest, ADiskTooFullToOpenTheDataSetIsSaidSo) {
  if (TestOnServer()) GTEST_SKIP() << "about the disk of a data set directory";
  std::string full = root_ + "/full";
  fs::create_directory(full);
  // A small file system of the child's own, filled after the data set is made in it.
  auto fill = [&] {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=1m") != 0)
      return false;
    if (DataSetCreate(full + "/set") != kStatusOk) return false;
    DataSetClose();
    int fd = ::open((full + "/filler").c_str(), O_WRONLY | O_CREAT, 0644);
    char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    ::close(fd);
    return true;
  };
  Outcome o = Run({"--data", full + "/set"}, PreparedBy(fill));
  if (o.status == kCannotSetUp) GTEST_SKIP() << "cannot mount a file system of the test's own";
  EXPECT_EQ(o.status, kExitUnusable) << o.out;
  EXPECT_NE(o.err.find("no space left"), std::string::npos) << o.err;
}

TEST_F(LauncherTest, SecondProcessOnTheSameStationIsRefused) {
  LocksOpen(data_);
  std::string error;
  ASSERT_TRUE(StationLockTake(4, error)) << error;
  Outcome o = Run({"--data", data_, "--station", "4"});
  EXPECT_EQ(o.status, kExitUnusable);
  EXPECT_NE(o.err.find("workstation 4 is already running"), std::string::npos) << o.err;
  EXPECT_TRUE(o.out.empty());
  EXPECT_EQ(Run({"--data", data_, "--station", "5"}).status, kExitReturned);
}

TEST_F(LauncherTest, HelpAndVersionEndWithStatusZero) {
  Outcome o = Run({"--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("--station"), std::string::npos);
  EXPECT_NE(o.out.find("--version"), std::string::npos);
  // --version needs no data set and wins over the other arguments.
  for (const auto& args : {std::vector<std::string>{"--version"},
                           std::vector<std::string>{"--data", root_ + "/none", "--version"}}) {
    o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, std::string("launcher_fixture ") + ProgramVersion() + "\n");
    EXPECT_TRUE(o.err.empty()) << o.err;
  }
}

}  // namespace
}  // namespace host
