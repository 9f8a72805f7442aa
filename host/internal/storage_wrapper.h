// A storage backend that forwards every call to another backend, its target.
//
// A backend that decides something about the calls (the backend chosen by the data set's
// name, a test double that makes faults) derives from it and overrides only the calls it
// means to change; every other call reaches the target unchanged. The wrapper owns its
// target until Release.
#pragma once

#include <memory>
#include <utility>

#include "host/internal/storage_backend.h"

namespace host {

class StorageBackendWrapper : public StorageBackend {
 public:
  explicit StorageBackendWrapper(std::unique_ptr<StorageBackend> target)
      : target_(std::move(target)) {}

  StorageBackend& target() { return *target_; }
  // Gives up the target (the wrapper must not be called after).
  std::unique_ptr<StorageBackend> Release() { return std::move(target_); }

 protected:
  // Replaces the target (the old one is closed by its owner's destructor).
  void Retarget(std::unique_ptr<StorageBackend> target) { target_ = std::move(target); }

 public:

  Status Create(const std::string& dir) override { return target_->Create(dir); }
  Status Open(const std::string& dir) override { return target_->Open(dir); }
  void Close() override { target_->Close(); }
  void SetBusyWait(int ms) override { target_->SetBusyWait(ms); }
  Status SettingGet(std::string_view n, std::string& v) override {
    return target_->SettingGet(n, v);
  }
  Status SettingSet(std::string_view n, std::string_view v) override {
    return target_->SettingSet(n, v);
  }
  Status DictionaryGet(std::string_view n, std::string& d) override {
    return target_->DictionaryGet(n, d);
  }
  Status DictionaryPut(std::string_view n, std::string_view d) override {
    return target_->DictionaryPut(n, d);
  }
  Status FileFind(std::string_view n, int64_t& id, std::string& d) override {
    return target_->FileFind(n, id, d);
  }
  Status FileNames(std::vector<std::string>& names) override { return target_->FileNames(names); }
  Status FileCreate(const FileDef& def, std::string_view text, int64_t& id) override {
    return target_->FileCreate(def, text, id);
  }
  Status FileDrop(int64_t id, const FileDef& def) override { return target_->FileDrop(id, def); }
  Status KeyedInsert(int64_t f, const FileDef& d, const void* r, const std::string* k,
                     int64_t& row) override {
    return target_->KeyedInsert(f, d, r, k, row);
  }
  Status KeyedUpdate(int64_t f, const FileDef& d, int64_t row, const void* r,
                     const std::string* k) override {
    return target_->KeyedUpdate(f, d, row, r, k);
  }
  Status KeyedErase(int64_t f, const FileDef& d, int64_t row) override {
    return target_->KeyedErase(f, d, row);
  }
  Status CursorOpen(int64_t f, const FileDef& d, int key, Seek how, std::string_view k,
                    int64_t row, CursorId& cursor) override {
    return target_->CursorOpen(f, d, key, how, k, row, cursor);
  }
  Status CursorStep(CursorId cursor, void* r, KeyedRow& out) override {
    return target_->CursorStep(cursor, r, out);
  }
  Status KeyIndex(int64_t f, const FileDef& d, int key, bool present) override {
    return target_->KeyIndex(f, d, key, present);
  }
  void CursorClose(CursorId cursor) override { target_->CursorClose(cursor); }
  Status RecAppend(int64_t f, const FileDef& d, const void* r, int32_t& n) override {
    return target_->RecAppend(f, d, r, n);
  }
  Status RecGet(int64_t f, const FileDef& d, int32_t n, void* r) override {
    return target_->RecGet(f, d, n, r);
  }
  Status RecPut(int64_t f, const FileDef& d, int32_t n, const void* r) override {
    return target_->RecPut(f, d, n, r);
  }
  Status Begin() override { return target_->Begin(); }
  Status Commit() override { return target_->Commit(); }
  Status Rollback() override { return target_->Rollback(); }
  Status BeginRead() override { return target_->BeginRead(); }
  void EndRead() override { target_->EndRead(); }
  Status Backup(const std::string& path) override { return target_->Backup(path); }
  Status Restore(const std::string& path) override { return target_->Restore(path); }
  Status WrongLengths(int64_t f, const FileDef& d, std::vector<WrongLengthRecord>& out) override {
    return target_->WrongLengths(f, d, out);
  }

 private:
  std::unique_ptr<StorageBackend> target_;
};

}  // namespace host
