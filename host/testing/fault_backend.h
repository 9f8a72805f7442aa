// A storage backend for tests that makes one chosen call of the backend it wraps fail, to
// show what the file services and their callers do when the database fails midway.
//
// Arm(n, kinds) makes the nth call of the given kinds, counted from 1 from the moment of
// Arm, return the armed status without reaching the wrapped backend; calls of other kinds
// neither count nor fail. Close, SetBusyWait, Rollback, BeginRead, EndRead and CursorClose are
// of no kind and always go through (a rollback must stay possible after any failure; read
// snapshots only save time; a cursor must always be closable). A fault fires once: every call after it goes through.
//
// A test may also have a function run before every counted call (BeforeCall), with the call's
// name and the definition of the file it acts on, to make something happen at that moment of a
// service, such as another process committing a write.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "host/internal/storage_wrapper.h"

namespace host {

// The kinds of call a fault is aimed at; a set of them is their union (|).
enum class FaultKind : unsigned {
  kOpen = 1u << 0,    // Create, Open
  kRead = 1u << 1,    // SettingGet, DictionaryGet, FileFind, FileNames, CursorOpen, CursorStep,
                      // RecGet
  kWrite = 1u << 2,   // SettingSet, DictionaryPut, FileCreate, FileDrop, KeyedInsert,
                      // KeyedUpdate, KeyedErase, KeyIndex, RecAppend, RecPut
  kBegin = 1u << 3,   // Begin
  kCommit = 1u << 4,  // Commit
  kAny = (1u << 5) - 1,
};

constexpr FaultKind operator|(FaultKind a, FaultKind b) {
  return static_cast<FaultKind>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool operator&(FaultKind set, FaultKind kind) {
  return (static_cast<unsigned>(set) & static_cast<unsigned>(kind)) != 0;
}

// What a FaultBackend was armed with and what it has seen since. Plain data, so that it may
// live in memory shared with a child process (host/testing/fault_sweep.h).
struct FaultTally {
  int FailAt = 0;  // the call to fail; 0 none
  FaultKind Kinds = FaultKind::kAny;
  Status Fails = kStatusIoError;
  int Calls = 0;       // calls of Kinds since Arm
  bool Fired = false;  // call FailAt came and failed
};

class FaultBackend final : public StorageBackendWrapper {
 public:
  // tally: where the backend keeps its count (its own when null); it must outlive the backend.
  explicit FaultBackend(std::unique_ptr<StorageBackend> target, FaultTally* tally = nullptr)
      : StorageBackendWrapper(std::move(target)), tally_(tally != nullptr ? tally : &own_) {}

  // Makes call n of kinds (counted from now, 1 first) fail with status; n 0 makes none fail.
  void Arm(int n, FaultKind kinds = FaultKind::kAny, Status status = kStatusIoError) {
    *tally_ = FaultTally{n, kinds, status, 0, false};
  }
  // Runs beforeCall before each call of a kind with the call's name ("CursorOpen", "RecGet",
  // "Begin", ...) and the file's definition (null for a call on no file); an empty function
  // runs nothing.
  using CallHook = std::function<void(std::string_view call, const FileDef* def)>;
  void BeforeCall(CallHook beforeCall) { beforeCall_ = std::move(beforeCall); }
  int Calls() const { return tally_->Calls; }
  bool Fired() const { return tally_->Fired; }

  Status Create(const std::string& dir) override {
    return Fail(FaultKind::kOpen, "Create", nullptr) ? tally_->Fails : StorageBackendWrapper::Create(dir);
  }
  Status Open(const std::string& dir) override {
    return Fail(FaultKind::kOpen, "Open", nullptr) ? tally_->Fails : StorageBackendWrapper::Open(dir);
  }
  Status SettingGet(std::string_view n, std::string& v) override {
    return Fail(FaultKind::kRead, "SettingGet", nullptr) ? tally_->Fails : StorageBackendWrapper::SettingGet(n, v);
  }
  Status SettingSet(std::string_view n, std::string_view v) override {
    return Fail(FaultKind::kWrite, "SettingSet", nullptr) ? tally_->Fails : StorageBackendWrapper::SettingSet(n, v);
  }
  Status DictionaryGet(std::string_view n, std::string& d) override {
    return Fail(FaultKind::kRead, "DictionaryGet", nullptr) ? tally_->Fails : StorageBackendWrapper::DictionaryGet(n, d);
  }
  Status DictionaryPut(std::string_view n, std::string_view d) override {
    return Fail(FaultKind::kWrite, "DictionaryPut", nullptr) ? tally_->Fails : StorageBackendWrapper::DictionaryPut(n, d);
  }
  Status FileFind(std::string_view n, int64_t& id, std::string& d) override {
    return Fail(FaultKind::kRead, "FileFind", nullptr) ? tally_->Fails : StorageBackendWrapper::FileFind(n, id, d);
  }
  Status FileNames(std::vector<std::string>& names) override {
    return Fail(FaultKind::kRead, "FileNames", nullptr) ? tally_->Fails : StorageBackendWrapper::FileNames(names);
  }
  Status FileCreate(const FileDef& def, std::string_view text, int64_t& id) override {
    return Fail(FaultKind::kWrite, "FileCreate", &def) ? tally_->Fails
                                   : StorageBackendWrapper::FileCreate(def, text, id);
  }
  Status FileDrop(int64_t id, const FileDef& def) override {
    return Fail(FaultKind::kWrite, "FileDrop", &def) ? tally_->Fails : StorageBackendWrapper::FileDrop(id, def);
  }
  Status KeyedInsert(int64_t f, const FileDef& d, const void* r, const std::string* k,
                     int64_t& row) override {
    return Fail(FaultKind::kWrite, "KeyedInsert", &d) ? tally_->Fails
                                   : StorageBackendWrapper::KeyedInsert(f, d, r, k, row);
  }
  Status KeyedUpdate(int64_t f, const FileDef& d, int64_t row, const void* r,
                     const std::string* k) override {
    return Fail(FaultKind::kWrite, "KeyedUpdate", &d) ? tally_->Fails
                                   : StorageBackendWrapper::KeyedUpdate(f, d, row, r, k);
  }
  Status KeyedErase(int64_t f, const FileDef& d, int64_t row) override {
    return Fail(FaultKind::kWrite, "KeyedErase", &d) ? tally_->Fails : StorageBackendWrapper::KeyedErase(f, d, row);
  }
  Status CursorOpen(int64_t f, const FileDef& d, int key, Seek how, std::string_view k,
                    int64_t row, CursorId& cursor) override {
    if (Fail(FaultKind::kRead, "CursorOpen", &d)) {
      cursor = 0;
      return tally_->Fails;
    }
    Status st = StorageBackendWrapper::CursorOpen(f, d, key, how, k, row, cursor);
    if (st == kStatusOk) cursorFiles_[cursor] = &d;
    return st;
  }
  Status CursorStep(CursorId cursor, void* r, KeyedRow& out) override {
    auto file = cursorFiles_.find(cursor);
    return Fail(FaultKind::kRead, "CursorStep", file == cursorFiles_.end() ? nullptr : file->second)
               ? tally_->Fails
               : StorageBackendWrapper::CursorStep(cursor, r, out);
  }
  void CursorClose(CursorId cursor) override {
    cursorFiles_.erase(cursor);
    StorageBackendWrapper::CursorClose(cursor);
  }
  Status KeyIndex(int64_t f, const FileDef& d, int key, bool present) override {
    return Fail(FaultKind::kWrite, "KeyIndex", &d) ? tally_->Fails
                                                   : StorageBackendWrapper::KeyIndex(f, d, key, present);
  }
  Status RecAppend(int64_t f, const FileDef& d, const void* r, int32_t& n) override {
    return Fail(FaultKind::kWrite, "RecAppend", &d) ? tally_->Fails : StorageBackendWrapper::RecAppend(f, d, r, n);
  }
  Status RecGet(int64_t f, const FileDef& d, int32_t n, void* r) override {
    return Fail(FaultKind::kRead, "RecGet", &d) ? tally_->Fails : StorageBackendWrapper::RecGet(f, d, n, r);
  }
  Status RecPut(int64_t f, const FileDef& d, int32_t n, const void* r) override {
    return Fail(FaultKind::kWrite, "RecPut", &d) ? tally_->Fails : StorageBackendWrapper::RecPut(f, d, n, r);
  }
  Status Begin() override {
    return Fail(FaultKind::kBegin, "Begin", nullptr) ? tally_->Fails : StorageBackendWrapper::Begin();
  }
  Status Commit() override {
    return Fail(FaultKind::kCommit, "Commit", nullptr) ? tally_->Fails : StorageBackendWrapper::Commit();
  }
  Status Backup(const std::string& path) override {
    return Fail(FaultKind::kWrite, "Backup", nullptr) ? tally_->Fails
                                                      : StorageBackendWrapper::Backup(path);
  }
  Status Restore(const std::string& path) override {
    return Fail(FaultKind::kWrite, "Restore", nullptr) ? tally_->Fails
                                                       : StorageBackendWrapper::Restore(path);
  }
  Status WrongLengths(int64_t f, const FileDef& d, std::vector<WrongLengthRecord>& out) override {
    return Fail(FaultKind::kRead, "WrongLengths", &d) ? tally_->Fails
                                                      : StorageBackendWrapper::WrongLengths(f, d, out);
  }

 private:
  // Counts a call of kind; true when it is the one to fail.
  bool Fail(FaultKind kind, std::string_view call, const FileDef* def) {
    if (beforeCall_) beforeCall_(call, def);
    FaultTally& t = *tally_;
    if (!(t.Kinds & kind) || ++t.Calls != t.FailAt) return false;
    t.Fired = true;
    return true;
  }

  CallHook beforeCall_;
  std::unordered_map<CursorId, const FileDef*> cursorFiles_;  // of the open cursors, for the hook
  FaultTally own_;
  FaultTally* tally_;
};

// Wraps the backend now in use by the file services in a FaultBackend (keeping its count in
// tally when given), installs it and returns it, armed to fail nothing. The file services own
// it until FaultBackendRemove.
FaultBackend& FaultBackendInstall(FaultTally* tally = nullptr);
// Puts the wrapped backend back in use; does nothing when no FaultBackend is installed.
void FaultBackendRemove();

}  // namespace host
