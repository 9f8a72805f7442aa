// The launcher's command line, exit statuses and refusals, through a small entry program.
#include "host/launcher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = temp_.path();
    ASSERT_FALSE(root_.empty());
    data_ = root_ + "/set";
    ASSERT_EQ(DataSetCreate(data_), kStatusOk);
    ASSERT_EQ(SettingSet("SysGLAccount", "6100-2-3"), kStatusOk);
    DataSetClose();
  }
  void TearDown() override { LocksClose(); }

  // Runs the fixture with args; standard output and error go to files outside the data set.
  Outcome Run(const std::vector<std::string>& args) {
    std::string exe = std::string(ICS_BINARY_DIR) + "/launcher_fixture";
    pid_t pid = ::fork();
    if (pid == 0) {
      int out = ::open((root_ + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open((root_ + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      std::vector<char*> argv{exe.data()};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(exe.c_str(), argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Outcome o;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = Slurp(root_ + "/out");
    o.err = Slurp(root_ + "/err");
    return o;
  }

  // Every file under root_ (but the fixture's output files) with its size and time.
  std::set<std::string> Files() {
    std::set<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root_)) {
      std::string name = e.path().filename();
      if (name == "out" || name == "err") continue;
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
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--data"},
      {"--data", root_ + "/missing"},
      {"--data", file},
      {"--data", bare},
      {"--data", foreign},
      {"--data", data_, "--station", "0"},
      {"--data", data_, "--station", "1000"},
      {"--data", data_, "--station", "x"},
      {"--data", data_, "--date", "2026-13-01"},
      {"--data", data_, "--date", "2026-02-30"},
      {"--data", data_, "--date", "tomorrow"},
      {"--data", data_, "--date", "2026-1-01"},
      {"--data", data_, "--date", "0"},
      {"--data", data_, "--mode", "TOOLONGXX"},
      {"--data", data_, "--bogus"},
      {"--data", data_, "extra"},
      {"--data", data_, "--keys", root_ + "/no-such-script"},
  };
  const std::set<std::string> before = Files();
  for (const auto& args : cases) {
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    Outcome o = Run(args);
    EXPECT_EQ(o.status, kExitUnusable) << shown;
    EXPECT_EQ(o.err.rfind("launcher_fixture: ", 0), 0u) << shown << o.err;
    EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << shown << o.err;  // one line
    EXPECT_TRUE(o.out.empty()) << shown;
    EXPECT_EQ(Files(), before) << shown;
  }
  EXPECT_FALSE(fs::exists(root_ + "/missing"));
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
