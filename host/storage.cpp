// The host's file services over the storage backend: names, handles, positions, key
// encoding, read modes and transactions.
#include "host/storage.h"

#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>
#include <memory>
#include <utility>

#include "host/internal/chosen_backend.h"
#include "host/internal/keycodec.h"
#include "host/internal/storage_backend.h"

namespace host {
namespace {

constexpr size_t kMaxHandles = 1024;
// How long reads outside a transaction may go on in one read snapshot.
constexpr auto kSnapshotAge = std::chrono::milliseconds(20);

// The clock a snapshot's age is told by, read at every read: the coarse monotonic clock, which
// ticks every few milliseconds and costs a fraction of the precise one.
std::chrono::nanoseconds Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// An existing file as the open handles on it see it.
struct OpenFile {
  int64_t Id = 0;
  FileDef Def;
};

// Where a keyed handle stands in its key's order.
enum class Place : uint8_t {
  kNone,  // just opened: next reads the first record, previous the last
  kAt,    // at (PosKey, PosRow): next reads the first record after it, previous the last before
};

struct Slot {
  bool InUse = false;
  bool Keyed = false;
  bool ReadOnly = false;
  int Key = 0;  // keyed: key number, 1 based
  std::shared_ptr<OpenFile> File;
  Place Where = Place::kNone;
  std::string PosKey;
  int64_t PosRow = 0;
  bool HasCurrent = false;
  int64_t CurrentRow = 0;
  // The backend cursor that goes on from the position in the direction of CursorMode (next
  // or previous), 0 none. It lives while the reads share one snapshot or transaction and its
  // file is not written (BeforeWrite), and ends with them (CloseCursors).
  CursorId Cursor = 0;
  int16_t CursorMode = -1;
};

struct State {
  std::unique_ptr<StorageBackend> Backend;
  std::vector<Slot> Slots;  // handle h is Slots[h - 1]
  bool InTransaction = false;
  uint64_t Transactions = 0;  // transactions begun
  uint64_t OpenTransaction = 0;  // its number while InTransaction, else 0
  size_t NextSlot = 0;  // where the search for a free handle goes on, once all were used
  bool InSnapshot = false;
  bool SnapshotHeld = false;  // ReadSnapshotBegin: the snapshot does not age
  std::chrono::nanoseconds SnapshotStart{};
  std::vector<size_t> CursorSlots;  // the indexes in Slots of the handles with a cursor
  // Scratch space of the services, kept to save allocations.
  std::string Keys[kMaxKeys];
  KeyedRow Row;
};

inline State& S() {
  static State s;
  return s;
}

StorageBackend* Backend() { return S().Backend.get(); }

void CloseCursor(Slot& slot) {
  if (slot.Cursor == 0) return;
  State& s = S();
  if (s.Backend) s.Backend->CursorClose(slot.Cursor);
  slot.Cursor = 0;
  const size_t index = static_cast<size_t>(&slot - s.Slots.data());
  std::vector<size_t>& open = s.CursorSlots;
  for (size_t i = 0; i < open.size(); ++i) {
    if (open[i] != index) continue;
    open[i] = open.back();
    open.pop_back();
    break;
  }
}

// Ends every handle's cursor: before a write or the end of a transaction changes the rows
// they would give, and with the snapshot they were read in.
void CloseCursors() {
  State& s = S();
  while (!s.CursorSlots.empty()) CloseCursor(s.Slots[s.CursorSlots.back()]);
}

void EndSnapshot() {
  State& s = S();
  if (!s.InSnapshot) return;
  CloseCursors();
  s.InSnapshot = false;
  s.SnapshotHeld = false;
  if (s.Backend) s.Backend->EndRead();
}

Slot* SlotOf(Handle h) {
  State& s = S();
  if (h < 1 || static_cast<size_t>(h) > s.Slots.size()) return nullptr;
  Slot& slot = s.Slots[static_cast<size_t>(h) - 1];
  return slot.InUse ? &slot : nullptr;
}

Slot* KeyedSlot(Handle h) {
  Slot* s = SlotOf(h);
  return (s != nullptr && s->Keyed && Backend() != nullptr) ? s : nullptr;
}

Slot* RecordSlot(Handle h) {
  Slot* s = SlotOf(h);
  return (s != nullptr && !s->Keyed && Backend() != nullptr) ? s : nullptr;
}

// A free handle, or -1. Handles are given out in turn, so a handle just closed is not
// given out again soon (a caller's stale copy of it then gives kStatusNotOpen).
Handle FreeHandle() {
  State& s = S();
  if (s.Slots.size() < kMaxHandles) {
    s.Slots.emplace_back();
    return static_cast<Handle>(s.Slots.size());
  }
  for (size_t i = 0; i < kMaxHandles; ++i) {
    s.NextSlot = (s.NextSlot + 1) % kMaxHandles;
    if (!s.Slots[s.NextSlot].InUse) return static_cast<Handle>(s.NextSlot + 1);
  }
  return kNoHandle;
}

// A new handle on file: of key key (1 based), or of the record file when key is 0. -1 with st
// kStatusTooManyHandles when there is no free handle.
Handle NewHandle(std::shared_ptr<OpenFile> file, int key, bool readOnly, Status& st) {
  Handle h = FreeHandle();
  if (h == kNoHandle) {
    st = kStatusTooManyHandles;
    return h;
  }
  Slot& slot = S().Slots[static_cast<size_t>(h) - 1];
  slot = Slot();
  slot.InUse = true;
  slot.Keyed = key > 0;
  slot.ReadOnly = readOnly;
  slot.Key = key;
  slot.File = std::move(file);
  st = kStatusOk;
  return h;
}

// The file at path, sharing the OpenFile of handles already open on it. st as KeyedOpen.
Status FindFile(PStrArg path, std::shared_ptr<OpenFile>& file) {
  StorageBackend* b = Backend();
  if (b == nullptr) return kStatusNotOpen;
  std::string_view name = path.view();
  if (!FileNameValid(name)) return kStatusBadName;
  StorageReadSide();
  int64_t id = 0;
  std::string text;
  Status st = b->FileFind(name, id, text);
  if (st == kStatusNotFound) return kStatusNoFile;
  if (st != kStatusOk) return st;
  for (Slot& slot : S().Slots) {
    if (slot.InUse && slot.File->Id == id) {
      file = slot.File;
      return kStatusOk;
    }
  }
  auto f = std::make_shared<OpenFile>();
  f->Id = id;
  if (FileDefParse(name, text, f->Def) != kStatusOk) return kStatusBadDefinition;
  file = std::move(f);
  return kStatusOk;
}

void CloseSlot(Slot& slot) {
  CloseCursor(slot);
  slot = Slot();
}

// Closes every handle on file id.
void CloseHandlesOf(int64_t id) {
  for (Slot& slot : S().Slots) {
    if (slot.InUse && slot.File->Id == id) CloseSlot(slot);
  }
}

// After a rollback: a handle whose file no longer exists (made inside the transaction) is
// closed.
void RecheckHandles() {
  StorageBackend* b = Backend();
  for (Slot& slot : S().Slots) {
    if (!slot.InUse) continue;
    int64_t id = 0;
    std::string text;
    Status st = b == nullptr ? Status{kStatusNotFound} : b->FileFind(slot.File->Def.Name, id, text);
    if (st == kStatusNotFound || (st == kStatusOk && id != slot.File->Id)) CloseSlot(slot);
  }
}

// Runs a change of several backend steps as one: its own transaction unless one is open.
template <typename F>
Status AsOne(F&& change) {
  StorageBackend* b = Backend();
  if (S().InTransaction) return change();
  Status st = b->Begin();
  if (st != kStatusOk) return st;
  st = change();
  if (st == kStatusOk) st = b->Commit();
  if (st != kStatusOk) {
    b->Rollback();
    RecheckHandles();
  }
  return st;
}

// Before a write to the keyed file fileId (0: a write to no keyed file). Outside a transaction
// the read snapshot ends, and every cursor with it. Inside one, the cursors of the handles on
// that file end, since the write may change the rows they would give; a cursor on another
// file is not touched. keep's cursor lives on: the handle deletes the record its cursor gave
// last, and a walk goes on from a deleted current record as from any other place.
void BeforeWrite(int64_t fileId, const Slot* keep) {
  State& s = S();
  if (!s.InTransaction) {
    StorageWriteSide();
    return;
  }
  // Backwards, as closing one moves the last of the list into its place.
  for (size_t i = s.CursorSlots.size(); i-- > 0;) {
    Slot& slot = s.Slots[s.CursorSlots[i]];
    if (&slot != keep && slot.File->Id == fileId) CloseCursor(slot);
  }
}

// The keyed handle h for a write, the way made for it (BeforeWrite; deleting keeps the handle's
// own cursor); null with st kStatusNotOpen, kStatusReadOnly or (when needCurrent)
// kStatusNoCurrent.
Slot* WritableSlot(Handle h, bool needCurrent, Status& st, bool deleting = false) {
  Slot* slot = KeyedSlot(h);
  st = slot == nullptr                    ? kStatusNotOpen
       : slot->ReadOnly                   ? kStatusReadOnly
       : needCurrent && !slot->HasCurrent ? kStatusNoCurrent
                                          : kStatusOk;
  if (st != kStatusOk) return nullptr;
  BeforeWrite(slot->File->Id, deleting ? slot : nullptr);
  return slot;
}

// Encodes every key of file's definition from record into the scratch keys.
void EncodeKeys(const FileDef& def, const void* record) {
  State& s = S();
  for (size_t k = 0; k < def.Keys.size(); ++k) KeyEncode(def.Keys[k], record, s.Keys[k]);
}

}  // namespace

StorageBackend& StorageBackendInUse() {
  State& s = S();
  if (!s.Backend) s.Backend = MakeChosenBackend();
  return *s.Backend;
}

void StorageReadSide() {
  State& s = S();
  if (s.InTransaction || !s.Backend) return;
  auto now = Now();
  if (s.InSnapshot && !s.SnapshotHeld && now - s.SnapshotStart > kSnapshotAge) EndSnapshot();
  if (!s.InSnapshot && s.Backend->BeginRead() == kStatusOk) {
    s.InSnapshot = true;
    s.SnapshotStart = now;
  }
}

void StorageWriteSide() {
  EndSnapshot();
  CloseCursors();
}

void StorageIdle() { EndSnapshot(); }

Status ReadSnapshotBegin() {
  State& s = S();
  if (!s.Backend) return kStatusNotOpen;
  if (s.InTransaction) return kStatusOk;
  EndSnapshot();
  Status st = s.Backend->BeginRead();
  if (st != kStatusOk) return st;
  s.InSnapshot = true;
  s.SnapshotHeld = true;
  return kStatusOk;
}

void ReadSnapshotEnd() { EndSnapshot(); }

void StorageReset() {
  CloseCursors();
  EndSnapshot();
  State& s = S();
  s.Slots.clear();
  if (s.InTransaction && s.Backend) s.Backend->Rollback();
  s.InTransaction = false;
}

std::unique_ptr<StorageBackend> StorageBackendSwap(std::unique_ptr<StorageBackend> next) {
  std::swap(S().Backend, next);
  return next;
}

// ---- The data dictionary --------------------------------------------------------------------

Status FileDefine(const FileDef& def) {
  StorageBackend* b = Backend();
  if (b == nullptr) return kStatusNotOpen;
  Status st = FileDefCheck(def);
  if (st != kStatusOk) return st;
  std::string text = FileDefText(def);
  StorageWriteSide();
  return AsOne([&]() -> Status {
    int64_t id = 0;
    std::string old;
    Status found = b->FileFind(def.Name, id, old);
    if (found == kStatusOk) return kStatusFileExists;
    if (found != kStatusNotFound) return found;
    Status put = b->DictionaryPut(def.Name, text);
    if (put != kStatusOk) return put;
    return b->FileCreate(def, text, id);
  });
}

Status FileDefinition(std::string_view name, FileDef& out) {
  out = FileDef();
  StorageBackend* b = Backend();
  if (b == nullptr) return kStatusNotOpen;
  if (!FileNameValid(name)) return kStatusBadName;
  StorageReadSide();
  std::string text;
  Status st = b->DictionaryGet(name, text);
  if (st == kStatusNotFound) {
    int64_t id = 0;
    st = b->FileFind(name, id, text);
  }
  if (st == kStatusNotFound) return kStatusBadDefinition;
  if (st != kStatusOk) return st;
  st = FileDefParse(name, text, out);
  if (st != kStatusOk) out = FileDef();
  return st;
}

Status FileList(std::vector<std::string>& names) {
  names.clear();
  StorageBackend* b = Backend();
  if (b == nullptr) return kStatusNotOpen;
  StorageReadSide();
  return b->FileNames(names);
}

// ---- Keyed files ----------------------------------------------------------------------------

void KeyedOpen(Status& st, PStrArg path, int16_t keyNumber, int16_t openMode, Handle& h) {
  h = kNoHandle;
  std::shared_ptr<OpenFile> file;
  st = FindFile(path, file);
  if (st != kStatusOk) return;
  if (file->Def.Kind != kFileKeyed) {
    st = kStatusBadDefinition;
    return;
  }
  if (keyNumber < 1 || keyNumber > static_cast<int>(file->Def.Keys.size()) || openMode < 0 ||
      openMode > kOpenReadOnly) {
    st = kStatusBadArgument;
    return;
  }
  h = NewHandle(std::move(file), keyNumber, openMode == kOpenReadOnly, st);
}

void KeyedAdd(Status& st, Handle h, const void* record) {
  Slot* slot = WritableSlot(h, false, st);
  if (slot == nullptr) return;
  State& s = S();
  const FileDef& def = slot->File->Def;
  EncodeKeys(def, record);
  int64_t row = 0;
  st = s.Backend->KeyedInsert(slot->File->Id, def, record, s.Keys, row);
  if (st != kStatusOk) return;
  slot->Where = Place::kAt;
  slot->PosKey = s.Keys[slot->Key - 1];
  slot->PosRow = row;
  slot->HasCurrent = true;
  slot->CurrentRow = row;
}

void KeyedRead(Status& st, Handle h, void* record, int16_t mode) {
  Slot* slot = KeyedSlot(h);
  if (slot == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  if (mode < kReadEqual || mode > kReadPrevious) {
    st = kStatusBadArgument;
    return;
  }
  StorageReadSide();
  State& s = S();
  const FileDef& def = slot->File->Def;
  bool walk = mode == kReadNext || mode == kReadPrevious;
  bool byKey = mode == kReadEqual || mode == kReadGreaterOrEqual;
  // Next and previous step the handle's cursor of their direction; every other read, and a
  // walk without one, opens a cursor at the place the read starts from.
  if (!walk || slot->CursorMode != mode) CloseCursor(*slot);
  std::string& searched = s.Keys[0];
  if (byKey) KeyEncode(def.Keys[slot->Key - 1], record, searched);
  if (slot->Cursor == 0) {
    Seek how = Seek::kFirst;
    std::string_view key;
    int64_t row = 0;
    switch (mode) {
      case kReadEqual:
      case kReadGreaterOrEqual:
        how = mode == kReadEqual ? Seek::kEqual : Seek::kAtLeast;
        key = searched;
        break;
      case kReadFirst: how = Seek::kFirst; break;
      case kReadLast: how = Seek::kLast; break;
      case kReadNext:
        how = slot->Where == Place::kNone ? Seek::kFirst
              : slot->PosRow == INT64_MIN ? Seek::kAtLeast  // before every record of PosKey
                                          : Seek::kAfter;
        break;
      default:  // previous
        how = slot->Where == Place::kNone ? Seek::kLast : Seek::kBefore;
        break;
    }
    if (walk && slot->Where == Place::kAt) {
      key = slot->PosKey;
      row = slot->PosRow;
    }
    st = s.Backend->CursorOpen(slot->File->Id, def, slot->Key, how, key, row, slot->Cursor);
    if (st != kStatusOk) {
      slot->Cursor = 0;
      slot->HasCurrent = false;
      return;
    }
    s.CursorSlots.push_back(static_cast<size_t>(slot - s.Slots.data()));
    slot->CursorMode = (mode == kReadLast || mode == kReadPrevious) ? kReadPrevious : kReadNext;
  }
  st = s.Backend->CursorStep(slot->Cursor, record, s.Row);
  if (st == kStatusOk) {
    slot->Where = Place::kAt;
    std::swap(slot->PosKey, s.Row.Key);
    slot->PosRow = s.Row.RowId;
    slot->HasCurrent = true;
    slot->CurrentRow = s.Row.RowId;
  } else {
    slot->HasCurrent = false;
    // A walk that ran off the end keeps its cursor: the position has not moved. Any other
    // cursor that found nothing no longer goes on from the position.
    if (!walk || st != kStatusNotFound) CloseCursor(*slot);
    if (st == kStatusNotFound && byKey) {
      // Just before every record of the searched key.
      slot->Where = Place::kAt;
      slot->PosKey = searched;
      slot->PosRow = INT64_MIN;
    }
  }
  // Outside a snapshot and a transaction a cursor would hold a read of its own. A read of one
  // record by a unique key is seldom walked on from: its cursor is not kept open for that (a
  // next reads from the position all the same).
  if ((!s.InSnapshot && !s.InTransaction) || (mode == kReadEqual && def.Keys[slot->Key - 1].Unique))
    CloseCursor(*slot);
}

void KeyedModify(Status& st, Handle h, const void* record) {
  Slot* slot = WritableSlot(h, true, st);
  if (slot == nullptr) return;
  State& s = S();
  const FileDef& def = slot->File->Def;
  EncodeKeys(def, record);
  st = s.Backend->KeyedUpdate(slot->File->Id, def, slot->CurrentRow, record, s.Keys);
  if (st == kStatusRecordGone) slot->HasCurrent = false;
  if (st != kStatusOk) return;
  slot->Where = Place::kAt;
  slot->PosKey = s.Keys[slot->Key - 1];
  slot->PosRow = slot->CurrentRow;
}

void KeyedDelete(Status& st, Handle h) {
  Slot* slot = WritableSlot(h, true, st, true);
  if (slot == nullptr) return;
  st = S().Backend->KeyedErase(slot->File->Id, slot->File->Def, slot->CurrentRow);
  if (st == kStatusOk || st == kStatusRecordGone) slot->HasCurrent = false;
}

void KeyedClose(Status& st, Handle h) {
  Slot* slot = SlotOf(h);
  if (slot == nullptr || !slot->Keyed) {
    st = kStatusNotOpen;
    return;
  }
  CloseSlot(*slot);
  st = kStatusOk;
}

Status KeyedKeyOf(Handle h, const void* record, std::string& key) {
  key.clear();
  Slot* slot = KeyedSlot(h);
  if (slot == nullptr) return kStatusNotOpen;
  KeyEncode(slot->File->Def.Keys[slot->Key - 1], record, key);
  return kStatusOk;
}

// ---- Record files ---------------------------------------------------------------------------

void RecCreate(Status& st, PStrArg path, int16_t recordLength) {
  StorageBackend* b = Backend();
  if (b == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  std::string_view name = path.view();
  if (!FileNameValid(name)) {
    st = kStatusBadName;
    return;
  }
  if (recordLength < 1) {
    st = kStatusBadArgument;
    return;
  }
  FileDef def;
  def.Name = std::string(name);
  def.Kind = kFileRecord;
  def.RecordLength = static_cast<uint16_t>(recordLength);
  std::string text = FileDefText(def);
  StorageWriteSide();
  st = AsOne([&]() -> Status {
    int64_t id = 0;
    std::string old;
    Status found = b->FileFind(name, id, old);
    if (found == kStatusOk) return kStatusFileExists;
    if (found != kStatusNotFound) return found;
    found = b->DictionaryGet(name, old);
    if (found == kStatusOk) {
      FileDef known;
      if (FileDefParse(name, old, known) != kStatusOk || known.Kind != kFileRecord ||
          known.RecordLength != def.RecordLength) {
        return kStatusBadDefinition;
      }
    } else if (found != kStatusNotFound) {
      return found;
    }
    return b->FileCreate(def, text, id);
  });
}

void RecOpen(Status& st, PStrArg path, Handle& h) {
  h = kNoHandle;
  std::shared_ptr<OpenFile> file;
  st = FindFile(path, file);
  if (st != kStatusOk) return;
  if (file->Def.Kind != kFileRecord) {
    st = kStatusBadDefinition;
    return;
  }
  h = NewHandle(std::move(file), 0, false, st);
}

void RecAdd(Status& st, Handle h, const void* record, int32_t& recordNumber) {
  recordNumber = -1;
  Slot* slot = RecordSlot(h);
  if (slot == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  BeforeWrite(0, nullptr);
  st = S().Backend->RecAppend(slot->File->Id, slot->File->Def, record, recordNumber);
}

void RecRead(Status& st, Handle h, int32_t recordNumber, void* record) {
  Slot* slot = RecordSlot(h);
  if (slot == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  if (recordNumber < 0) {
    st = kStatusNotFound;
    return;
  }
  StorageReadSide();
  st = S().Backend->RecGet(slot->File->Id, slot->File->Def, recordNumber, record);
}

void RecWrite(Status& st, Handle h, int32_t recordNumber, const void* record) {
  Slot* slot = RecordSlot(h);
  if (slot == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  if (recordNumber < 0) {
    st = kStatusNotFound;
    return;
  }
  BeforeWrite(0, nullptr);
  st = S().Backend->RecPut(slot->File->Id, slot->File->Def, recordNumber, record);
}

void RecClose(Status& st, Handle h) {
  Slot* slot = SlotOf(h);
  if (slot == nullptr || slot->Keyed) {
    st = kStatusNotOpen;
    return;
  }
  CloseSlot(*slot);
  st = kStatusOk;
}

// ---- Files ----------------------------------------------------------------------------------

bool FileExists(PStrArg path) {
  StorageBackend* b = Backend();
  if (b == nullptr || !FileNameValid(path.view())) return false;
  StorageReadSide();
  int64_t id = 0;
  std::string text;
  return b->FileFind(path.view(), id, text) == kStatusOk;
}

void FileDelete(Status& st, PStrArg path) {
  StorageBackend* b = Backend();
  if (b == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  std::string_view name = path.view();
  if (!FileNameValid(name)) {
    st = kStatusBadName;
    return;
  }
  StorageWriteSide();
  int64_t id = 0;
  std::string text;
  st = b->FileFind(name, id, text);
  if (st == kStatusNotFound) st = kStatusNoFile;
  if (st != kStatusOk) return;
  FileDef def;
  if (FileDefParse(name, text, def) != kStatusOk) def.Name = std::string(name);
  st = b->FileDrop(id, def);
  if (st == kStatusOk) CloseHandlesOf(id);
}

// ---- Bulk loads -----------------------------------------------------------------------------

namespace {

Status KeyedOrder(PStrArg path, int16_t keyNumber, bool present) {
  std::shared_ptr<OpenFile> file;
  Status st = FindFile(path, file);
  if (st != kStatusOk) return st;
  if (file->Def.Kind != kFileKeyed) return kStatusBadDefinition;
  if (keyNumber < 1 || keyNumber > static_cast<int>(file->Def.Keys.size()))
    return kStatusBadArgument;
  StorageWriteSide();
  return Backend()->KeyIndex(file->Id, file->Def, keyNumber, present);
}

}  // namespace

Status KeyedOrderDefer(PStrArg path, int16_t keyNumber) {
  return KeyedOrder(path, keyNumber, false);
}
Status KeyedOrderBuild(PStrArg path, int16_t keyNumber) {
  return KeyedOrder(path, keyNumber, true);
}

// ---- Copies and damage ----------------------------------------------------------------------

Status StorageBackup(const std::string& path) {
  StorageBackend* b = Backend();
  if (b == nullptr) return kStatusNotOpen;
  if (S().InTransaction) return kStatusTransaction;
  EndSnapshot();
  return b->Backup(path);
}

Status StorageRestore(const std::string& path) {
  StorageBackend* b = Backend();
  if (b == nullptr) return kStatusNotOpen;
  if (S().InTransaction) return kStatusTransaction;
  StorageReset();
  return b->Restore(path);
}

Status FileWrongLengths(PStrArg path, std::vector<WrongLengthRecord>& out) {
  out.clear();
  std::shared_ptr<OpenFile> file;
  Status st = FindFile(path, file);
  if (st != kStatusOk) return st;
  return Backend()->WrongLengths(file->Id, file->Def, out);
}

// ---- Transactions ---------------------------------------------------------------------------

void TransBegin(Status& st) {
  StorageBackend* b = Backend();
  if (b == nullptr) {
    st = kStatusNotOpen;
    return;
  }
  if (S().InTransaction) {
    st = kStatusTransaction;
    return;
  }
  StorageWriteSide();
  st = b->Begin();
  if (st == kStatusOk) {
    State& s = S();
    s.InTransaction = true;
    s.OpenTransaction = ++s.Transactions;
  }
}

void TransCommit(Status& st) {
  StorageBackend* b = Backend();
  if (b == nullptr || !S().InTransaction) {
    st = b == nullptr ? kStatusNotOpen : kStatusTransaction;
    return;
  }
  CloseCursors();
  st = b->Commit();
  if (st != kStatusOk) {
    b->Rollback();
    RecheckHandles();
  }
  S().InTransaction = false;
}

void TransAbort(Status& st) {
  StorageBackend* b = Backend();
  if (b == nullptr || !S().InTransaction) {
    st = b == nullptr ? kStatusNotOpen : kStatusTransaction;
    return;
  }
  CloseCursors();
  st = b->Rollback();
  S().InTransaction = false;
  RecheckHandles();
}

bool TransActive() { return S().InTransaction; }

uint64_t TransNumber() { return S().InTransaction ? S().OpenTransaction : 0; }

}  // namespace host
