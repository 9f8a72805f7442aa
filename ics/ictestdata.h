// Test fixture of the inventory record tests: a fresh data set in a temporary directory
// holding the inventory files the record, item ID and list modules use, empty, and the
// inventory handle table closed. Header-only; included by the ics tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/testing/dataset_testing.h"
#include "host/filedef.h"
#include "host/hostcontext.h"
#include "host/storage.h"
#include "host/testing/term_testing.h"
#include "ics/icfile.h"
#include "ics/icfiledefs.h"
#include "ics/icstatus.h"
#include "ics/icunit.h"

class ICDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<host::FileDef> defs;
    for (const char* name : {"ICMASTER", "ICAUX", "ICSALESP", "ICLOC", "ICSOHDR", "ICPOHDR",
                             "ICPODTL", "ICASM"}) {
      const host::FileDef* def = ICFileDef(name);
      ASSERT_NE(def, nullptr) << name;
      defs.push_back(*def);
    }
    data_ = std::make_unique<host::TestDataSet>(defs, "icrecs_");
    ASSERT_TRUE(data_->ok());
    dir_ = data_->dir();
    CloseAllICFiles();
  }

  void TearDown() override {
    CloseAllICFiles();
    ICStatusRec.ItemIDLength = 20;
    data_.reset();
  }

  void Define(const host::FileDef& def) { ASSERT_EQ(host::FileDefine(def), 0) << def.Name; }

  // Opens key keyNo of catalogue file fileNo through the inventory handle table.
  void Open(int16_t fileNo, int16_t keyNo) {
    host::Status st = 0;
    OpenICFile(st, fileNo, keyNo);
    ASSERT_EQ(st, 0) << "file " << fileNo << " key " << keyNo;
  }

  std::unique_ptr<host::TestDataSet> data_;
  std::string dir_;
};

// Runs op, which must end the program through the status check: message 0 shows the status
// and where-text and the program returns to the host.
template <typename Op>
void ExpectFileFailure(Op op, host::Status status, const char* where, const char* what) {
  host::ScriptRun run("snap Enter");
  EXPECT_THROW(op(), host::HostReturn) << what;
  std::string shown = run.Snap(1);
  std::string text = "File error " + std::to_string(status) + " in " + where;
  EXPECT_NE(shown.find(text), std::string::npos) << what << ": " << text << "\n" << shown;
  EXPECT_NE(shown.find(std::string("0 ") + where), std::string::npos) << what;
}

