// Test surroundings for the ledger, receivables and payables tests: a data set in a fresh
// directory with the files a test defines, and a terminal that answers with given keys and
// keeps every screen it was asked to show.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/testing/dataset_testing.h"
#include "host/filedef.h"
#include "host/storage.h"
#include "host/terminal.h"

// A terminal that returns its keys in order (Escape once they are used up) and keeps the
// screen as it stood at each key request.
class KeysTerminal : public host::Terminal {
 public:
  struct Shared {
    std::deque<host::Key> keys;
    std::vector<std::string> screens;
  };
  explicit KeysTerminal(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
  host::Key ReadKey(host::VirtualScreen& screen) override {
    shared_->screens.push_back(screen.Text());
    if (shared_->keys.empty()) return host::NamedKey(host::KeyId::Esc);
    host::Key k = shared_->keys.front();
    shared_->keys.pop_front();
    return k;
  }

 private:
  std::shared_ptr<Shared> shared_;
};

// Installs a KeysTerminal for the rest of the test and returns what it shares.
inline std::shared_ptr<KeysTerminal::Shared> InstallKeys(std::vector<host::Key> keys) {
  auto shared = std::make_shared<KeysTerminal::Shared>();
  shared->keys.assign(keys.begin(), keys.end());
  host::TerminalInstall(std::make_unique<KeysTerminal>(shared));
  return shared;
}

// True when some kept screen contains text.
inline bool ScreenShowed(const KeysTerminal::Shared& t, const std::string& text) {
  for (const std::string& s : t.screens)
    if (s.find(text) != std::string::npos) return true;
  return false;
}

// A data set in a new temporary directory, open while the object lives.
using host::TestDataSet;

// Adds records to the keyed file name through key 1. Returns the first failing status.
template <typename R>
host::Status AddRecords(const char* name, const std::vector<R>& records) {
  host::Status st;
  host::Handle h;
  host::KeyedOpen(st, name, 1, 0, h);
  for (const R& r : records) {
    if (st != host::kStatusOk) break;
    host::KeyedAdd(st, h, &r);
  }
  host::Status closed;
  host::KeyedClose(closed, h);
  return st;
}

// Writes rec as record 0 of the record file name. Returns the first failing status.
template <typename R>
host::Status PutRecordZero(const char* name, const R& rec) {
  host::Status st;
  host::Handle h;
  host::RecOpen(st, name, h);
  if (st == host::kStatusOk) host::RecWrite(st, h, 0, &rec);
  host::Status closed;
  host::RecClose(closed, h);
  return st;
}
