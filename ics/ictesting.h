// Test support for the inventory library's tests: a fresh data set in a temporary directory
// with the files the test names, and the library's run state reset around it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "gls/glfincal.h"
#include "gls/glstatus.h"
#include "host/testing/dataset_testing.h"
#include "host/filedef.h"
#include "host/storage.h"
#include "host/sysinfo.h"
#include "ics/icfiledefs.h"
#include "ics/icunit.h"

// Creates a data set with the suite's definitions of names plus any extra definitions, opens
// it, and sets the run's system date. The destructor closes and removes it.
class ICTestDataSet {
 public:
  explicit ICTestDataSet(std::initializer_list<std::string_view> names = {},
                         std::initializer_list<host::FileDef> extra = {},
                         int32_t systemDate = 0)
      : data_(Definitions(names, extra)) {
    EXPECT_TRUE(data_.ok());
    const uint16_t account[3] = {0, 0, 0};
    host::SysInfoSet("", systemDate, account);
    host::SysInfoGet(SysInfoRec);
    ResetRunState();
  }
  ~ICTestDataSet() { ResetRunState(); }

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

  static void ResetRunState() {
    host::Status ignored = host::kStatusOk;
    CloseGLStatus(ignored);
    host::ClearRecord(GLFiscalCalendar);
    ICHandlesFresh = true;
  }

  host::TestDataSet data_;
};
