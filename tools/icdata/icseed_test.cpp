// Tests of building records from seed JSON: the example seed, refused inputs, and the
// JSON form of each record kind coming back field for field.
#include "tools/icdata/icseed.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/icdata/icdata_testing.h"

using Json = nlohmann::ordered_json;

namespace {

using namespace icdata_testing;

// Turns built record i back into the JSON form a seed would give, so a test can set it beside its
// input. A Header file's lines are hung under "Lines", as they were given.
Json Dumped(const FileRecords& fr, size_t i) {
  const FileSchema& s = *fr.schema;
  // Works on a copy, since fromFile changes the bytes in place and fr is const.
  std::string shown = fr.records[i];
  if (s.fromFile != nullptr) s.fromFile(reinterpret_cast<uint8_t*>(shown.data()));
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(shown.data());
  // The calendar leaves before RecordToJson because its JSON form gives periods by Start and End
  // dates, which CalendarToJson writes.
  if (s.shape == FileShape::Calendar) return CalendarToJson(bytes);
  Json j = RecordToJson(s.record, bytes);
  if (s.shape == FileShape::Header) {
    Json lines = Json::array();
    // The fields of a line depend on its header, so lineSpec is asked with the header's bytes
    // after fromFile has run on them.
    for (const std::string& l : fr.lines[i])
      lines.push_back(RecordToJson(*s.lineSpec(bytes), reinterpret_cast<const uint8_t*>(l.data())));
    j["Lines"] = lines;
  }
  return j;
}

TEST(ICSeed, ExampleSeedBuildsAndComesBackFieldForField) {
  Json seed = ExampleSeed();
  SeedData data;
  std::string error;
  ASSERT_TRUE(BuildSeed(seed, data, error)) << error;
  EXPECT_EQ(data.glAccount, "1000-0-0");
  size_t checked = 0;
  for (const FileRecords& fr : data.files) {
    // On a non-const Json, operator[] adds a null member for a missing key. A schema name spelled
    // differently in the seed would therefore show up as a size mismatch below, not as an
    // exception.
    const Json& given = seed["files"][fr.schema->name];
    if (given.is_object()) {
      ASSERT_EQ(fr.records.size(), 1u);
      EXPECT_TRUE(Same(given, Dumped(fr, 0))) << fr.schema->name << "\n" << Dumped(fr, 0).dump();
    } else {
      // Must stop the test on a mismatch, as the loop indexes fr.records by the positions of
      // given.
      ASSERT_EQ(fr.records.size(), given.size()) << fr.schema->name;
      for (size_t i = 0; i < given.size(); ++i)
        EXPECT_TRUE(Same(given[i], Dumped(fr, i))) << fr.schema->name << " " << i << "\n"
                                                   << Dumped(fr, i).dump();
    }
    ++checked;
  }
  // SYSINFO ends up in data.glAccount and has no FileRecords, hence the one added. The count also
  // catches a file of the seed that was dropped without an error.
  EXPECT_EQ(checked + 1, seed["files"].size());  // every file but SYSINFO
}

TEST(ICSeed, LinesGetTheirInUseByteAndTicketTypeChoosesTheirFields) {
  Json seed = ExampleSeed();
  SeedData data;
  std::string error;
  ASSERT_TRUE(BuildSeed(seed, data, error)) << error;
  for (const FileRecords& fr : data.files) {
    if (std::string(fr.schema->name) != "ICCTHDR") continue;
    ASSERT_EQ(fr.lines.at(0).size(), 1u);
    EXPECT_EQ(fr.lines[0][0][9], 1);  // InUse
  }
  // In these braces the innermost pairs are members, the level around them is one line object, and
  // the outermost level makes "Lines" a list of that one line.
  Json expense = {{"TicketType", "E"},
                  {"Lines", {{{"LineAmount", "5"}, {"GLAccount", "6100-0-0"}}}}};
  FileRecords fr;
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICCTHDR"), Json::array({expense}), fr, error))
      << error;
  // ItemID is refused here because the header's type "E" selects line fields without it. The
  // message counts both record and line from 1.
  Json bad = {{"TicketType", "E"}, {"Lines", {{{"ItemID", "X"}}}}};
  EXPECT_FALSE(BuildFileRecords(*ICDataSchema("ICCTHDR"), Json::array({bad}), fr, error));
  EXPECT_EQ(error, "ICCTHDR record 1 line 1: field ItemID: unknown field");
  // A line on a type "V" ticket is refused as well; the wording of that error is left open.
  Json voided = {{"TicketType", "V"}, {"Lines", {{{"LineAmount", "1"}}}}};
  EXPECT_FALSE(BuildFileRecords(*ICDataSchema("ICCTHDR"), Json::array({voided}), fr, error));
}

TEST(ICSeed, DocumentNumbersAreStoredInKeyForm) {
  FileRecords fr;
  std::string error;
  // The number field is a length byte of 8 and eight characters. An all-digit number is set to the
  // right, so "4001" gets four spaces in front; "A7" is set to the left and padded behind.
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICPOHDR"),
                               Json::parse(R"([{"PONumber": "4001"}, {"PONumber": "A7"}])"), fr,
                               error));
  EXPECT_EQ(fr.records[0].substr(10, 9), std::string("\x08    4001", 9));
  // The literal is split after \x08 because a hex escape takes every hex digit that follows, and
  // would swallow "A7". The length 9 is the length byte plus eight characters.
  EXPECT_EQ(fr.records[1].substr(10, 9), std::string("\x08"
                                                     "A7      ",
                                                     9));
  // Reuses fr, so records[0] is the ticket only if the build replaces what the previous call left
  // there.
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICCTHDR"), Json::parse(R"([{"TicketNo": "312"}])"),
                               fr, error));
  EXPECT_EQ(fr.records[0].substr(16, 9), std::string("\x08     312", 9));
  // In ICCTMP the same ticket number keeps its own length, 3, and gets no padding.
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICCTMP"), Json::parse(R"([{"TicketNo": "312"}])"), fr,
                               error));
  EXPECT_EQ(fr.records[0].substr(6, 4), std::string("\x03"
                                                    "312",
                                                    4));  // stored as given
}

TEST(ICSeed, BadInputIsRefusedNamingFileRecordAndField) {
  struct Case {
    const char* file;
    const char* json;
    // The whole expected message, or nullptr to check just its start.
    const char* error;
  } cases[] = {
      {"ICLOC", R"([{"LocationNo": 1}, {"Colour": 2}])",
       "ICLOC record 2: field Colour: unknown field"},
      {"ICLOC", R"([{"LocationNo": "1"}])", "ICLOC record 1: field LocationNo: not a whole number"},
      {"ICLOC", R"([{"LocationNo": 40000}])",
       "ICLOC record 1: field LocationNo: out of range -32768 to 32767: 40000"},
      {"ICLOC", R"([{"LocationID": "AB"}])",
       "ICLOC record 1: field LocationID: text longer than 1 characters"},
      {"ICLOC", R"([{"Warehouse": 2}])", "ICLOC record 1: field Warehouse: out of range 0 to 1: 2"},
      {"ICLOC", R"([{"LocAccount1": "10000-0-0"}])",
       "ICLOC record 1: field LocAccount1: not a ledger account \"A-B-C\""},
      {"ICLOC", R"([{"LocAccount1": "1-2"}])",
       "ICLOC record 1: field LocAccount1: not a ledger account \"A-B-C\""},
      {"ICPOHDR", R"([{"PODate": "2026-02-30"}])", nullptr},
      {"ICPOHDR", R"([{"POVendorAddress": ["a", "b", "c", "d"]}])",
       "ICPOHDR record 1: field POVendorAddress: more than 3 elements"},
      {"ICPOHDR", R"([{"Lines": [{"POUnitCost": "1.5x"}]}])", nullptr},
      {"ICMASTER", R"([{"SellingPrice": 12.5}])",
       "ICMASTER record 1: field SellingPrice: not a decimal text"},
      {"ICSTATUS", R"([{"SetupLevel": 4}])", "ICSTATUS: holds one record, given as a JSON object"},
      {"ICSTATUS", R"({"SetupLevel": 256})",
       "ICSTATUS: field SetupLevel: out of range 0 to 255: 256"},
      {"ICPODTL", R"([])", "ICPODTL: lines are given with their headers (ICPOHDR \"Lines\")"},
  };
  for (const Case& c : cases) {
    FileRecords fr;
    std::string error;
    EXPECT_FALSE(BuildFileRecords(*ICDataSchema(c.file), Json::parse(c.json), fr, error)) << c.json;
    if (c.error != nullptr) {
      EXPECT_EQ(error, c.error);
    } else {
      // True when error starts with "FILE record 1". A nullptr case must therefore be a list file,
      // since messages for a single-record file such as ICSTATUS carry no record number.
      EXPECT_EQ(error.rfind(std::string(c.file) + " record 1", 0), 0u) << error;
    }
  }
}

TEST(ICSeed, ADocumentHasAtMostTheLinesItsDetailCountCounts) {
  // The last accepted count and the first refused one. Empty objects are enough as lines, since no
  // field has to be given.
  for (size_t lines : {size_t{32767}, size_t{32768}}) {
    Json po = {{"PONumber", "1"}, {"Lines", Json::array()}};
    for (size_t i = 0; i < lines; ++i) po["Lines"].push_back(Json::object());
    FileRecords fr;
    std::string error;
    bool ok = BuildFileRecords(*ICDataSchema("ICPOHDR"), Json::array({po}), fr, error);
    EXPECT_EQ(ok, lines <= 32767) << lines;
    EXPECT_EQ(error, ok ? "" : "ICPOHDR record 1: field Lines: more than 32767 lines");
  }
}

TEST(ICSeed, SeedLevelErrors) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"files": {"ICNOPE": []}})", "ICNOPE: no such file in a data set"},
      {R"({"files": {"ICTCD": []}})", "ICTCD: no such file in a data set"},
      {R"({"files": {"SYSINFO": {"SysGLAccount": "x"}}})",
       "SYSINFO: field SysGLAccount: not a ledger account \"A-B-C\""},
      {R"({"files": {"SYSINFO": {"SysGLAccount": "6100"}}})",
       "SYSINFO: field SysGLAccount: not a ledger account \"A-B-C\""},
      {R"({"files": {"SYSINFO": {"Other": 1}}})", "SYSINFO: field Other: unknown field"},
      {R"({"nofiles": 1})", "the seed is not an object with an object \"files\""},
      {R"({"files": [], "other": 1})", "the seed is not an object with an object \"files\""},
      {R"({"files": {"ICLOC": [], "icloc": []}})", "icloc: the file ICLOC is given twice"},
  };
  // "ICLOC" and "icloc" are different JSON keys, so both survive parsing and it is BuildSeed that
  // has to match them without regard to case. Its message gives the seed's spelling first, then
  // the schema's.
  for (const Case& c : cases) {
    SeedData data;
    std::string error;
    EXPECT_FALSE(BuildSeed(Json::parse(c.json), data, error)) << c.json;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ICSeed, ASeedReadAsAStreamGivesEachFileAsBuildSeedBuildsIt) {
  SeedData built;
  std::string error;
  ASSERT_TRUE(BuildSeed(ExampleSeed(), built, error)) << error;
  SeedData streamed;
  SeedSink sink;
  sink.file = [&](const FileRecords& fr, std::string&) {
    // Keeps a copy, because ReadSeed holds one file's records at a time and fr is just a reference
    // to them.
    streamed.files.push_back(fr);
    return true;
  };
  sink.settings = [&](const std::string& account, std::string&) {
    streamed.glAccount = account;
    return true;
  };
  ASSERT_TRUE(ReadSeed(ExampleSeedPath(), sink, error)) << error;
  EXPECT_EQ(streamed.glAccount, built.glAccount);
  ASSERT_EQ(streamed.files.size(), built.files.size());
  for (size_t i = 0; i < built.files.size(); ++i) {
    const FileRecords &a = streamed.files[i], &b = built.files[i];
    // Compares pointers: both ways of building must refer to the same schema object, not to equal
    // ones.
    EXPECT_EQ(a.schema, b.schema) << i;
    EXPECT_EQ(a.records, b.records) << b.schema->name;
    EXPECT_EQ(a.lines, b.lines) << b.schema->name;
    EXPECT_EQ(a.given, b.given) << b.schema->name;
  }

  // Each file is handed on as soon as its list ends, before the rest of the seed is read.
  std::string path = std::string(ICS_BINARY_DIR) + "/test-icseed-stream.json";
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // ReadSeed opens the path.
  std::ofstream(path) << R"({"files": {"ICLOC": [{"LocationNo": 1}, {"LocationNo": 2}],
                                       "ICNOPE": []}})";
  std::vector<std::string> got;
  sink.file = [&](const FileRecords& fr, std::string&) {
    got.push_back(std::string(fr.schema->name) + " " + std::to_string(fr.records.size()));
    return true;
  };
  EXPECT_FALSE(ReadSeed(path, sink, error));
  EXPECT_EQ(error, "ICNOPE: no such file in a data set");
  // ICLOC was handed over with both records although the seed is then refused at ICNOPE, so a sink
  // must expect files from a seed that fails later.
  EXPECT_EQ(got, std::vector<std::string>{"ICLOC 2"});
  std::remove(path.c_str());
}

TEST(ICSeed, CalendarPeriodsByStartAndEnd) {
  Json cal = Json::parse(R"({"LastClosedPeriod": 12, "Years": [
      {"PeriodCount": 1, "FiscalYearNo": 1987, "Periods": [
        {"Start": "1986-12-15", "End": "1987-01-14", "PeriodNo": 7, "PeriodInYear": 1,
         "PeriodState": 1}]}]})");
  // CalendarFromJson gets a bare pointer and no size, so the buffer has to hold the whole calendar
  // record.
  uint8_t rec[482];
  std::string error;
  ASSERT_TRUE(CalendarFromJson(cal, rec, error)) << error;
  // Year 0, period 1 at offset 2 + 4: start December (11) 15, end January (0) 14 of 87.
  EXPECT_EQ(rec[6], 11);
  // Months are stored from 0 and days as they are. The year byte belongs to the end date, so the
  // start's 1986 has to come from December being later in the year than January.
  EXPECT_EQ(rec[7], 15);
  EXPECT_EQ(rec[8], 0);
  EXPECT_EQ(rec[9], 14);
  EXPECT_EQ(rec[10], 87);
  Json back = CalendarToJson(rec);
  // ordered_json compares members in order too, so the input above lists them in the order
  // CalendarToJson writes.
  EXPECT_EQ(back["Years"][0], cal["Years"][0]);
  // One year was given, but the JSON form lists all three the record has room for.
  EXPECT_EQ(back["Years"].size(), 3u);

  // In turn: a period longer than a year, an end before its start, a PeriodCount of 2 with one
  // period, a missing End, a fourth year where three fit, and an unknown member.
  const char* bad[] = {
      R"({"Years": [{"Periods": [{"Start": "1986-01-01", "End": "1987-06-30"}]}]})",
      R"({"Years": [{"Periods": [{"Start": "1987-02-01", "End": "1987-01-31"}]}]})",
      R"({"Years": [{"PeriodCount": 2, "Periods": [{"Start": "1987-01-01", "End": "1987-01-31"}]}]})",
      R"({"Years": [{"Periods": [{"Start": "1987-01-01"}]}]})",
      R"({"Years": [{}, {}, {}, {}]})",
      R"({"LastClosed": 1})",
  };
  for (const char* b : bad) EXPECT_FALSE(CalendarFromJson(Json::parse(b), rec, error)) << b;
}

}  // namespace
