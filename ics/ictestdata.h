// Test fixture of the inventory record tests: a fresh data set in a temporary directory
// holding the inventory files the record, item ID and list modules use, empty, and the
// inventory handle table closed. Header-only; included by the ics tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "host/dataset.h"
#include "host/filedef.h"
#include "host/storage.h"
#include "ics/icstandin.h"

class ICDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/icrecs_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::remove(dir_);
    ASSERT_EQ(host::DataSetCreate(dir_), 0);
    using host::KeyDef;
    using host::KeySegment;
    auto text = [](uint16_t off, uint16_t len, bool fold = false) {
      return KeySegment{off, len, host::kSegPText, fold};
    };
    Define({"ICMASTER", host::kFileKeyed, 276,
            {KeyDef{{text(0, 22)}, true}, KeyDef{{text(24, 41, true)}, false}}});
    Define({"ICAUX", host::kFileKeyed, 192, {KeyDef{{text(0, 22)}, true}}});
    Define({"ICSALESP", host::kFileKeyed, 40, {KeyDef{{text(0, 4)}, true}}});
    Define({"ICLOC", host::kFileKeyed, 208,
            {KeyDef{{KeySegment{0, 2, host::kSegInt, false}}, true},
             KeyDef{{text(2, 2)}, true}}});
    Define({"ICSOHDR", host::kFileKeyed, 256, {KeyDef{{text(10, 9)}, true}}});
    Define({"ICPOHDR", host::kFileKeyed, 440, {KeyDef{{text(10, 9)}, true}}});
    Define({"ICPODTL", host::kFileRecord, 84, {}});
    Define({"ICASM", host::kFileKeyed, 56, {KeyDef{{text(0, 22), text(24, 22)}, true}}});
    icstandin::CloseAllICFiles();
  }

  void TearDown() override {
    icstandin::CloseAllICFiles();
    icstandin::SetItemIDLength(20);
    host::DataSetClose();
    std::filesystem::remove_all(dir_);
  }

  void Define(const host::FileDef& def) { ASSERT_EQ(host::FileDefine(def), 0) << def.Name; }

  // Opens key keyNo of catalogue file fileNo through the inventory handle table.
  void Open(int16_t fileNo, int16_t keyNo) {
    host::Status st = 0;
    icstandin::OpenICFile(st, fileNo, keyNo);
    ASSERT_EQ(st, 0) << "file " << fileNo << " key " << keyNo;
  }

  std::string dir_;
};
