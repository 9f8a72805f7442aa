// The harness of the counter-ticket program's end-to-end tests: a data set made by
// `icdata init --seed` from the example seed (adapted by each test), runs of the tavro
// executable headless on it, and the files read back afterwards. Test files use it with
// `using namespace tavrotest;`.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dataset.h"
#include "host/storage.h"
#include "host/testing/dataset_testing.h"

namespace tavrotest {

namespace fs = std::filesystem;
using nlohmann::json;

// Where the programs are (host/testing/dataset_testing.h).
inline std::string BinDir() { return host::ProgramDir(); }

inline std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One data set from the example seed (adapted by the test) and the runs of the program on it.
class TavroRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tavro-test-XXXXXX";
    root_ = mkdtemp(tmpl);
    seed_ = json::parse(ReadText(fs::path(ICS_SOURCE_DIR) / "tools/icdata/seed-example.json"));
  }
  void TearDown() override {
    host::TestDataSetsDrop(root_.string());
    fs::remove_all(root_);
  }

  // The data set (a directory, or its name on a server: host/testing/dataset_testing.h).
  fs::path Data() const { return host::TestDataSetName((root_ / "data").string()); }

  // Removes the data set, so that it may be made again.
  void RemoveData() {
    if (host::TestOnServer()) {
      host::DataSetDrop(Data().string());
    } else {
      fs::remove_all(Data());
    }
  }

  // Copies the data set from into the new data set to (both named as Data() is).
  void CopyData(const fs::path& from, const fs::path& to) {
    if (!host::TestOnServer()) {
      fs::copy(from, to, fs::copy_options::recursive);
      return;
    }
    std::string cmd = BinDir() + "/icdata copy " + from.string() + " " + to.string() +
                      " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  // Creates the data set from the (adapted) seed.
  void Create() {
    std::ofstream(root_ / "seed.json") << seed_.dump();
    std::string cmd = BinDir() + "/icdata init " + Data().string() + " --seed " +
                      (root_ / "seed.json").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }

  // Runs tavro on the data set with the key script; returns the exit status and leaves the
  // screens in screens_.
  int Run(const std::string& script, const std::string& mode = "", int station = 1) {
    std::ofstream(root_ / "keys") << script;
    std::string cmd = BinDir() + "/tavro --data " + Data().string() + " --date 2026-12-21" +
                      " --station " + std::to_string(station) + " --keys " +
                      (root_ / "keys").string() + " --screens " + (root_ / "screens").string();
    if (!mode.empty()) cmd += " --mode " + mode;
    cmd += " 2>/dev/null";
    int rc = std::system(cmd.c_str());
    screens_ = ReadText(root_ / "screens");
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // `icdata dump` of one file, one record a line (raw: with the record bytes in hex).
  std::string Dump(const std::string& name, bool raw = false) {
    std::string out = (root_ / "dump").string();
    std::string cmd = BinDir() + "/icdata dump " + Data().string() + " " + name +
                      (raw ? " --raw" : "") + " > " + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadText(out);
  }

  // Exit status of `icdata check` (0 clean).
  int Check() {
    std::string cmd = BinDir() + "/icdata check " + Data().string() + " >/dev/null 2>&1";
    int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }

  // Every record of a keyed file the data-set tool does not dump, in key order.
  template <typename R>
  std::vector<R> Records(const char* name) {
    std::vector<R> out;
    EXPECT_EQ(host::DataSetOpen(Data().string()), host::kStatusOk);
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(st, name, 1, 1, h);
    EXPECT_EQ(st, host::kStatusOk) << name;
    R r{};
    for (int16_t mode = host::kReadFirst;; mode = host::kReadNext) {
      host::KeyedRead(st, h, &r, mode);
      if (st != host::kStatusOk) break;
      out.push_back(r);
    }
    host::KeyedClose(st, h);
    host::DataSetClose();
    return out;
  }

  // Adds records to a keyed file of the data set.
  template <typename R>
  void Add(const char* name, const std::vector<R>& records) {
    ASSERT_EQ(host::DataSetOpen(Data().string()), host::kStatusOk);
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(st, name, 1, 1, h);
    ASSERT_EQ(st, host::kStatusOk) << name;
    for (const R& r : records) {
      host::KeyedAdd(st, h, &r);
      ASSERT_EQ(st, host::kStatusOk) << name;
    }
    host::KeyedClose(st, h);
    host::DataSetClose();
  }

  bool Shows(const std::string& text) const { return screens_.find(text) != std::string::npos; }

  fs::path root_;
  json seed_;
  std::string screens_;
};

// Keys that open the batch of 12/21/26 at location A (the date field offers the processing
// date, 12/21/26) and accept it.
constexpr const char* kOpenTodayA = "Enter \"A\" Enter \"Y\" Enter\n";
// Keys that open the seeded batch of 12/18/26 at location A.
constexpr const char* kOpenSeededBatch = "\"12/18/26\" Enter \"A\" Enter \"Y\" Enter\n";
// On the ticket header screen: take the offered number, make the ticket a void, save it.
constexpr const char* kVoidTicket = "Enter \"V\" Enter \"void\" Enter \"Y\" Enter\n";
// F7, the register shortage as it is, and Y: the batch is stored and posted.
constexpr const char* kStoreBatch = "F7 Enter \"Y\" Enter\n";

}  // namespace tavrotest
