// Test support for the inventory library's tests: a fresh data set in a temporary directory
// with the files the test names, or one made from the example seed, and the library's run
// state reset around it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gls/glfincal.h"
#include "gls/glstatus.h"
#include "host/dataset.h"
#include "host/filedef.h"
#include "host/testing/dataset_testing.h"
#include "host/storage.h"
#include "host/sysinfo.h"
#include "ics/icfiledefs.h"
#include "ics/icunit.h"

// Forgets what the library keeps of the run between data sets: the ledger status file's
// handle, the loaded fiscal calendar and the inventory handle table.
inline void ICResetRunState() {
  host::Status ignored = host::kStatusOk;
  CloseGLStatus(ignored);
  host::ClearRecord(GLFiscalCalendar);
  ICHandlesFresh = true;
}

// Sets the run's system information as the launcher does: no run mode, systemDate.
inline void ICSetSystemDate(int32_t systemDate) {
  const uint16_t account[3] = {0, 0, 0};
  host::SysInfoSet("", systemDate, account);
  host::SysInfoGet(SysInfoRec);
}

// Creates a data set with the suite's definitions of names plus any extra definitions, opens
// it, and sets the run's system date. The destructor closes and removes it.
class ICTestDataSet {
 public:
  explicit ICTestDataSet(std::initializer_list<std::string_view> names = {},
                         std::initializer_list<host::FileDef> extra = {},
                         int32_t systemDate = 0)
      : data_(Definitions(names, extra)) {
    EXPECT_TRUE(data_.ok());
    ICSetSystemDate(systemDate);
    ICResetRunState();
  }
  ~ICTestDataSet() { ICResetRunState(); }

  // Writes record as record 0 of the record file name (which must be empty).
  template <typename R>
  void PutRecord0(std::string_view name, const R& record) {
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::RecOpen(st, name, h);
    ASSERT_EQ(st, host::kStatusOk) << name;
    int32_t recno = -1;
    host::RecAdd(st, h, &record, recno);
    ASSERT_EQ(st, host::kStatusOk) << name;
    host::RecClose(st, h);
  }

  // Reads record 0 of the record file name into record.
  template <typename R>
  host::Status GetRecord0(std::string_view name, R& record) {
    host::Status st = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::RecOpen(st, name, h);
    if (st != host::kStatusOk) return st;
    host::RecRead(st, h, 0, &record);
    host::Status ignored = host::kStatusOk;
    host::RecClose(ignored, h);
    return st;
  }

 private:
  // The suite's definitions of names, then extra.
  static std::vector<host::FileDef> Definitions(std::initializer_list<std::string_view> names,
                                                std::initializer_list<host::FileDef> extra) {
    std::vector<host::FileDef> defs;
    for (std::string_view n : names) {
      const host::FileDef* def = ICFileDef(n);
      EXPECT_NE(def, nullptr) << n;
      if (def != nullptr) defs.push_back(*def);
    }
    defs.insert(defs.end(), extra.begin(), extra.end());
    return defs;
  }


  host::TestDataSet data_;
};

// The data set the data-set tool makes from the example seed (`icdata init DIR --seed
// tools/icdata/seed-example.json`, run from the build's programs), opened, with the run's
// system date set and the library's run state reset. The destructor closes and removes it.
class ICSeededDataSet {
 public:
  explicit ICSeededDataSet(int32_t systemDate) : dir_(host::TestDataSetName(root_ / "data")) {
    std::string cmd = host::ProgramDir() + "/icdata init " + dir_ + " --seed " + ICS_SOURCE_DIR +
                      "/tools/icdata/seed-example.json >/dev/null 2>&1";
    ok_ = !root_.path().empty() && std::system(cmd.c_str()) == 0 &&
          host::DataSetOpen(dir_) == host::kStatusOk;
    EXPECT_TRUE(ok_) << cmd;
    ICSetSystemDate(systemDate);
    ICResetRunState();
  }
  ~ICSeededDataSet() {
    ICResetRunState();
    host::DataSetClose();
  }
  ICSeededDataSet(const ICSeededDataSet&) = delete;
  ICSeededDataSet& operator=(const ICSeededDataSet&) = delete;

  bool ok() const { return ok_; }
  const std::string& dir() const { return dir_; }

 private:
  host::TestDir root_;
  std::string dir_;
  bool ok_ = false;
};
