// The data-set tool's writes and dumps over the host's file services.
#include "tools/icdata/icdataset.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <system_error>

#include "ics/icrct.h"
#include "host/dataset.h"
#include "host/fields.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfiledefs.h"
#include "ics/icstatus.h"
#include "ics/ictct.h"

using namespace host;
using Json = nlohmann::ordered_json;

namespace {

std::string StatusText(Status st) { return "status " + std::to_string(st); }

// The names in a directory (none when it does not exist).
std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

// Removes what a failed create left: the whole directory when the call made it, otherwise
// only the entries that were not there before (a seed kept in the directory stays).
void RemoveNewDataSet(const std::string& dir, bool existed, const std::set<std::string>& before) {
  DataSetClose();
  if (DataSetOnServer(dir)) {
    DataSetDrop(dir);
    return;
  }
  std::error_code ec;
  if (!existed) {
    std::filesystem::remove_all(dir, ec);
    return;
  }
  for (const std::string& name : Entries(dir))
    if (!before.count(name)) std::filesystem::remove_all(std::filesystem::path(dir) / name, ec);
}

// Why a data set could not be created in dir, DataSetCreate having returned st.
std::string CreateFailure(const std::string& dir, Status st) {
  if (st == kStatusFileExists) return "already holds a data set";
  if (dir.empty()) return "no directory given";
  if (DataSetOnServer(dir)) return "cannot be created: " + DataSetLastError();
  std::error_code ec;
  std::filesystem::path path(dir);
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec))
    return "is not a directory";
  std::filesystem::path parent = path.parent_path();
  if (!parent.empty() && !std::filesystem::exists(parent, ec))
    return "the directory it is in (" + parent.string() + ") does not exist";
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
    return parent.string() + " is not a directory";
  return "cannot be created: " + StatusText(st);
}

size_t gLoadChunk = 20000;

class Chunker {
 public:
  // Begins the first transaction. Returns the status.
  Status Begin() {
    Status st;
    TransBegin(st);
    count_ = 0;
    return st;
  }
  // Counts one write; commits and begins the next transaction every LoadChunk() writes.
  Status Step() { return ++count_ < gLoadChunk ? Status{kStatusOk} : Flush(); }
  // Commits the writes so far and begins the next transaction. Returns the status.
  Status Flush() {
    Status st;
    TransCommit(st);
    if (st != kStatusOk) return st;
    committed_ = true;
    return Begin();
  }
  // True when a chunk has been committed.
  bool Committed() const { return committed_; }
  Status End() {
    Status st;
    TransCommit(st);
    return st;
  }
  void Abort() {
    Status st;
    if (TransActive()) TransAbort(st);
  }

 private:
  size_t count_ = 0;
  bool committed_ = false;
};

// Reads (writes) record 0 of a one-record file into (from) rec, which holds its length.
Status ReadSingle(const std::string& name, std::string& rec) {
  Status st, cs;
  Handle h;
  RecOpen(st, name, h);
  if (st != kStatusOk) return st;
  RecRead(st, h, 0, rec.data());
  RecClose(cs, h);
  return st;
}
Status WriteSingle(const std::string& name, const std::string& rec) {
  Status st, cs;
  Handle h;
  RecOpen(st, name, h);
  if (st != kStatusOk) return st;
  RecWrite(st, h, 0, rec.data());
  RecClose(cs, h);
  return st;
}

// Reads the control record (record 0) of a detail file of records of length bytes.
Status ReadControl(Handle d, size_t length, DetailControl& control) {
  std::string rec(length, '\0');
  Status st;
  RecRead(st, d, 0, rec.data());
  if (st == kStatusOk) std::memcpy(&control, rec.data(), sizeof control);
  return st;
}

// Rewrites the control record, keeping the rest of record 0 as it is.
Status WriteControl(Handle d, size_t length, const DetailControl& control) {
  std::string rec(length, '\0');
  Status st;
  RecRead(st, d, 0, rec.data());
  if (st != kStatusOk && st != kStatusNotFound) return st;
  std::memcpy(rec.data(), &control, sizeof control);
  RecWrite(st, d, 0, rec.data());
  return st;
}

std::string Hex(const std::string& bytes) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

// The values of one key of a file's records: record i's encoded key is (*this)[i].
struct RecordKeys {
  std::string bytes;
  std::vector<size_t> ends;  // where each record's key ends in bytes
  std::string_view operator[](size_t i) const {
    size_t from = i == 0 ? 0 : ends[i - 1];
    return std::string_view(bytes).substr(from, ends[i] - from);
  }
};

// keys := the values of key k (1 based) of fr's records; order := the numbers of the records
// in the order of that key, those of one value in the order given. Returns 0 or the status
// of opening the key.
Status KeyOrder(const FileRecords& fr, int16_t k, RecordKeys& keys, std::vector<size_t>& order) {
  Status st, cs;
  Handle h;
  KeyedOpen(st, std::string(fr.schema->name), k, kOpenReadOnly, h);
  if (st != kStatusOk) return st;
  keys.bytes.clear();
  keys.ends.clear();
  keys.ends.reserve(fr.records.size());
  std::string key;
  for (const std::string& record : fr.records) {
    KeyedKeyOf(h, record.data(), key);
    keys.bytes += key;
    keys.ends.push_back(keys.bytes.size());
  }
  KeyedClose(cs, h);
  order.resize(fr.records.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  return kStatusOk;
}

// The first of fr's records before record limit whose key k (1 based) is on file: false with
// error naming it (or a failed read); true when there is none.
bool NoneOnFile(const FileRecords& fr, int16_t k, size_t limit, std::string& error) {
  std::string name(fr.schema->name);
  Status st, cs;
  Handle h;
  KeyedOpen(st, name, k, kOpenReadOnly, h);
  if (st != kStatusOk) {
    error = name + ": open key " + std::to_string(k) + ": " + StatusText(st);
    return false;
  }
  std::string copy;
  bool none = true;
  for (size_t i = 0; none && i < limit; ++i) {
    copy = fr.records[i];
    KeyedRead(st, h, copy.data(), kReadEqual);
    if (st == kStatusNotFound) continue;
    error = name + " record " + std::to_string(i + 1) + ": " +
            (st == kStatusOk ? "key " + std::to_string(k) + " is already on file" : StatusText(st));
    none = false;
  }
  KeyedClose(cs, h);
  return none;
}

// Refuses records whose unique keys repeat each other or (onFileToo) a record on file: the
// first record, in the order given, that does either, named with the one it repeats; key 1
// first, then the others. So the writes that follow do not fail part-way on a duplicate.
// keyOneOrder := the numbers of the records in key-1 order (KeyOrder) of a keyed file, none
// for a record file.
bool CheckUniqueKeys(const FileRecords& fr, bool onFileToo, std::vector<size_t>& keyOneOrder,
                     std::string& error) {
  keyOneOrder.clear();
  const FileDef* def = ICFileDef(fr.schema->name);
  if (def->Kind != kFileKeyed) return true;
  std::string name(fr.schema->name);
  RecordKeys keys;
  std::vector<size_t> other;
  for (size_t k = 0; k < def->Keys.size(); ++k) {
    if (k > 0 && !def->Keys[k].Unique) continue;
    int16_t number = static_cast<int16_t>(k + 1);
    std::vector<size_t>& order = k == 0 ? keyOneOrder : other;
    Status st = KeyOrder(fr, number, keys, order);
    if (st != kStatusOk) {
      error = name + ": open key " + std::to_string(number) + ": " + StatusText(st);
      return false;
    }
    if (!def->Keys[k].Unique) continue;
    // The first record that repeats an earlier one, and the first record of its value.
    size_t repeat = order.size(), first = 0;
    for (size_t j = 1, start = 0; j < order.size(); ++j) {
      if (keys[order[j]] != keys[order[start]]) {
        start = j;
      } else if (order[j] < repeat) {
        repeat = order[j];
        first = order[start];
      }
    }
    if (onFileToo && !NoneOnFile(fr, number, repeat, error)) return false;
    if (repeat < order.size()) {
      error = name + " record " + std::to_string(repeat + 1) + ": key " + std::to_string(number) +
              " repeats record " + std::to_string(first + 1);
      return false;
    }
  }
  return true;
}

// Writes the records of one file inside the caller's chunked transactions, a keyed file's in
// the order of the record numbers in order (all of them; none: as given). REQUIRES: the
// records' unique keys have been checked (CheckUniqueKeys).
bool WriteRecords(const FileRecords& fr, const std::vector<size_t>& order, Chunker& chunks,
                  std::string& error) {
  const FileSchema& s = *fr.schema;
  const FileDef* def = ICFileDef(s.name);
  std::string name(s.name);
  Status st = kStatusOk;
  auto fail = [&](const std::string& what, Status status) {
    error = what + ": " + StatusText(status);
    return false;
  };
  if (s.shape == FileShape::Single || s.shape == FileShape::Calendar) {
    // The given fields are set in the record on file; the others keep their values.
    std::string rec(def->RecordLength, '\0');
    st = ReadSingle(name, rec);
    if (st != kStatusOk && st != kStatusNotFound) return fail(name + ": read record 0", st);
    if (!fr.given.is_object()) {
      rec = fr.records[0];
    } else if (!MergeSingleRecord(s, fr.given, rec, error)) {
      return false;
    }
    if ((st = WriteSingle(name, rec)) != kStatusOk) return fail(name + ": write record 0", st);
    return (st = chunks.Step()) == kStatusOk || fail(name, st);
  }
  if (def->Kind == kFileRecord) {
    Handle h;
    RecOpen(st, name, h);
    if (st != kStatusOk) return fail(name + ": open", st);
    for (size_t i = 0; i < fr.records.size(); ++i) {
      int32_t n;
      RecAdd(st, h, fr.records[i].data(), n);
      if (st == kStatusOk) st = chunks.Step();
      if (st != kStatusOk) {
        Status cs;
        RecClose(cs, h);
        return fail(name + " record " + std::to_string(i + 1), st);
      }
    }
    RecClose(st, h);
    return true;
  }
  Handle h;
  KeyedOpen(st, name, 1, kOpenNormal, h);
  if (st != kStatusOk) return fail(name + ": open", st);
  Handle d = kNoHandle;
  DetailControl control{};
  std::string detailName = s.detail ? s.detail : "";
  if (s.shape == FileShape::Header) {
    RecOpen(st, detailName, d);
    if (st != kStatusOk) {
      Status cs;
      KeyedClose(cs, h);
      return fail(detailName + ": open", st);
    }
    st = ReadControl(d, ICFileDef(detailName)->RecordLength, control);
    if (st == kStatusNotFound) {
      control.RecordCount = 1;
      st = WriteControl(d, ICFileDef(detailName)->RecordLength, control);
    }
  }
  bool ok = true;
  std::string header, line;
  for (size_t at = 0; ok && at < fr.records.size(); ++at) {
    size_t i = order.empty() ? at : order[at];
    header.assign(fr.records[i]);
    auto where = [&] { return name + " record " + std::to_string(i + 1); };
    if (st == kStatusOk && s.shape == FileShape::Header) {
      const std::vector<std::string>& lines = fr.lines[i];
      int32_t first = 0, prev = 0;
      int32_t next = control.RecordCount;
      for (size_t j = 0; j < lines.size() && st == kStatusOk; ++j) {
        line.assign(lines[j]);
        StoreLE<int32_t>(line.data(), j + 1 < lines.size() ? next + 1 : 0);
        StoreLE<int32_t>(line.data() + 4, prev);
        int32_t n;
        RecAdd(st, d, line.data(), n);
        if (st == kStatusOk && n != next) st = kStatusBadDefinition;
        if (st == kStatusOk) st = chunks.Step();
        if (first == 0) first = n;
        prev = n;
        ++next;
      }
      if (st != kStatusOk) {
        ok = fail(where() + " lines", st);
        break;
      }
      control.RecordCount = next;
      StoreLE<int32_t>(header.data(), lines.empty() ? 0 : first);
      StoreLE<int32_t>(header.data() + 4, lines.empty() ? 0 : prev);
      StoreLE<int16_t>(header.data() + 8, static_cast<int16_t>(lines.size()));
    }
    if (st != kStatusOk) {
      ok = fail(where(), st);
      break;
    }
    KeyedAdd(st, h, header.data());
    if (st == kStatusDuplicateKey) {
      error = where() + ": a record with the same unique key is already on file";
      ok = false;
      break;
    }
    if (st == kStatusOk) st = chunks.Step();
    if (st != kStatusOk) ok = fail(where(), st);
  }
  if (ok && s.shape == FileShape::Header) {
    st = WriteControl(d, ICFileDef(detailName)->RecordLength, control);
    if (st != kStatusOk) ok = fail(detailName + ": write the control record", st);
  }
  Status cs;
  KeyedClose(cs, h);
  if (d != kNoHandle) RecClose(cs, d);
  return ok;
}

// Writes the records of one file of a data set being created (CreateSeededDataSet) inside
// the caller's chunked transactions. The orders of a keyed file's keys past key 1 are built
// after its records, each in a transaction of its own.
bool WriteNewFile(const FileRecords& fr, Chunker& chunks, std::string& error) {
  std::vector<size_t> order;
  if (!CheckUniqueKeys(fr, false, order, error)) return false;
  std::string name(fr.schema->name);
  const FileDef* def = ICFileDef(fr.schema->name);
  const int16_t keys = def->Kind == kFileKeyed && !fr.records.empty()
                           ? static_cast<int16_t>(def->Keys.size())
                           : 0;
  Status st;
  for (int16_t k = 2; k <= keys; ++k) {
    if ((st = KeyedOrderDefer(name, k)) != kStatusOk) {
      error = name + ": defer the order of key " + std::to_string(k) + ": " + StatusText(st);
      return false;
    }
  }
  if (!WriteRecords(fr, order, chunks, error)) return false;
  for (int16_t k = 2; k <= keys; ++k) {
    if ((st = chunks.Flush()) != kStatusOk || (st = KeyedOrderBuild(name, k)) != kStatusOk) {
      error = name + ": build the order of key " + std::to_string(k) + ": " + StatusText(st);
      return false;
    }
  }
  return true;
}

bool DefineFiles(std::string& error) {
  for (const FileDef& def : ICFileDefs()) {
    if (ICFileIsPerStation(def.Name)) continue;
    Status st = FileDefine(def);
    if (st != kStatusOk) {
      error = def.Name + ": define: " + StatusText(st);
      return false;
    }
    const FileSchema* s = ICDataSchema(def.Name);
    std::string zero(def.RecordLength, '\0');
    Handle h = kNoHandle;
    int32_t n = 0;
    if (s != nullptr && (s->shape == FileShape::Single || s->shape == FileShape::Calendar ||
                         s->shape == FileShape::Detail)) {
      if (s->shape == FileShape::Detail) StoreLE<int32_t>(zero.data() + 8, 1);
      RecOpen(st, def.Name, h);
      if (st == kStatusOk) RecAdd(st, h, zero.data(), n);
      Status cs;
      if (h != kNoHandle) RecClose(cs, h);
      if (st != kStatusOk) {
        error = def.Name + ": first record: " + StatusText(st);
        return false;
      }
    }
  }
  return true;
}

}  // namespace

size_t LoadChunk() { return gLoadChunk; }
void SetLoadChunk(size_t writes) { gLoadChunk = writes < 1 ? 1 : writes; }

bool CreateSeededDataSet(const std::string& dir, const SeedFeed& feed, std::string& error) {
  std::error_code ec;
  bool existed = std::filesystem::exists(dir, ec);
  std::set<std::string> before = Entries(dir);
  Status st = DataSetCreate(dir);
  if (st != kStatusOk) {
    error = "\"" + dir + "\": " + CreateFailure(dir, st);
    return false;
  }
  Chunker chunks;
  auto failed = [&]() {
    chunks.Abort();
    RemoveNewDataSet(dir, existed, before);
    return false;
  };
  if ((st = chunks.Begin()) != kStatusOk) {
    error = "begin: " + StatusText(st);
    return failed();
  }
  if (!DefineFiles(error) || !WriteSettings("0-0-0", error)) return failed();
  if (feed) {
    SeedSink sink;
    sink.file = [&chunks](const FileRecords& fr, std::string& why) {
      return WriteNewFile(fr, chunks, why);
    };
    sink.settings = [](const std::string& account, std::string& why) {
      return WriteSettings(account, why);
    };
    if (!feed(sink, error)) return failed();
  }
  if ((st = chunks.End()) != kStatusOk) {
    error = "commit: " + StatusText(st);
    return failed();
  }
  return true;
}

bool CreateDataSet(const std::string& dir, const SeedData* seed, std::string& error) {
  if (seed == nullptr) return CreateSeededDataSet(dir, SeedFeed(), error);
  return CreateSeededDataSet(
      dir, [seed](const SeedSink& sink, std::string& why) { return FeedSeed(*seed, sink, why); },
      error);
}

namespace {

// One file of a data set as a copy carries it: its definition and every record, a keyed
// file's in the order of key 1, a record file's by number.
struct CopiedFile {
  FileDef Def;
  std::vector<std::string> Records;
};

// files := every file of the open data set, read in one snapshot. Returns true; false with
// error.
bool ReadWholeDataSet(std::vector<CopiedFile>& files, std::string& glAccount,
                      std::string& error) {
  std::vector<std::string> names;
  Status st = ReadSnapshotBegin();
  if (st == kStatusOk) st = FileList(names);
  if (st != kStatusOk) {
    ReadSnapshotEnd();
    error = "cannot list its files: " + StatusText(st);
    return false;
  }
  for (const std::string& name : names) {
    CopiedFile f;
    st = FileDefinition(name, f.Def);
    if (st != kStatusOk) {
      error = name + ": no definition: " + StatusText(st);
      ReadSnapshotEnd();
      return false;
    }
    std::string rec(f.Def.RecordLength, '\0');
    Handle h = kNoHandle;
    Status cs;
    if (f.Def.Kind == kFileKeyed) {
      KeyedOpen(st, name, 1, kOpenReadOnly, h);
      for (int16_t mode = kReadFirst; st == kStatusOk; mode = kReadNext) {
        KeyedRead(st, h, rec.data(), mode);
        if (st == kStatusOk) f.Records.push_back(rec);
      }
      KeyedClose(cs, h);
    } else {
      RecOpen(st, name, h);
      for (int32_t n = 0; st == kStatusOk; ++n) {
        RecRead(st, h, n, rec.data());
        if (st == kStatusOk) f.Records.push_back(rec);
      }
      RecClose(cs, h);
    }
    if (st != kStatusNotFound) {
      error = name + ": read: " + StatusText(st);
      ReadSnapshotEnd();
      return false;
    }
    files.push_back(std::move(f));
  }
  st = SettingGet(kSettingGLAccount, glAccount);
  ReadSnapshotEnd();
  if (st != kStatusOk && st != kStatusNotFound) {
    error = std::string(kSettingGLAccount) + ": " + StatusText(st);
    return false;
  }
  return true;
}

// Writes files into the open, empty data set in chunks of transactions. Returns true; false
// with error.
bool WriteWholeDataSet(const std::vector<CopiedFile>& files, const std::string& glAccount,
                       std::string& error) {
  Chunker chunks;
  Status st = chunks.Begin();
  for (size_t i = 0; st == kStatusOk && i < files.size(); ++i) {
    const CopiedFile& f = files[i];
    st = FileDefine(f.Def);
    if (st != kStatusOk) {
      error = f.Def.Name + ": define: " + StatusText(st);
      break;
    }
    Handle h = kNoHandle;
    Status cs;
    if (f.Def.Kind == kFileKeyed) {
      KeyedOpen(st, f.Def.Name, 1, kOpenShared, h);
      for (size_t r = 0; st == kStatusOk && r < f.Records.size(); ++r) {
        KeyedAdd(st, h, f.Records[r].data());
        if (st == kStatusOk) st = chunks.Step();
      }
      KeyedClose(cs, h);
    } else {
      RecOpen(st, f.Def.Name, h);
      for (size_t r = 0; st == kStatusOk && r < f.Records.size(); ++r) {
        int32_t number = 0;
        RecAdd(st, h, f.Records[r].data(), number);
        if (st == kStatusOk) st = chunks.Step();
      }
      RecClose(cs, h);
    }
    if (st != kStatusOk) error = f.Def.Name + ": write: " + StatusText(st);
  }
  if (st == kStatusOk && !glAccount.empty()) {
    if (!WriteSettings(glAccount, error)) st = kStatusIoError;
  }
  if (st == kStatusOk) {
    st = chunks.End();
    if (st != kStatusOk) error = "commit: " + StatusText(st);
  }
  if (st != kStatusOk) chunks.Abort();
  return st == kStatusOk;
}

}  // namespace

bool CopyDataSet(const std::string& from, const std::string& to, std::string& error) {
  if (from == to) {
    error = "\"" + to + "\": a data set is not copied onto itself";
    return false;
  }
  Status st = DataSetOpen(from);
  if (st != kStatusOk) {
    error = "\"" + from + "\": not a data set (status " + std::to_string(st) + ")" +
            (DataSetOnServer(from) ? ": " + DataSetLastError() : "");
    return false;
  }
  std::vector<CopiedFile> files;
  std::string account;
  bool read = ReadWholeDataSet(files, account, error);
  DataSetClose();
  if (!read) {
    error = "\"" + from + "\": " + error;
    return false;
  }
  std::error_code ec;
  bool existed = !DataSetOnServer(to) && std::filesystem::exists(to, ec);
  std::set<std::string> before = DataSetOnServer(to) ? std::set<std::string>() : Entries(to);
  if (existed && !before.empty()) {
    error = "\"" + to + "\": " +
            (before.count("data.db") ? "already holds a data set" : "is not empty") +
            "; a data set is copied into a new or empty directory";
    return false;
  }
  st = DataSetCreate(to);
  if (st != kStatusOk) {
    error = "\"" + to + "\": " + CreateFailure(to, st);
    return false;
  }
  if (!WriteWholeDataSet(files, account, error)) {
    error = "\"" + to + "\": " + error;
    RemoveNewDataSet(to, existed, before);
    return false;
  }
  return true;
}

bool RestoreDataSet(const std::string& file, const std::string& dir, std::string& error) {
  std::error_code ec;
  bool existed = std::filesystem::exists(dir, ec);
  std::set<std::string> before = Entries(dir);
  if (existed && !before.empty()) {
    // A log or lock file left from another data set would not belong to the copy.
    error = "\"" + dir + "\": " +
            (before.count("data.db") ? "already holds a data set" : "is not empty") +
            "; a data set is restored into a new or empty directory";
    return false;
  }
  Status st = DataSetCreate(dir);
  if (st != kStatusOk) {
    error = "\"" + dir + "\": " + CreateFailure(dir, st);
    return false;
  }
  st = StorageRestore(file);
  if (st != kStatusOk) {
    error = file + ": " +
            (st == kStatusNoFile        ? std::string("cannot be read")
             : st == kStatusNotDataSet ? std::string("not a copy of a data set, or damaged")
                                       : StatusText(st));
    RemoveNewDataSet(dir, existed, before);
    return false;
  }
  return true;
}

bool WriteSettings(const std::string& glAccount, std::string& error) {
  Status st = SettingSet(kSettingGLAccount, glAccount);
  if (st != kStatusOk) {
    error = std::string(kSettingsFile) + ": " + StatusText(st);
    return false;
  }
  return true;
}

namespace {

// count := the detail file's RecordCount now (1 for a file without a control record yet).
// Returns 0 or the failing status.
Status DetailRecordCount(const std::string& detail, size_t length, int32_t& count) {
  Status st;
  Handle d;
  RecOpen(st, detail, d);
  if (st != kStatusOk) return st;
  DetailControl control{};
  control.RecordCount = 1;
  Status rs = ReadControl(d, length, control);
  RecClose(st, d);
  count = control.RecordCount;
  if (rs == kStatusNotFound) return kStatusOk;
  return rs;
}

// The counter of ICSTATUS that follows the number of headers of the named file
// (CTHeaderCount for ICCTHDR, ReceiptsInProcess for ICRCPTHD), or null for other files.
I16 ICStatus::*CounterOf(std::string_view file) {
  if (ICFileNameIs(file, "ICCTHDR")) return &ICStatus::CTHeaderCount;
  if (ICFileNameIs(file, "ICRCPTHD")) return &ICStatus::ReceiptsInProcess;
  return nullptr;
}
const char* CounterName(std::string_view file) {
  return ICFileNameIs(file, "ICCTHDR") ? "CTHeaderCount" : "ReceiptsInProcess";
}

// rec := ICSTATUS as it is now with added more headers of file counted (REQUIRES: file has a
// counter, CounterOf). Returns true; false with error when it cannot be read or the count
// would not fit.
bool CountedStatus(std::string_view file, size_t added, std::string& rec, std::string& error) {
  rec.assign(sizeof(ICStatus), '\0');
  Status st = ReadSingle("ICSTATUS", rec);
  if (st != kStatusOk) {
    error = std::string("ICSTATUS: read record 0: ") + StatusText(st);
    return false;
  }
  ICStatus status;
  std::memcpy(&status, rec.data(), sizeof status);
  I16& counter = status.*CounterOf(file);
  int32_t count = int32_t{counter} + static_cast<int32_t>(added);
  if (count > INT16_MAX) {
    error = std::string("ICSTATUS: ") + CounterName(file) + " would pass " +
            std::to_string(INT16_MAX);
    return false;
  }
  counter = static_cast<int16_t>(count);
  std::memcpy(rec.data(), &status, sizeof status);
  return true;
}

// Takes back what a load that failed part-way had committed: the records it added to a keyed
// file (found by key 1, which no record on file shared before the load) and, for document
// lines, the detail records appended past oldCount, which go onto the free list. Returns 0 or
// the failing status.
Status UndoLoad(const FileRecords& fr, int32_t oldCount) {
  const FileSchema& s = *fr.schema;
  const FileDef* def = ICFileDef(s.name);
  if (def->Kind != kFileKeyed) return kStatusOk;
  Status st;
  TransBegin(st);
  if (st != kStatusOk) return st;
  Handle h;
  KeyedOpen(st, std::string(s.name), 1, kOpenNormal, h);
  for (size_t i = 0; st == kStatusOk && i < fr.records.size(); ++i) {
    std::string copy = fr.records[i];
    KeyedRead(st, h, copy.data(), kReadEqual);
    if (st == kStatusOk) KeyedDelete(st, h);
    if (st == kStatusNotFound) st = kStatusOk;
  }
  Status cs;
  if (h != kNoHandle) KeyedClose(cs, h);
  if (st == kStatusOk && s.shape == FileShape::Header) {
    size_t length = ICFileDef(s.detail)->RecordLength;
    Handle d;
    RecOpen(st, std::string(s.detail), d);
    DetailControl control{};
    if (st == kStatusOk) st = ReadControl(d, length, control);
    std::string rec(length, '\0');
    int32_t n = oldCount;
    while (st == kStatusOk) {
      RecRead(st, d, n, rec.data());
      if (st == kStatusOk) ++n;
    }
    if (st == kStatusNotFound) st = kStatusOk;
    // Records oldCount .. n - 1 become a free chain appended to the free list.
    for (int32_t r = oldCount; st == kStatusOk && r < n; ++r) {
      RecRead(st, d, r, rec.data());
      StoreLE<int32_t>(rec.data(), r + 1 < n ? r + 1 : 0);
      if (st == kStatusOk) RecWrite(st, d, r, rec.data());
    }
    if (st == kStatusOk && n > oldCount) {
      if (control.FreeTail != 0) {
        RecRead(st, d, control.FreeTail, rec.data());
        StoreLE<int32_t>(rec.data(), oldCount);
        if (st == kStatusOk) RecWrite(st, d, control.FreeTail, rec.data());
      } else {
        control.FreeHead = oldCount;
      }
      control.FreeTail = n - 1;
    }
    control.RecordCount = n;
    if (st == kStatusOk) st = WriteControl(d, length, control);
    if (d != kNoHandle) RecClose(cs, d);
  }
  if (st == kStatusOk) {
    TransCommit(st);
  } else {
    TransAbort(cs);
  }
  return st;
}

}  // namespace

bool AddFileRecords(const FileRecords& fr, std::string& error) {
  const FileSchema& s = *fr.schema;
  int32_t oldCount = 0;
  Status st = kStatusOk;
  if (s.shape == FileShape::Header)
    st = DetailRecordCount(s.detail, ICFileDef(s.detail)->RecordLength, oldCount);
  if (st != kStatusOk) {
    error = std::string(s.detail) + ": " + StatusText(st);
    return false;
  }
  const bool counted = CounterOf(s.name) != nullptr;
  std::string status;
  // A count that would not fit refuses the load before anything is written.
  if (counted && !CountedStatus(s.name, fr.records.size(), status, error)) return false;
  Chunker chunks;
  st = chunks.Begin();
  if (st != kStatusOk) {
    error = "begin: " + StatusText(st);
    return false;
  }
  std::vector<size_t> keyOneOrder;
  bool ok = CheckUniqueKeys(fr, true, keyOneOrder, error) && WriteRecords(fr, {}, chunks, error);
  // Counted again inside the transaction that writes it, so that the documents another
  // workstation stored meanwhile stay counted.
  if (ok && counted) ok = CountedStatus(s.name, fr.records.size(), status, error);
  if (ok && counted && (st = WriteSingle("ICSTATUS", status)) != kStatusOk) {
    error = std::string("ICSTATUS: write record 0: ") + StatusText(st);
    ok = false;
  }
  if (!ok) {
    chunks.Abort();
  } else if ((st = chunks.End()) != kStatusOk) {
    error = "commit: " + StatusText(st);
    ok = false;
  }
  if (!ok && chunks.Committed()) {
    // Chunks before the failure are on file: take them back.
    Status undo = UndoLoad(fr, oldCount);
    if (undo != kStatusOk)
      error += "; the records added before it could not be taken back: " + StatusText(undo);
  }
  return ok;
}

namespace {

void Emit(std::ostream& out, Json j, const std::string& bytes, bool raw) {
  if (raw) j["_raw"] = Hex(bytes);
  out << j.dump() << '\n';
}

// Reads the lines of one header's chain; stops after RecordCount steps so a damaged chain
// cannot loop. Returns the line records in chain order with their numbers.
Status ReadChain(Handle d, int32_t first, int32_t recordCount, size_t length,
                 std::vector<std::pair<int32_t, std::string>>& lines) {
  lines.clear();
  int32_t n = first;
  for (int32_t steps = 0; n != 0 && steps < recordCount; ++steps) {
    std::string rec(length, '\0');
    Status st;
    RecRead(st, d, n, rec.data());
    if (st != kStatusOk) return st;
    lines.emplace_back(n, rec);
    n = LoadLE<int32_t>(rec.data());
  }
  return kStatusOk;
}

}  // namespace

bool ForEachRecord(const std::string& name, size_t length,
                   const std::function<bool(int32_t, const std::string&)>& visit,
                   std::string& error) {
  Status st;
  Handle h;
  RecOpen(st, name, h);
  if (st != kStatusOk) {
    error = name + ": " + StatusText(st);
    return false;
  }
  std::string rec(length, '\0');
  for (int32_t n = 0;; ++n) {
    RecRead(st, h, n, rec.data());
    if (st != kStatusOk || !visit(n, rec)) break;
  }
  Status cs;
  RecClose(cs, h);
  if (st != kStatusOk && st != kStatusNotFound) {
    error = name + ": " + StatusText(st);
    return false;
  }
  return true;
}

bool ForEachKeyed(const std::string& name, const std::function<bool(const std::string&)>& visit,
                  std::string& error) {
  Status st;
  Handle h;
  KeyedOpen(st, name, 1, kOpenReadOnly, h);
  if (st != kStatusOk) {
    error = name + ": " + StatusText(st);
    return false;
  }
  std::string rec(ICFileDef(name)->RecordLength, '\0');
  for (int16_t mode = kReadFirst;; mode = kReadNext) {
    KeyedRead(st, h, rec.data(), mode);
    if (st != kStatusOk || !visit(rec)) break;
  }
  Status cs;
  KeyedClose(cs, h);
  if (st != kStatusOk && st != kStatusNotFound) {
    error = name + ": " + StatusText(st);
    return false;
  }
  return true;
}

bool ReadKeyedFile(const FileSchema& schema, bool raw,
                   const std::function<bool(const Json&, const std::string&)>& visit,
                   std::string& error) {
  const FileSchema* s = &schema;
  const FileDef* def = ICFileDef(s->name);
  std::string fname(s->name);
  Status st;
  Handle h, d = kNoHandle;
  KeyedOpen(st, fname, 1, kOpenReadOnly, h);
  if (st != kStatusOk) {
    error = fname + ": " + StatusText(st);
    return false;
  }
  DetailControl control{};
  const FileDef* dd = nullptr;
  if (s->shape == FileShape::Header) {
    dd = ICFileDef(s->detail);
    RecOpen(st, std::string(s->detail), d);
    if (st == kStatusOk) st = ReadControl(d, dd->RecordLength, control);
    if (st != kStatusOk) {
      Status cs;
      KeyedClose(cs, h);
      error = std::string(s->detail) + ": " + StatusText(st);
      return false;
    }
  }
  std::string rec(def->RecordLength, '\0');
  bool ok = true;
  for (int16_t mode = kReadFirst;; mode = kReadNext) {
    KeyedRead(st, h, rec.data(), mode);
    if (st != kStatusOk) break;
    std::string shown = rec;
    if (s->fromFile != nullptr) s->fromFile(reinterpret_cast<uint8_t*>(shown.data()));
    const uint8_t* b = reinterpret_cast<const uint8_t*>(shown.data());
    Json j = RecordToJson(s->record, b);
    if (s->shape == FileShape::Header) {
      std::vector<std::pair<int32_t, std::string>> lines;
      Status ls =
          ReadChain(d, LoadLE<int32_t>(rec.data()), control.RecordCount, dd->RecordLength, lines);
      if (ls != kStatusOk) {
        error = std::string(s->detail) + ": " + StatusText(ls);
        ok = false;
        break;
      }
      const RecordSpec* spec = s->lineSpec(b);
      Json list = Json::array();
      for (auto& [n, line] : lines) {
        Json lj = spec ? RecordToJson(*spec, reinterpret_cast<const uint8_t*>(line.data()))
                       : Json::object();
        if (raw) lj["_raw"] = Hex(line);
        list.push_back(std::move(lj));
      }
      j["Lines"] = std::move(list);
    }
    if (raw) j["_raw"] = Hex(rec);
    if (!visit(j, rec)) break;
  }
  if (ok && st != kStatusOk && st != kStatusNotFound) {
    error = fname + ": " + StatusText(st);
    ok = false;
  }
  Status cs;
  KeyedClose(cs, h);
  if (d != kNoHandle) RecClose(cs, d);
  return ok;
}

namespace {

// Dumps every record of a detail file after its control record: "_recno", the links and the
// fields its header's kind gives it (lineSpec of the header's bytes), "_free" for a record on
// the free list, "_unlinked" for one in no chain. Headers are those of headerSchema's file;
// with stationAt >= 0 only those whose 16-bit workstation number there is station.
bool DumpDetails(const std::string& fname, size_t length, const FileSchema& hs,
                 const RecordSpec* (*lineSpec)(const uint8_t*), int stationAt, int station,
                 bool raw, std::ostream& out, std::string& error) {
  const FileDef* hd = ICFileDef(hs.name);
  Status st;
  Handle h, d;
  KeyedOpen(st, std::string(hs.name), 1, kOpenReadOnly, h);
  if (st != kStatusOk) {
    error = std::string(hs.name) + ": " + StatusText(st);
    return false;
  }
  RecOpen(st, fname, d);
  if (st != kStatusOk) {
    Status cs;
    KeyedClose(cs, h);
    error = fname + ": " + StatusText(st);
    return false;
  }
  DetailControl control{};
  ReadControl(d, length, control);
  std::map<int32_t, const RecordSpec*> kind;
  std::string header(hd->RecordLength, '\0');
  for (int16_t mode = kReadFirst;; mode = kReadNext) {
    KeyedRead(st, h, header.data(), mode);
    if (st != kStatusOk) break;
    if (stationAt >= 0 && LoadLE<int16_t>(header.data() + stationAt) != station) continue;
    const RecordSpec* ls = lineSpec(reinterpret_cast<const uint8_t*>(header.data()));
    std::vector<std::pair<int32_t, std::string>> lines;
    ReadChain(d, LoadLE<int32_t>(header.data()), control.RecordCount, length, lines);
    for (auto& [n, rec] : lines) kind.emplace(n, ls);
  }
  std::set<int32_t> freed;
  for (int32_t r = control.FreeHead, steps = 0; r > 0 && steps < control.RecordCount; ++steps) {
    std::string rec(length, '\0');
    RecRead(st, d, r, rec.data());
    if (st != kStatusOk || !freed.insert(r).second) break;
    r = LoadLE<int32_t>(rec.data());
  }
  for (int32_t n = 1;; ++n) {
    std::string rec(length, '\0');
    RecRead(st, d, n, rec.data());
    if (st != kStatusOk) break;
    Json j = Json::object();
    j["_recno"] = n;
    j["NextDetail"] = LoadLE<int32_t>(rec.data());
    j["PrevDetail"] = LoadLE<int32_t>(rec.data() + 4);
    auto it = kind.find(n);
    if (it == kind.end()) {
      j[freed.count(n) ? "_free" : "_unlinked"] = 1;
    } else if (it->second != nullptr) {
      Json fields = RecordToJson(*it->second, reinterpret_cast<const uint8_t*>(rec.data()));
      for (auto f = fields.begin(); f != fields.end(); ++f) j[f.key()] = f.value();
    }
    Emit(out, j, rec, raw);
  }
  Status cs;
  KeyedClose(cs, h);
  RecClose(cs, d);
  if (st != kStatusNotFound) {
    error = fname + ": " + StatusText(st);
    return false;
  }
  return true;
}

// A workstation's own file: temporary ticket lines (ICTCD), temporary receipt lines (ICTRD)
// or serial-number blocks (ICSER), named with the workstation suffix.
bool DumpStationFile(const std::string& fname, const FileDef& base, bool raw, std::ostream& out,
                     std::string& error) {
  int station = std::stoi(fname.substr(base.Name.size()));
  if (base.Name == "ICTCD") {
    const FileSchema& hs = *ICDataSchema("ICTCTHDR");
    return DumpDetails(fname, base.RecordLength, hs, ICDataSchema("ICCTHDR")->lineSpec,
                       offsetof(CTTempHeader, StationNo), station, raw, out, error);
  }
  if (base.Name == "ICTRD") {
    const FileSchema& hs = *ICDataSchema("ICTRCPHD");
    return DumpDetails(fname, base.RecordLength, hs, ICDataSchema("ICRCPTHD")->lineSpec,
                       offsetof(ReceiptTempHeader, StationNo), station, raw, out, error);
  }
  return ForEachRecord(
      fname, base.RecordLength,
      [&](int32_t n, const std::string& rec) {
        Json j = Json::object();
        j["_recno"] = n;
        Json fields =
            RecordToJson(ICDataSerialBlockSpec(), reinterpret_cast<const uint8_t*>(rec.data()));
        for (auto f = fields.begin(); f != fields.end(); ++f) j[f.key()] = f.value();
        Emit(out, j, rec, raw);
        return true;
      },
      error);
}

}  // namespace

bool DumpFile(std::string_view name, bool raw, std::ostream& out, std::string& error) {
  ReadSnapshot snapshot;
  if (!snapshot.Held(error)) return false;
  if (const FileDef* base = ICStationFileDef(name))
    return DumpStationFile(std::string(name), *base, raw, out, error);
  if (ICFileNameIs(name, kSettingsFile)) {
    std::string account;
    Status st = SettingGet(kSettingGLAccount, account);
    if (st != kStatusOk && st != kStatusNotFound) {
      error = std::string(kSettingsFile) + ": " + StatusText(st);
      return false;
    }
    Json j = Json::object();
    j[kSettingGLAccount] = account.empty() ? "0-0-0" : account;
    out << j.dump() << '\n';
    return true;
  }
  const FileSchema* s = ICDataSchema(name);
  if (s == nullptr) {
    error = std::string(name) + ": no such file in a data set";
    return false;
  }
  const FileDef* def = ICFileDef(s->name);
  std::string fname(s->name);
  Status st;
  if (s->shape == FileShape::Single || s->shape == FileShape::Calendar) {
    Handle h;
    RecOpen(st, fname, h);
    std::string rec(def->RecordLength, '\0');
    if (st == kStatusOk) RecRead(st, h, 0, rec.data());
    Status cs;
    if (h != kNoHandle) RecClose(cs, h);
    if (st != kStatusOk) {
      error = fname + ": " + StatusText(st);
      return false;
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(rec.data());
    Emit(out, s->shape == FileShape::Calendar ? CalendarToJson(b) : RecordToJson(s->record, b), rec,
         raw);
    return true;
  }
  if (def->Kind == kFileRecord && s->shape != FileShape::Detail) {
    return ForEachRecord(
        fname, def->RecordLength,
        [&](int32_t, const std::string& rec) {
          Emit(out, RecordToJson(s->record, reinterpret_cast<const uint8_t*>(rec.data())), rec,
               raw);
          return true;
        },
        error);
  }
  if (s->shape == FileShape::Detail) {
    const FileSchema* hs = ICDataSchema(s->detail);
    return DumpDetails(fname, def->RecordLength, *hs, hs->lineSpec, -1, 0, raw, out, error);
  }
  // Keyed files, by key 1; document headers with their lines.
  return ReadKeyedFile(
      *s, raw,
      [&](const Json& j, const std::string&) {
        out << j.dump() << '\n';
        return true;
      },
      error);
}
