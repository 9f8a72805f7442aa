// A storage backend for tests that forwards every call to another backend and makes one
// chosen call fail, to show what the file services do when the database fails midway.
//
// Calls are counted from 1 from the moment the wrapper is made or Arm is called. Every call
// counts except Close, SetBusyWait, Rollback, BeginRead and EndRead, which always go through
// (a rollback must stay possible after any failure; read snapshots only save time). The
// armed call returns the armed status without reaching the wrapped backend.
//
// A test may also have a function run before every counted call (BeforeCall), with the call's
// name and the definition of the file it acts on, to make something happen at that moment of a
// service, such as another process committing a write.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "host/internal/storage_backend.h"

namespace host {

class FaultBackend;

// Wraps the backend now in use by the file services in a FaultBackend and installs it;
// returns it (owned by the file services until FaultBackendRemove).
FaultBackend& FaultBackendInstall();
// Puts the wrapped backend back in use.
void FaultBackendRemove();

class FaultBackend final : public StorageBackend {
 public:
  explicit FaultBackend(std::unique_ptr<StorageBackend> inner) : inner_(std::move(inner)) {}

  // Makes call number n (counted from now, 1 first) fail with status; n 0 makes none fail.
  void Arm(int n, Status status = kStatusIoError) {
    calls_ = 0;
    failAt_ = n;
    status_ = status;
    fired_ = false;
  }
  // Runs beforeCall before each counted call with the call's name ("KeyedSeek", "RecGet",
  // "Begin", ...) and the file's definition (null for a call on no file); an empty function
  // runs nothing.
  using CallHook = std::function<void(std::string_view call, const FileDef* def)>;
  void BeforeCall(CallHook beforeCall) { beforeCall_ = std::move(beforeCall); }
  int Calls() const { return calls_; }
  bool Fired() const { return fired_; }
  std::unique_ptr<StorageBackend> Release() { return std::move(inner_); }

  Status Create(const std::string& dir) override {
    return Fail("Create", nullptr) ? status_ : inner_->Create(dir);
  }
  Status Open(const std::string& dir) override {
    return Fail("Open", nullptr) ? status_ : inner_->Open(dir);
  }
  void Close() override { inner_->Close(); }
  void SetBusyWait(int ms) override { inner_->SetBusyWait(ms); }
  Status SettingGet(std::string_view n, std::string& v) override {
    return Fail("SettingGet", nullptr) ? status_ : inner_->SettingGet(n, v);
  }
  Status SettingSet(std::string_view n, std::string_view v) override {
    return Fail("SettingSet", nullptr) ? status_ : inner_->SettingSet(n, v);
  }
  Status DictionaryGet(std::string_view n, std::string& d) override {
    return Fail("DictionaryGet", nullptr) ? status_ : inner_->DictionaryGet(n, d);
  }
  Status DictionaryPut(std::string_view n, std::string_view d) override {
    return Fail("DictionaryPut", nullptr) ? status_ : inner_->DictionaryPut(n, d);
  }
  Status FileFind(std::string_view n, int64_t& id, std::string& d) override {
    return Fail("FileFind", nullptr) ? status_ : inner_->FileFind(n, id, d);
  }
  Status FileNames(std::vector<std::string>& names) override {
    return Fail("FileNames", nullptr) ? status_ : inner_->FileNames(names);
  }
  Status FileCreate(const FileDef& def, std::string_view text, int64_t& id) override {
    return Fail("FileCreate", &def) ? status_ : inner_->FileCreate(def, text, id);
  }
  Status FileDrop(int64_t id, const FileDef& def) override {
    return Fail("FileDrop", &def) ? status_ : inner_->FileDrop(id, def);
  }
  Status KeyedInsert(int64_t f, const FileDef& d, const void* r, const std::string* k,
                     int64_t& row) override {
    return Fail("KeyedInsert", &d) ? status_ : inner_->KeyedInsert(f, d, r, k, row);
  }
  Status KeyedUpdate(int64_t f, const FileDef& d, int64_t row, const void* r,
                     const std::string* k) override {
    return Fail("KeyedUpdate", &d) ? status_ : inner_->KeyedUpdate(f, d, row, r, k);
  }
  Status KeyedErase(int64_t f, const FileDef& d, int64_t row) override {
    return Fail("KeyedErase", &d) ? status_ : inner_->KeyedErase(f, d, row);
  }
  Status KeyedSeek(int64_t f, const FileDef& d, int key, Seek how, std::string_view k,
                   int64_t row, void* r, KeyedRow& out) override {
    return Fail("KeyedSeek", &d) ? status_ : inner_->KeyedSeek(f, d, key, how, k, row, r, out);
  }
  Status KeyedScan(int64_t f, const FileDef& d, int key, Seek how, std::string_view k,
                   int64_t row, size_t count, KeyedBatch& out) override {
    return Fail("KeyedScan", &d) ? status_
                                 : inner_->KeyedScan(f, d, key, how, k, row, count, out);
  }
  Status RecAppend(int64_t f, const FileDef& d, const void* r, int32_t& n) override {
    return Fail("RecAppend", &d) ? status_ : inner_->RecAppend(f, d, r, n);
  }
  Status RecGet(int64_t f, const FileDef& d, int32_t n, void* r) override {
    return Fail("RecGet", &d) ? status_ : inner_->RecGet(f, d, n, r);
  }
  Status RecPut(int64_t f, const FileDef& d, int32_t n, const void* r) override {
    return Fail("RecPut", &d) ? status_ : inner_->RecPut(f, d, n, r);
  }
  Status Begin() override { return Fail("Begin", nullptr) ? status_ : inner_->Begin(); }
  Status Commit() override { return Fail("Commit", nullptr) ? status_ : inner_->Commit(); }
  Status Rollback() override { return inner_->Rollback(); }
  Status BeginRead() override { return inner_->BeginRead(); }
  void EndRead() override { inner_->EndRead(); }
  Status Backup(const std::string& path) override {
    return Fail("Backup", nullptr) ? status_ : inner_->Backup(path);
  }
  Status Restore(const std::string& path) override {
    return Fail("Restore", nullptr) ? status_ : inner_->Restore(path);
  }
  Status WrongLengths(int64_t f, const FileDef& d, std::vector<WrongLengthRecord>& out) override {
    return Fail("WrongLengths", &d) ? status_ : inner_->WrongLengths(f, d, out);
  }

 private:
  bool Fail(std::string_view call, const FileDef* def) {
    if (beforeCall_) beforeCall_(call, def);
    if (++calls_ != failAt_) return false;
    fired_ = true;
    return true;
  }

  std::unique_ptr<StorageBackend> inner_;
  CallHook beforeCall_;
  int calls_ = 0;
  int failAt_ = 0;
  Status status_ = kStatusIoError;
  bool fired_ = false;
};

}  // namespace host
