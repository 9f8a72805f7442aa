// Test support: a fresh temporary directory, a data set made in one, and a file's contents.
//
// TestDir makes a new directory under /tmp and removes it, with everything in it, when it
// goes. TestDataSet makes an empty data set in a TestDir of its own, defines the given files
// in it and leaves it open until it goes. FileContents reads a whole file of the open data set
// to compare it with what it held at another time. Header-only; for the tests of every layer.
//
// The suite runs on SQLite, or, with ICS_TEST_BACKEND=postgresql, on the server that
// ICS_TEST_PG names (postgresql://user@host/database, no dataset parameter; scripts/test.sh
// starts one): then every data set a test makes "in a directory" is the server data set
// TestDataSetName gives for that directory, dropped when its TestDir goes.
#pragma once

#include <cstdlib>

#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/dataset.h"
#include "host/filedef.h"
#include "host/internal/pg_backend.h"
#include "host/storage.h"

namespace host {

// True when the tests make their data sets on a server.
inline bool TestOnServer() {
  const char* b = std::getenv("ICS_TEST_BACKEND");
  return b != nullptr && std::string_view(b) == "postgresql";
}

// The directories whose server data sets this process named, to drop them afterwards.
inline std::set<std::string>& TestServerDirs() {
  static std::set<std::string> dirs;
  return dirs;
}

// The data set name a test gives for a data set in directory dir: dir itself on SQLite; on a
// server, the data set named after dir (the same name for the same dir, in every process).
inline std::string TestDataSetName(const std::string& dir) {
  if (!TestOnServer()) return dir;
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : dir) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char name[24];
  std::snprintf(name, sizeof name, "t%016llx", static_cast<unsigned long long>(h));
  const char* base = std::getenv("ICS_TEST_PG");
  TestServerDirs().insert(dir);
  return std::string(base != nullptr ? base : "postgresql:///postgres") + "?dataset=" + name;
}

// Drops the server data sets named for dir and the directories under it (nothing on SQLite).
inline void TestDataSetsDrop(const std::string& dir) {
  if (!TestOnServer() || dir.empty()) return;
  auto& dirs = TestServerDirs();
  for (auto it = dirs.begin(); it != dirs.end();) {
    if (it->rfind(dir, 0) == 0) {
      PgDataSetDrop(TestDataSetName(*it));
      it = dirs.erase(it);
    } else {
      ++it;
    }
  }
}

// Where the programs (tavro, brisel, icdata) are: the build's bin directory, or
// ICS_PROGRAM_DIR when it is set (to run the tests against installed programs).
inline std::string ProgramDir() {
  const char* env = std::getenv("ICS_PROGRAM_DIR");
  return env != nullptr ? env : ICS_PROGRAM_DIR;
}

// Removes the data set name (from TestDataSetName), a directory or one on a server.
inline void TestDataSetRemove(const std::string& name) {
  if (DataSetOnServer(name)) {
    DataSetDrop(name);
  } else {
    std::error_code ignored;
    std::filesystem::remove_all(name, ignored);
  }
}

// Whether there is anything at the data set name: its directory, or its schema on a server.
inline bool TestDataSetExists(const std::string& name) {
  if (!DataSetOnServer(name)) return std::filesystem::exists(name);
  PgDataSetName parsed;
  std::string error;
  if (!PgDataSetNameParse(name, parsed, error)) return false;
  PGconn* conn = PgConnect(parsed, error);
  if (conn == nullptr) return false;
  std::string sql = "SELECT 1 FROM pg_namespace WHERE nspname = '" + parsed.DataSet + "'";
  PGresult* r = PQexec(conn, sql.c_str());
  bool found = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1;
  PQclear(r);
  PQfinish(conn);
  return found;
}

class TestDir {
 public:
  // A new directory /tmp/<prefix>XXXXXX; path() is empty when none could be made.
  explicit TestDir(const std::string& prefix = "ics-test-") {
    std::string tmpl = "/tmp/" + prefix + "XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TestDir() {
    TestDataSetsDrop(path_);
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
      : root_(prefix), dir_(TestDataSetName(root_ / "data")) {
    ok_ = !root_.path().empty() && DataSetCreate(dir_) == kStatusOk;
    for (const FileDef& d : defs) ok_ = ok_ && FileDefine(d) == kStatusOk;
  }
  ~TestDataSet() { DataSetClose(); }
  TestDataSet(const TestDataSet&) = delete;
  TestDataSet& operator=(const TestDataSet&) = delete;

  bool ok() const { return ok_; }
  // The data set directory (on a server, the data set's name).
  const std::string& dir() const { return dir_; }
  // The temporary directory that holds it, free for the test's other files.
  const TestDir& root() const { return root_; }

 private:
  TestDir root_;
  std::string dir_;
  bool ok_ = false;
};

// The bytes of every record of the file called name in the open data set, one after the
// other: a keyed file's in the order of its key 1, a record file's by record number. "-" and
// the status when the file cannot be read (there is no such file, or a read failed).
inline std::string FileContents(std::string_view name) {
  FileDef def;
  Status st = FileDefinition(name, def);
  if (st != kStatusOk) return "-" + std::to_string(st);
  std::string record(def.RecordLength, '\0');
  std::string out;
  Handle h = kNoHandle;
  Status ignored = kStatusOk;
  if (def.Kind == kFileKeyed) {
    KeyedOpen(st, name, 1, kOpenShared, h);
    for (int16_t mode = kReadFirst; st == kStatusOk; mode = kReadNext) {
      KeyedRead(st, h, record.data(), mode);
      if (st == kStatusOk) out += record;
    }
    KeyedClose(ignored, h);
  } else {
    RecOpen(st, name, h);
    for (int32_t n = 0; st == kStatusOk; ++n) {
      RecRead(st, h, n, record.data());
      if (st == kStatusOk) out += record;
    }
    RecClose(ignored, h);
  }
  return st == kStatusNotFound ? out : "-" + std::to_string(st);
}

}  // namespace host
