// Test support: a fresh temporary directory, and a data set made in one.
//
// TestDir makes a new directory under /tmp and removes it, with everything in it, when it
// goes. TestDataSet makes an empty data set in a TestDir of its own, defines the given files
// in it and leaves it open until it goes. Header-only; for the tests of every layer.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/filedef.h"
#include "host/storage.h"

namespace host {

class TestDir {
 public:
  // A new directory /tmp/<prefix>XXXXXX; path() is empty when none could be made.
  explicit TestDir(const std::string& prefix = "ics-test-") {
    std::string tmpl = "/tmp/" + prefix + "XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TestDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  const std::string& path() const { return path_; }
  // The path of name inside the directory.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

class TestDataSet {
 public:
  // Creates the data set (directory dir()) with the files of defs. ok() tells whether all of
  // it succeeded.
  explicit TestDataSet(const std::vector<FileDef>& defs,
                       const std::string& prefix = "ics-test-")
      : root_(prefix), dir_(root_ / "data") {
    ok_ = !root_.path().empty() && DataSetCreate(dir_) == kStatusOk;
    for (const FileDef& d : defs) ok_ = ok_ && FileDefine(d) == kStatusOk;
  }
  ~TestDataSet() { DataSetClose(); }
  TestDataSet(const TestDataSet&) = delete;
  TestDataSet& operator=(const TestDataSet&) = delete;

  bool ok() const { return ok_; }
  // The data set directory.
  const std::string& dir() const { return dir_; }
  // The temporary directory that holds it, free for the test's other files.
  const TestDir& root() const { return root_; }

 private:
  TestDir root_;
  std::string dir_;
  bool ok_ = false;
};

}  // namespace host
