// Building records from seed JSON.
#include "tools/icdata/icseed.h"

#include <cstdint>
#include <cstring>

#include "gls/glfincal.h"
#include "host/acctext.h"
#include "host/dates.h"
#include "host/sysinfo.h"
#include "tools/icdata/icinput.h"

using Json = nlohmann::ordered_json;

namespace {

// Messages count records from 1: index 0 is reported as "record 1".
std::string RecordName(const FileSchema& s, size_t index) {
  return std::string(s.name) + " record " + std::to_string(index + 1);
}

// The buffer starts as spec.length zero bytes, so whatever RecordFromJson does not write stays
// zero. Members named in skip are left for the caller to handle.
bool BuildOne(const RecordSpec& spec, const Json& object, std::string& bytes, std::string& error,
              std::span<const std::string_view> skip = {}) {
  bytes.assign(spec.length, '\0');
  return RecordFromJson(spec, object, reinterpret_cast<uint8_t*>(bytes.data()), error, skip);
}

constexpr std::string_view kLinesMember[] = {"Lines"};

// Converts the header before its lines, because the choice of line fields depends on the header's
// bytes. Nothing is added to out until the header and all its lines have been built, so a refused
// document leaves no half of itself behind.
bool BuildHeader(const FileSchema& s, const Json& object, size_t index, FileRecords& out,
                 std::string& error) {
  std::string header;
  std::string why;
  if (!BuildOne(s.record, object, header, why, kLinesMember)) {
    error = RecordName(s, index) + ": " + why;
    return false;
  }
  // This comes before the lineSpec call below, so lineSpec sees the header in its stored form.
  if (s.toFile != nullptr) s.toFile(reinterpret_cast<uint8_t*>(header.data()));
  std::vector<std::string> lines;
  if (object.contains("Lines")) {
    const Json& list = object["Lines"];
    if (!list.is_array()) {
      error = RecordName(s, index) + ": field Lines: not a list";
      return false;
    }
    if (list.size() > static_cast<size_t>(INT16_MAX)) {
      // DetailCount, the header's count of its lines, is 16 bits.
      error = RecordName(s, index) + ": field Lines: more than " + std::to_string(INT16_MAX) +
              " lines";
      return false;
    }
    // An empty list never asks for a line spec, so "Lines": [] is accepted even for a header that
    // may have no lines.
    const RecordSpec* lineSpec =
        list.empty() ? nullptr : s.lineSpec(reinterpret_cast<const uint8_t*>(header.data()));
    if (!list.empty() && lineSpec == nullptr) {
      error = RecordName(s, index) + ": field Lines: this document has no lines";
      return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      std::string line(lineSpec->length, '\0');
      // Offset 0 means the file has no such byte, so a line's first byte can't serve as its in-use
      // mark.
      if (s.inUseOffset != 0) line[s.inUseOffset] = 1;
      if (!RecordFromJson(*lineSpec, list[i], reinterpret_cast<uint8_t*>(line.data()), why)) {
        error = RecordName(s, index) + " line " + std::to_string(i + 1) + ": " + why;
        return false;
      }
      lines.push_back(std::move(line));
    }
  }
  // Both lists grow together: lines[i] holds the lines of records[i], and is an empty list when
  // the header gave none.
  out.records.push_back(std::move(header));
  out.lines.push_back(std::move(lines));
  return true;
}

// Adds the record built from the element at index of a list or header file's list.
bool AddRecord(const FileSchema& s, const Json& object, size_t index, FileRecords& out,
               std::string& error) {
  // Only header files add to out.lines; for a plain file it stays empty. The index serves the
  // error messages and does not place the record.
  if (s.shape == FileShape::Header) return BuildHeader(s, object, index, out, error);
  std::string bytes;
  std::string why;
  if (!BuildOne(s.record, object, bytes, why)) {
    error = RecordName(s, index) + ": " + why;
    return false;
  }
  if (s.toFile != nullptr) s.toFile(reinterpret_cast<uint8_t*>(bytes.data()));
  out.records.push_back(std::move(bytes));
  return true;
}

// Refuses a detail file, whose records come with their headers.
bool DetailRefused(const FileSchema& s, std::string& error) {
  // Returns true when the file is refused, the reverse of the builders here, and sets error only
  // in that case.
  if (s.shape != FileShape::Detail) return false;
  error = std::string(s.name) + ": lines are given with their headers (" + s.detail + " \"Lines\")";
  return true;
}

}  // namespace

// Builds all of one file's records from a complete JSON value. Any earlier content of out is
// dropped first. After a failure out may still hold the records that came before the bad one, so
// it is usable only when this returns true. It keeps a pointer to s, which must outlive it.
bool BuildFileRecords(const FileSchema& s, const Json& value, FileRecords& out,
                      std::string& error) {
  out = FileRecords{};
  out.schema = &s;
  std::string why;
  if (s.shape == FileShape::Single || s.shape == FileShape::Calendar) {
    if (!value.is_object()) {
      error = std::string(s.name) + ": holds one record, given as a JSON object";
      return false;
    }
    std::string bytes(s.record.length, '\0');
    bool ok = s.shape == FileShape::Calendar
                  ? CalendarFromJson(value, reinterpret_cast<uint8_t*>(bytes.data()), why)
                  : RecordFromJson(s.record, value, reinterpret_cast<uint8_t*>(bytes.data()), why);
    if (!ok) {
      error = std::string(s.name) + ": " + why;
      return false;
    }
    out.records.push_back(std::move(bytes));
    // The built bytes can't tell a member that was left out from one given as zero. The JSON kept
    // here can, which is what MergeSingleRecord needs as its given argument.
    out.given = value;
    return true;
  }
  if (DetailRefused(s, error)) return false;
  // A lone object counts as a list of one and is reported as record 1.
  if (value.is_object()) return AddRecord(s, value, 0, out, error);
  if (!value.is_array()) {
    error = std::string(s.name) + ": records are given as a JSON list of objects";
    return false;
  }
  for (size_t i = 0; i < value.size(); ++i) {
    if (!AddRecord(s, value[i], i, out, error)) return false;
  }
  return true;
}

// Lays the given members over an existing record. The record is first brought to the schema's
// length: a shorter or empty one is padded with zeros, a longer one is cut.
bool MergeSingleRecord(const FileSchema& s, const Json& given, std::string& record,
                       std::string& error) {
  record.resize(s.record.length, '\0');
  uint8_t* b = reinterpret_cast<uint8_t*>(record.data());
  std::string why;
  bool ok;
  if (s.shape == FileShape::Calendar) {
    // CalendarFromJson starts from a cleared calendar, so passing given alone would wipe what it
    // leaves out. The stored calendar is therefore turned into JSON and overlaid first. The
    // overlay is by top-level member: giving only "LastClosedPeriod" keeps the years, while giving
    // "Years" with one year replaces the whole list.
    Json merged = CalendarToJson(b);
    for (auto it = given.begin(); it != given.end(); ++it) merged[it.key()] = it.value();
    ok = CalendarFromJson(merged, b, why);
  } else {
    ok = RecordFromJson(s.record, given, b, why);
  }
  if (!ok) error = std::string(s.name) + ": " + why;
  return ok;
}

// glAccount is left as it was when the object has no account, so an empty object is valid and the
// caller can tell whether one was given.
bool BuildSettings(const Json& sys, std::optional<std::string>& glAccount, std::string& error) {
  if (!sys.is_object()) {
    error = std::string(kSettingsFile) + ": holds the host settings, given as a JSON object";
    return false;
  }
  for (auto it = sys.begin(); it != sys.end(); ++it) {
    if (it.key() != kSettingGLAccount) {
      error = std::string(kSettingsFile) + ": field " + it.key() + ": unknown field";
      return false;
    }
    uint16_t parts[3];
    if (!it.value().is_string() || !AccountFromText(it.value().get<std::string>(), parts)) {
      error =
          std::string(kSettingsFile) + ": field " + it.key() + ": not a ledger account \"A-B-C\"";
      return false;
    }
    // The text is rebuilt from the three parsed parts, so what is kept is the host's own form and
    // not the spelling in the seed.
    glAccount = host::GLAccountText(parts[0], parts[1], parts[2], host::NoAccountAs::Zeros);
  }
  return true;
}

// ---- A seed in pieces ------------------------------------------------------------------------

namespace {

constexpr const char* kNotASeed = "the seed is not an object with an object \"files\"";

// Reads a seed in pieces (tools/icdata/icinput.h): enters the document and its "files",
// skips its other members, takes the settings and each one-record file whole and each list of
// records element by element, and hands every file to sink as its value ends.
class SeedPieces {
 public:
  // Only a reference is kept, so the sink must outlive this object.
  explicit SeedPieces(const SeedSink& sink) : sink_(sink) {}

  // The callbacks capture this, so the object must stay alive and in place until the walk has
  // ended.
  JsonPieces Pieces() {
    JsonPieces p;
    p.begin = [this](const JsonPlace& place, Json::value_t type, JsonTake& take,
                     std::string& error) { return Begin(place, type, take, error); };
    p.whole = [this](const JsonPlace& place, Json& value, std::string& error) {
      return Whole(place, value, error);
    };
    p.end = [this](const JsonPlace& place, std::string& error) { return End(place, error); };
    return p;
  }

 private:
  // The depth of the place tells what is starting: 0 the document, 1 one of its members, 2 a file
  // under "files", 3 an element of a file's list. The second record of a list file has the place
  // "files", file name, index 1.
  bool Begin(const JsonPlace& place, Json::value_t type, JsonTake& take, std::string& error) {
    bool object = type == Json::value_t::object;
    switch (place.size()) {
      case 0:
        take = JsonTake::kEnter;
        return object || Refuse(kNotASeed, error);
      case 1:
        if (place[0].key != "files") {
          take = JsonTake::kSkip;
          return true;
        }
        take = JsonTake::kEnter;
        // Remembered so that End can refuse a document that closes without ever having had
        // "files".
        files_ = true;
        return object || Refuse(kNotASeed, error);
      case 2:
        return BeginFile(place[1].key, type, take, error);
      default:  // an element of a file's list
        take = JsonTake::kWhole;
        return true;
    }
  }

  bool BeginFile(const std::string& name, Json::value_t type, JsonTake& take,
                 std::string& error) {
    take = JsonTake::kWhole;
    if (name == kSettingsFile) return true;
    const FileSchema* s = ICDataSchema(name);
    if (s == nullptr) return Refuse(name + ": no such file in a data set", error);
    for (const FileSchema* done : given_) {
      // Schemas are compared, not names: the lookup ignores case, so two spellings of one file
      // name are still caught as a repeat.
      if (done == s) return Refuse(name + ": the file " + s->name + " is given twice", error);
    }
    given_.push_back(s);
    if (DetailRefused(*s, error)) return false;
    // Only an actual list is read element by element. A lone object for such a file is taken whole
    // and becomes one record through BuildFileRecords, which also refuses any other kind of value.
    if ((s->shape == FileShape::List || s->shape == FileShape::Header) &&
        type == Json::value_t::array) {
      take = JsonTake::kEnter;
      list_ = FileRecords{};
      list_.schema = s;
    }
    return true;
  }

  bool Whole(const JsonPlace& place, Json& value, std::string& error) {
    // Depth 3 is reached only inside a list that BeginFile entered, so list_ already has its
    // schema.
    if (place.size() == 3) return AddRecord(*list_.schema, value, place[2].index, list_, error);
    const std::string& name = place[1].key;
    if (name == kSettingsFile) {
      std::optional<std::string> account;
      return BuildSettings(value, account, error) && (!account || sink_.settings(*account, error));
    }
    FileRecords fr;
    // The lookup can't fail here: BeginFile has already refused unknown names before choosing to
    // take the value whole.
    return BuildFileRecords(*ICDataSchema(name), value, fr, error) && sink_.file(fr, error);
  }

  // Handles the values that Begin entered: the document, "files" and each file's list. Closing
  // "files" needs no work. Closing a list hands its records to the sink, so an empty list still
  // reaches it as a file with no records.
  bool End(const JsonPlace& place, std::string& error) {
    if (place.empty()) return files_ || Refuse(kNotASeed, error);
    if (place.size() < 2) return true;
    bool ok = sink_.file(list_, error);
    // Releases the finished file's records, so only one list is held in memory at a time.
    list_ = FileRecords{};
    return ok;
  }

  static bool Refuse(std::string why, std::string& error) {
    error = std::move(why);
    return false;
  }

  const SeedSink& sink_;
  bool files_ = false;                   // "files" has begun
  std::vector<const FileSchema*> given_;  // the files given so far
  FileRecords list_;                     // the file whose list is being read
};

}  // namespace

// Collects the whole seed in memory, with the files in the order the seed gives them. These sink
// functions never refuse, so a failure comes from the seed itself, and out may then hold the files
// completed before it.
bool BuildSeed(const Json& seed, SeedData& out, std::string& error) {
  out = SeedData{};
  SeedSink sink;
  sink.file = [&out](const FileRecords& fr, std::string&) {
    out.files.push_back(fr);
    return true;
  };
  sink.settings = [&out](const std::string& account, std::string&) {
    out.glAccount = account;
    return true;
  };
  SeedPieces pieces(sink);
  return WalkJsonPieces(seed, pieces.Pieces(), error);
}

// The sink receives each file as soon as its value ends, before the rest of the document has been
// checked. An error further on therefore comes after earlier files were delivered, and the caller
// must be ready to undo or discard them.
bool ReadSeed(const std::string& path, const SeedSink& sink, std::string& error) {
  SeedPieces pieces(sink);
  return ReadJsonPieces(path, pieces.Pieces(), error);
}

// The account goes to the sink before any file, wherever it stood in the seed, whereas ReadSeed
// passes it on in document order. Stops at the first refusal.
bool FeedSeed(const SeedData& seed, const SeedSink& sink, std::string& error) {
  if (seed.glAccount && !sink.settings(*seed.glAccount, error)) return false;
  for (const FileRecords& fr : seed.files) {
    if (!sink.file(fr, error)) return false;
  }
  return true;
}

// ---- The fiscal calendar ---------------------------------------------------------------------

namespace {

// The first and last day of a period entry, by the calendar's rule: the end is (EndMonth,
// EndDay, EndYear + 1900); the start lies in the same year, or the year before when the end
// comes earlier in the year than the start.
void EntryDates(const PeriodEntry& e, int32_t& start, int32_t& end) {
  int endYear = e.EndYear + 1900;
  end = host::DateOf(endYear, e.EndMonth + 1, e.EndDay);
  // Months are stored from 0. StartMonth 11, StartDay 28, EndMonth 0, EndDay 31 and EndYear 125
  // give an end of 2025-01-31; January comes before December, so the start is 2024-12-28. Equal
  // month and day do not wrap: that is a period of one day.
  bool wraps = e.EndMonth < e.StartMonth || (e.EndMonth == e.StartMonth && e.EndDay < e.StartDay);
  start = host::DateOf(wraps ? endYear - 1 : endYear, e.StartMonth + 1, e.StartDay);
}

// A missing member reads as 0 and is no error; a caller that must tell the two apart has to check
// contains itself.
bool IntMember(const Json& o, const char* name, int64_t lo, int64_t hi, int64_t& v,
               std::string& error) {
  if (!o.contains(name)) {
    v = 0;
    return true;
  }
  const Json& j = o[name];
  if (!j.is_number_integer() || j.get<int64_t>() < lo || j.get<int64_t>() > hi) {
    error = std::string("field ") + name + ": not a whole number " + std::to_string(lo) + " to " +
            std::to_string(hi);
    return false;
  }
  v = j.get<int64_t>();
  return true;
}

// Without this check a misspelled optional member would pass for a missing one and quietly become
// 0. The value must already be known to be an object.
bool OnlyMembers(const Json& o, std::initializer_list<const char*> names, std::string& error) {
  for (auto it = o.begin(); it != o.end(); ++it) {
    bool known = false;
    for (const char* n : names) known = known || it.key() == n;
    if (!known) {
      error = "field " + it.key() + ": unknown field";
      return false;
    }
  }
  return true;
}

// May leave e partly filled on failure. That does no harm in CalendarFromJson, which works on a
// local calendar and drops it on any error.
bool PeriodFromJson(const Json& p, PeriodEntry& e, std::string& error) {
  if (!p.is_object()) {
    error = "not a JSON object";
    return false;
  }
  if (!OnlyMembers(p, {"Start", "End", "PeriodNo", "PeriodInYear", "PeriodState"}, error))
    return false;
  int32_t start = 0, end = 0;
  for (const char* name : {"Start", "End"}) {
    int32_t& d = name[0] == 'S' ? start : end;
    if (!p.contains(name) || !p[name].is_string() ||
        !host::DateFromIso(p[name].get<std::string>(), d) || d == 0) {
      error = std::string("field ") + name + ": not a date \"YYYY-MM-DD\"";
      return false;
    }
  }
  int sy, sm, sd, ey, em, ed;
  host::DateParts(start, sy, sm, sd);
  host::DateParts(end, ey, em, ed);
  // EndYear is stored as a 16-bit offset from 1900, which sets the limits of 1900 and 34667.
  if (end < start || ey < 1900 || ey > 1900 + 32767) {
    error = "field End: before Start or outside the calendar's years";
    return false;
  }
  e.StartMonth = static_cast<uint8_t>(sm - 1);
  e.StartDay = static_cast<uint8_t>(sd);
  e.EndMonth = static_cast<uint8_t>(em - 1);
  e.EndDay = static_cast<uint8_t>(ed);
  e.EndYear = static_cast<int16_t>(ey - 1900);
  int32_t s2, e2;
  EntryDates(e, s2, e2);
  // The entry has no start year, so the start is worked out again from the stored parts and must
  // match. 2023-03-01 to 2024-06-30 would read back as starting 2024-03-01 and is refused.
  // 2024-01-02 to 2025-01-01 is accepted, but starting one day earlier is not, since equal month
  // and day read as the same year.
  if (s2 != start) {
    error = "field Start: a period lasts at most a year";
    return false;
  }
  int64_t v;
  if (!IntMember(p, "PeriodNo", INT16_MIN, INT16_MAX, v, error)) return false;
  e.PeriodNo = static_cast<int16_t>(v);
  if (!IntMember(p, "PeriodInYear", INT16_MIN, INT16_MAX, v, error)) return false;
  e.PeriodInYear = static_cast<int16_t>(v);
  if (!IntMember(p, "PeriodState", 0, 255, v, error)) return false;
  e.PeriodState = static_cast<uint8_t>(v);
  return true;
}

}  // namespace

// The record must hold at least a full FiscalCalendar. It is copied into a local one, so the bytes
// need no particular alignment.
Json CalendarToJson(const uint8_t* record) {
  FiscalCalendar cal;
  std::memcpy(&cal, record, sizeof cal);
  Json out = Json::object();
  out["LastClosedPeriod"] = cal.LastClosedPeriod;
  Json years = Json::array();
  for (const FiscalYearBlock& y : cal.Years) {
    Json year = Json::object();
    year["PeriodCount"] = y.PeriodCount;
    year["FiscalYearNo"] = int(y.FiscalYearNo);
    Json periods = Json::array();
    // The cap keeps the loop inside the period table when the stored count is too large.
    // "PeriodCount" above still shows the count as stored.
    int n = std::min<int>(y.PeriodCount, kPeriodsPerYearMax);
    for (int i = 0; i < n; ++i) {
      const PeriodEntry& e = y.Periods[i];
      int32_t start, end;
      EntryDates(e, start, end);
      Json p = Json::object();
      p["Start"] = host::DateToIso(start);
      p["End"] = host::DateToIso(end);
      p["PeriodNo"] = int(e.PeriodNo);
      p["PeriodInYear"] = int(e.PeriodInYear);
      p["PeriodState"] = e.PeriodState;
      periods.push_back(std::move(p));
    }
    year["Periods"] = std::move(periods);
    years.push_back(std::move(year));
  }
  out["Years"] = std::move(years);
  return out;
}

// Everything is built in a local calendar and copied out only at the end, so a failure leaves
// record untouched. Years and periods not given stay cleared. The value must be an object; callers
// see to that.
bool CalendarFromJson(const Json& value, uint8_t* record, std::string& error) {
  FiscalCalendar cal;
  host::ClearRecord(cal);
  if (!OnlyMembers(value, {"LastClosedPeriod", "Years"}, error)) return false;
  int64_t v;
  if (!IntMember(value, "LastClosedPeriod", 0, 255, v, error)) return false;
  cal.LastClosedPeriod = static_cast<uint8_t>(v);
  if (value.contains("Years")) {
    const Json& years = value["Years"];
    if (!years.is_array() || years.size() > 3) {
      error = "field Years: not a list of at most 3 years";
      return false;
    }
    for (size_t y = 0; y < years.size(); ++y) {
      const Json& yj = years[y];
      std::string where = "Years[" + std::to_string(y + 1) + "] ";
      FiscalYearBlock& b = cal.Years[y];
      if (!yj.is_object()) {
        error = where + "not a JSON object";
        return false;
      }
      if (!OnlyMembers(yj, {"PeriodCount", "FiscalYearNo", "Periods"}, error) ||
          !IntMember(yj, "FiscalYearNo", INT16_MIN, INT16_MAX, v, error)) {
        error = where + error;
        return false;
      }
      b.FiscalYearNo = static_cast<int16_t>(v);
      const Json periods = yj.contains("Periods") ? yj["Periods"] : Json::array();
      if (!periods.is_array() || periods.size() > kPeriodsPerYearMax) {
        error = where + "field Periods: not a list of at most 13 periods";
        return false;
      }
      if (!IntMember(yj, "PeriodCount", 0, kPeriodsPerYearMax, v, error)) {
        error = where + error;
        return false;
      }
      // PeriodCount is optional, but when given it must agree with the list: 12 with 11 periods is
      // refused, while 11 periods without a count store 11.
      if (yj.contains("PeriodCount") && static_cast<size_t>(v) != periods.size()) {
        error = where + "field PeriodCount: differs from the number of Periods";
        return false;
      }
      b.PeriodCount = static_cast<uint8_t>(periods.size());
      for (size_t i = 0; i < periods.size(); ++i) {
        if (!PeriodFromJson(periods[i], b.Periods[i], error)) {
          // Each level puts its place before the message from below, giving for example "Years[1]
          // Periods[3] field End: ...", with positions counted from 1.
          error = where + "Periods[" + std::to_string(i + 1) + "] " + error;
          return false;
        }
      }
    }
  }
  std::memcpy(record, &cal, sizeof cal);
  return true;
}
