// Tests of the data-set tool on real data sets: the seed round trip, refused seeds and loads
// that leave nothing behind, and the dump of detail files.
#include "tools/icdata/icdatacli.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "ics/icrcser.h"
#include "host/dataset.h"
#include "host/storage.h"
#include "host/testing/dataset_testing.h"
#include "host/version.h"
#include "ics/icbatch.h"
#include "ics/ictct.h"
#include "tools/icdata/iccsv.h"
#include "tools/icdata/icdata_testing.h"
#include "tools/icdata/icschema.h"

using namespace icdata_testing;

namespace {

namespace fs = std::filesystem;

// Runs the tool's verbs inside the test process and compares the exit status, the messages and the
// data set left behind. The fixture gives a test its own data set name, which init usually fills
// from the example seed; later steps load into it and dump it again. Lines turns dump or export
// output into one JSON value a line, so empty output gives an empty list and a line that is not
// JSON throws. Tests of refused input take a --raw dump before and after, so that a change in a
// single byte shows.
std::vector<Json> Lines(const std::string& text) {
  std::vector<Json> v;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) v.push_back(Json::parse(line));
  return v;
}

// Keeps a test's data set apart from the others by naming it after the test. dir_ is the path,
// while Dir() is the name to hand to the tool, which may point to a server.
class IcdataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(ICS_BINARY_DIR) / "test-icdata" / info->name();
    // Clears what an interrupted run may have left; init refuses a place that already holds a data
    // set.
    fs::remove_all(dir_);
    host::TestDataSetsDrop(dir_.string());
    // Just the parent is made. init needs the directory above to exist, and the tests of refused
    // seeds expect dir_ itself to be absent afterwards.
    fs::create_directories(dir_.parent_path());
  }
  void TearDown() override {
    host::TestDataSetsDrop(dir_.string());
    fs::remove_all(dir_);
  }
  // Puts the file in "inputs" beside dir_, so it neither makes dir_ exist nor goes away with it.
  // The test's name comes before the given one, which keeps tests apart; writing the same name
  // twice in one test replaces the text.
  std::string Write(const std::string& name, const std::string& text) {
    fs::create_directories(dir_.parent_path() / "inputs");
    fs::path p = dir_.parent_path() / "inputs" / (std::string(
        ::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name);
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the path is returned.
    std::ofstream(p) << text;
    return p.string();
  }
  // The data set (on a server in the server pass: host/testing/dataset_testing.h).
  std::string Dir() const { return host::TestDataSetName(dir_.string()); }
  fs::path dir_;
};

TEST_F(IcdataTest, SeedRoundTripFileForFile) {
  ToolRun init = Icdata({"init", Dir(), "--seed", ExampleSeedPath()});
  ASSERT_EQ(init.status, 0) << init.err;
  Json seed = ExampleSeed();
  // The seed itself lists the files to compare, so a file added to the example is covered without
  // a change here.
  for (auto it = seed["files"].begin(); it != seed["files"].end(); ++it) {
    ToolRun dump = Icdata({"dump", Dir(), it.key()});
    ASSERT_EQ(dump.status, 0) << it.key() << ": " << dump.err;
    std::vector<Json> got = Lines(dump.out);
    // An object in the seed is a one-record file, whose dump must be exactly one line.
    if (it.value().is_object()) {
      ASSERT_EQ(got.size(), 1u) << it.key();
      EXPECT_TRUE(Same(it.value(), got[0])) << it.key() << "\n" << got[0].dump();
      continue;
    }
    // Equal counts together with the pairing below also rule out extra dumped records.
    ASSERT_EQ(got.size(), it.value().size()) << it.key();
    // Keyed files come back in key order: each seed record has its own dumped twin.
    std::vector<bool> used(got.size(), false);
    for (const Json& given : it.value()) {
      bool found = false;
      for (size_t i = 0; i < got.size() && !found; ++i) {
        // A dumped record is used up by its match, so two equal seed records need two dumped ones.
        // Same lets the dump have fields the seed does not name.
        if (!used[i] && Same(given, got[i])) used[i] = found = true;
      }
      EXPECT_TRUE(found) << it.key() << "\n" << given.dump() << "\n" << dump.out;
    }
  }
}

TEST_F(IcdataTest, EmptyInitCreatesEveryFileWithItsFirstRecords) {
  ASSERT_EQ(Icdata({"init", Dir()}).status, 0);
  ToolRun st = Icdata({"dump", Dir(), "ICSTATUS"});
  ASSERT_EQ(st.status, 0) << st.err;
  // The status record is there without a seed, with its setup level at 0.
  EXPECT_EQ(Lines(st.out).at(0)["SetupLevel"], 0);
  ToolRun po = Icdata({"dump", Dir(), "ICPOHDR"});
  EXPECT_EQ(po.status, 0) << po.err;
  // A file without records is dumped as nothing at all, with status 0.
  EXPECT_EQ(po.out, "");
  // The lower-case name must reach the same file as ICPODTL would.
  ToolRun dtl = Icdata({"dump", Dir(), "icpodtl"});
  EXPECT_EQ(dtl.status, 0) << dtl.err;
  EXPECT_EQ(dtl.out, "");  // only the control record
  EXPECT_EQ(Icdata({"init", Dir()}).status, 2);  // a data set is there already
}

TEST_F(IcdataTest, BadSeedIsRefusedAndLeavesNoDataSet) {
  // The message is the part of the error that does not depend on where the test runs. Records and
  // keys are counted from 1: in the case with LocationNo 2 and 1 the first key differs, and the
  // clash is on LocationID "A", so the message names key 2.
  struct Case {
    const char* seed;
    const char* message;
  } cases[] = {
      {R"({"files": {"ICLOC": [{"LocationNo": 1, "Colour": 1}]}})",
       "ICLOC record 1: field Colour: unknown field"},
      {R"({"files": {"ICLOC": [{"LocationNo": "one"}]}})",
       "ICLOC record 1: field LocationNo: not a whole number"},
      {R"({"files": {"ICMASTER": [{"ItemID": "THIS-ID-IS-FAR-TOO-LONG"}]}})",
       "ICMASTER record 1: field ItemID: text longer than 21 characters"},
      {R"({"files": {"ICPOHDR": [{"PONumber": "1", "PODate": "2026-13-01"}]}})",
       "ICPOHDR record 1: field PODate:"},
      {R"({"files": {"ICLOC": [{"LocationNo": 1}, {"LocationNo": 1}]}})",
       "ICLOC record 2: key 1 repeats record 1"},
      {R"({"files": {"ICLOC": [{"LocationNo": 1}], "ICLOC": [{"LocationNo": 2}]}})",
       "seed.json: \"ICLOC\" is given twice in files"},
      {R"({"files": {"ICLOC": [{"LocationNo": 1}], "icloc": [{"LocationNo": 2}]}})",
       "icloc: the file ICLOC is given twice"},
      {R"({"files": {"ICLOC": [{"LocationNo": 2, "LocationID": "A"},
                               {"LocationNo": 1, "LocationID": "A"}]}})",
       "ICLOC record 2: key 2 repeats record 1"},
      // Errors after a file has been written take it back with the rest.
      {R"({"files": {"ICLOC": [{"LocationNo": 1}], "ICMASTER": [{"ItemID": 5}]}})",
       "ICMASTER record 1: field ItemID:"},
      {R"({"files": {"ICLOC": [{"LocationNo": 1}]})", "seed.json: not JSON"},
  };
  // The cases share one data set name, so a refused init that left something behind would also
  // upset the case after it.
  for (const Case& c : cases) {
    ToolRun r = Icdata({"init", Dir(), "--seed", Write("seed.json", c.seed)});
    EXPECT_EQ(r.status, 2) << c.seed;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_)) << c.seed;
  }
}

TEST_F(IcdataTest, BadSeedInsideAnEmptyDirectoryLeavesOnlyWhatWasThere) {
  if (host::TestOnServer()) GTEST_SKIP() << "about a data set directory";
  fs::create_directories(dir_);
  // The seed lies inside the directory that init is to fill, so taking back the failed init must
  // spare this file.
  std::string seed = (dir_ / "seed.json").string();
  std::ofstream(seed) << R"({"files": {"ICLOC": [{"LocationNo": 1}, {"LocationNo": 1}]}})";
  EXPECT_EQ(Icdata({"init", Dir(), "--seed", seed}).status, 2);
  std::vector<std::string> left;
  for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"seed.json"});
  // A good seed in the same place must now work, which it would not if remains of the refused run
  // counted as a data set.
  ToolRun r = Icdata({"init", Dir(), "--seed", ExampleSeedPath()});
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(IcdataTest, LoadAddsRecordsAndARefusedLoadChangesNothing) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  // The input gives the order's lines nested and without record numbers; the load has to place
  // them in ICPODTL and link them.
  std::string ok = Write("ok.json", R"([{"PONumber": "4003", "Lines": [{"POItemID": "X"},
                                                                      {"POItemID": "Y"}]}])");
  ToolRun r = Icdata({"load", Dir(), "ICPOHDR", ok});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> po = Lines(Icdata({"dump", Dir(), "ICPOHDR"}).out);
  // Two orders from the seed and the new one, which sorts last by its number.
  ASSERT_EQ(po.size(), 3u);
  EXPECT_EQ(po[2]["PONumber"], "4003");
  EXPECT_EQ(po[2]["Lines"].size(), 2u);
  EXPECT_EQ(po[2]["Lines"][1]["POItemID"], "Y");
  std::vector<Json> dtl = Lines(Icdata({"dump", Dir(), "ICPODTL"}).out);
  ASSERT_EQ(dtl.size(), 6u);  // 4 from the seed, then the new two chained behind them
  // Record numbers go on from the seed's four: the new lines are 5 and 6, 5 pointing forward to 6
  // and 6 back to 5.
  EXPECT_EQ(dtl[4]["_recno"], 5);
  EXPECT_EQ(dtl[4]["NextDetail"], 6);
  EXPECT_EQ(dtl[5]["PrevDetail"], 5);

  std::string before = Icdata({"dump", Dir(), "ICPOHDR", "--raw"}).out;
  // 4005 is new and 4001 is on file. The first record could be stored by itself, so the comparison
  // at the end shows that a load is taken whole or not at all.
  std::string dup = Write("dup.json", R"([{"PONumber": "4005"}, {"PONumber": "4001"}])");
  r = Icdata({"load", Dir(), "ICPOHDR", dup});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ICPOHDR record 2: key 1 is already on file"), std::string::npos) << r.err;
  // Here the second record fails in conversion, before the data set is opened, whereas the
  // duplicate key above is found against the stored records.
  std::string bad = Write("bad.json", R"([{"PONumber": "4006"}, {"PODate": 5}])");
  r = Icdata({"load", Dir(), "ICPOHDR", bad});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ICPOHDR record 2: field PODate"), std::string::npos) << r.err;
  EXPECT_EQ(Icdata({"dump", Dir(), "ICPOHDR", "--raw"}).out, before);
}

TEST_F(IcdataTest, InputThatCannotBeReadOrNestsWithoutEndIsRefusedAndWritesNothing) {
  // A directory with a .csv name: load takes it for CSV by its ending, and init tries it as a
  // seed.
  fs::path folder = dir_.parent_path() / "inputs" / "folder.csv";
  fs::create_directories(folder);
  // 200000 open brackets and as many closing ones form valid JSON, but a parser that calls itself
  // once a level could exhaust the stack. The expected refusal is at 64 levels.
  const std::string nested = std::string(200000, '[') + std::string(200000, ']');
  std::string deep = Write("deep.json", nested);
  std::string deepSeed = Write("deep-seed.json", R"({"files": {"ICLOC": )" + nested + "}}");
  for (const std::string& seed : {folder.string(), deepSeed}) {
    ToolRun r = Icdata({"init", Dir(), "--seed", seed});
    EXPECT_EQ(r.status, 2) << seed;
    EXPECT_NE(r.err.find(seed + ": "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir_)) << seed;
  }
  // The loads need a data set. That this init succeeds also shows that the two refused ones left
  // none in its place.
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  std::string before = Icdata({"dump", Dir(), "ICLOC", "--raw"}).out;
  struct Case {
    std::string file;
    const char* message;
  } cases[] = {
      {folder.string(), ": is a directory"},
      {(dir_.parent_path() / "inputs" / "folder.json").string(), ": cannot be read"},
      {deep, ": nested more than 64 levels deep"},
  };
  // folder.csv goes through the CSV reader and the two .json paths through the JSON one.
  // folder.json was never created, so it stands for a file that is not there.
  for (const Case& c : cases) {
    ToolRun r = Icdata({"load", Dir(), "ICLOC", c.file});
    EXPECT_EQ(r.status, 2) << c.file;
    EXPECT_NE(r.err.find(c.file + c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(Icdata({"dump", Dir(), "ICLOC", "--raw"}).out, before);
}

TEST_F(IcdataTest, BackupAndRestoreGiveTheDataSetBack) {
  if (host::TestOnServer()) GTEST_SKIP() << "about the SQLite file a backup is";
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  fs::path copy = dir_.parent_path() / "inputs" / "BackupAndRestore.copy";
  // Placed under dir_ so that TearDown removes it with the rest.
  fs::path restored = dir_ / "restored";
  // Write has not run yet in this test, so the inputs directory may not exist.
  fs::create_directories(copy.parent_path());
  // backup refuses to write over a file, so a copy from an earlier run would fail the test.
  fs::remove(copy);
  ToolRun r = Icdata({"backup", Dir(), copy.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  r = Icdata({"restore", copy.string(), restored.string()});
  ASSERT_EQ(r.status, 0) << r.err << r.out;
  const Json seed = ExampleSeed();
  for (auto it = seed["files"].begin(); it != seed["files"].end(); ++it) {
    // Raw dumps compare the record bytes, not just the values shown, for the files the seed names.
    EXPECT_EQ(Icdata({"dump", restored.string(), it.key(), "--raw"}).out,
              Icdata({"dump", Dir(), it.key(), "--raw"}).out)
        << it.key();
  }

  fs::path empty = dir_ / "empty";
  fs::create_directories(empty);
  std::string notACopy = Write("not-a-copy", "{}");
  // The copy exists by now, Dir() holds the first data set, and the inputs directory holds at
  // least the copy, so the first three cases need no preparation of their own.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"backup", Dir(), copy.string()}, copy.string() + ": already exists"},
      {{"restore", copy.string(), Dir()}, "already holds a data set"},
      {{"restore", copy.string(), copy.parent_path().string()}, "is not empty"},
      {{"restore", notACopy, empty.string()}, notACopy + ": not a copy of a data set"},
      {{"restore", (dir_ / "no-such-copy").string(), empty.string()}, "cannot be read"},
  };
  for (const Case& c : cases) {
    r = Icdata(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // The last two cases were pointed at this directory, and neither may leave anything in it.
  EXPECT_TRUE(fs::is_empty(empty));
  // The copy lies outside dir_, where TearDown does not reach.
  fs::remove(copy);
}

TEST_F(IcdataTest, LoadOfAOneRecordFileSetsTheFieldsGivenAndKeepsTheRest) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  // The cases build on one another, as each load changes the data set the next one finds. In the
  // CSV case the SetupLevel cell is empty and shown does not list the field, so its old value must
  // stay: an empty cell is not a zero.
  struct Case {
    const char* file;
    const char* input;  // ".csv" or ".json"
    const char* text;
    const char* shown;  // the dumped values of the fields given
  } cases[] = {
      {"ICSTATUS", ".json", R"({"ProcessingDate": "2026-12-22"})",
       R"({"ProcessingDate": "2026-12-22"})"},
      {"icstatus", ".csv", "ProcessingDate,DefaultLocation,SetupLevel\n2026-12-23,B,\n",
       R"({"ProcessingDate": "2026-12-23", "DefaultLocation": "B"})"},
      {"ICSTATUS", ".json", R"({"CTDrawerTable": ["1", "2", "3"]})",
       R"({"CTDrawerTable": ["1", "2", "3"]})"},
      // A list replaces the whole array.
      {"ICSTATUS", ".json", R"({"CTDrawerTable": ["9"]})", R"({"CTDrawerTable": ["9", "", ""]})"},
      {"GLSTATUS", ".json", R"({"GLReady": 0})", R"({"GLReady": 0})"},
      {"APStatus", ".json", R"({"APDiscountAccount": "5400-0-0"})",
       R"({"APDiscountAccount": "5400-0-0"})"},
      {"GLFINCAL", ".json", R"({"LastClosedPeriod": 3})", R"({"LastClosedPeriod": 3})"},
  };
  for (const Case& c : cases) {
    std::vector<Json> before = Lines(Icdata({"dump", Dir(), c.file}).out);
    ASSERT_EQ(before.size(), 1u) << c.file;
    ToolRun r = Icdata({"load", Dir(), c.file, Write(std::string("in") + c.input, c.text)});
    ASSERT_EQ(r.status, 0) << c.text << ": " << r.err;
    // The record expected is the one dumped before the load with just the shown fields replaced,
    // so a change to another field fails the comparison too.
    Json want = before[0];
    Json shown = Json::parse(c.shown);
    for (auto it = shown.begin(); it != shown.end(); ++it) want[it.key()] = it.value();
    Json after = Lines(Icdata({"dump", Dir(), c.file}).out).at(0);
    EXPECT_TRUE(Same(want, after)) << c.text << "\n" << after.dump();
  }
  ToolRun check = Icdata({"check", Dir()});
  EXPECT_EQ(check.status, 0) << check.out;

  // A refused one-record load changes nothing.
  std::string before = Icdata({"dump", Dir(), "ICSTATUS", "--raw"}).out;
  // The date is good and the level is not. The date must not be stored either.
  ToolRun r = Icdata({"load", Dir(), "ICSTATUS",
                      Write("bad.json", R"({"ProcessingDate": "2026-12-24", "SetupLevel": "x"})")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ICSTATUS: field SetupLevel"), std::string::npos) << r.err;
  EXPECT_EQ(Icdata({"dump", Dir(), "ICSTATUS", "--raw"}).out, before);
}

TEST_F(IcdataTest, LoadOfTicketsAndReceiptsKeepsTheStatusCountersInStep) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  // count is the counter expected after the case, and the cases run in order on one data set.
  // CTHeaderCount is 1 after the batch and the payments, which leave it alone, and 3 after two
  // tickets; the refused third load keeps it at 3. One receipt takes ReceiptsInProcess to 2.
  struct Case {
    const char* file;
    const char* text;
    int status;
    const char* counter;
    int count;
  } cases[] = {
      {"ICBTCHDR", R"([{"BatchDate": "2026-12-19", "BatchLocation": "A"}])", 0, "CTHeaderCount",
       1},
      {"ICCTMP", R"([{"TicketDate": "2026-12-19", "Location": "A", "TicketNo": "A200",
                      "TicketType": "E", "CashAmount": "-30.00"},
                     {"TicketDate": "2026-12-19", "Location": "A", "TicketNo": "A201",
                      "TicketType": "E"}])",
       0, "CTHeaderCount", 1},
      {"ICCTHDR", R"([{"TicketDate": "2026-12-19", "Location": "A", "TicketNo": "A200",
                       "TicketType": "E", "TicketAmount": "30.00",
                       "Lines": [{"LineAmount": "30.00", "GLAccount": "6100-0-0"}]},
                      {"TicketDate": "2026-12-19", "Location": "A", "TicketNo": "A201",
                       "TicketType": "E"}])",
       0, "CTHeaderCount", 3},
      {"ICCTHDR", R"([{"TicketDate": "2026-12-19", "Location": "A", "TicketNo": "A200"}])", 2,
       "CTHeaderCount", 3},  // already on file: refused, the counter as it was
      {"ICRCPTHD", R"([{"ReceiptNo": 2, "ReceiptDate": "2026-12-18", "Location": "A"}])", 0,
       "ReceiptsInProcess", 2},
  };
  for (const Case& c : cases) {
    ToolRun r = Icdata({"load", Dir(), c.file, Write("in.json", c.text)});
    EXPECT_EQ(r.status, c.status) << c.text << ": " << r.err;
    // The counter is read after refused loads as well, so one raised without its ticket would
    // show.
    EXPECT_EQ(Lines(Icdata({"dump", Dir(), "ICSTATUS"}).out).at(0)[c.counter], c.count) << c.text;
  }
  // The loaded tickets, payments and receipt must also agree with each other, as check sees them.
  ToolRun check = Icdata({"check", Dir()});
  EXPECT_EQ(check.status, 0) << check.out;
}

TEST_F(IcdataTest, HostSettingsLoadAndDump) {
  ASSERT_EQ(Icdata({"init", Dir()}).status, 0);
  // Compared as exact text: a data set without a seed has the account 0-0-0, and the dump is one
  // compact object and a line end.
  EXPECT_EQ(Icdata({"dump", Dir(), "SYSINFO"}).out, "{\"SysGLAccount\":\"0-0-0\"}\n");
  ToolRun r =
      Icdata({"load", Dir(), "sysinfo", Write("s.json", R"({"SysGLAccount": "6100-00-0"})")});
  ASSERT_EQ(r.status, 0) << r.err;
  // The account went in as 6100-00-0 and comes back as 6100-0-0, so its parts are kept as numbers
  // and not as the text given.
  EXPECT_EQ(Icdata({"dump", Dir(), "SYSINFO"}).out, "{\"SysGLAccount\":\"6100-0-0\"}\n");
  r = Icdata({"load", Dir(), "SYSINFO", Write("t.json", R"({"SysGLAccount": "x"})")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("SYSINFO: field SysGLAccount"), std::string::npos) << r.err;
}

TEST_F(IcdataTest, LoadFromCsvAndItsErrorsNameTheRecord) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  // The quoted name contains a comma, which must not split the field, and the lines end in CR LF.
  std::string csv = Write("cust.csv",
                          "CustomerNo,CustName,CustBalance\r\n2001,\"JONES, ANN\",12.50\r\n"
                          "2002,KIM,0\r\n");
  ToolRun r = Icdata({"load", Dir(), "ARCUST", csv});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> got = Lines(Icdata({"dump", Dir(), "ARCUST"}).out);
  // Three customers from the seed and the two loaded, which come after them in key order, so 2001
  // is at index 3.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[3]["CustName"], "JONES, ANN");
  EXPECT_EQ(got[3]["CustBalance"], "12.50");
  // Record 2 in the message is the second data row, as the header is not counted. Customer 2003 is
  // valid but must not be stored, hence still five records at the end.
  std::string bad = Write("bad.csv", "CustomerNo,CustCycle\n2003,1\n2004,x\n");
  r = Icdata({"load", Dir(), "ARCUST", bad});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("ARCUST record 2: field CustCycle: not a whole number"), std::string::npos)
      << r.err;
  EXPECT_EQ(Lines(Icdata({"dump", Dir(), "ARCUST"}).out).size(), 5u);
}

TEST_F(IcdataTest, ExportTicketsAndReceiptsOfADateRange) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  ToolRun r = Icdata({"export", Dir(), "tickets"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> t = Lines(r.out);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0]["TicketNo"], "A100");
  EXPECT_EQ(t[0]["Lines"][0]["ItemID"], "HAMMER-16");
  EXPECT_EQ(t[0]["Payment"]["CashAmount"], "107.00");

  // The one ticket is dated 2026-12-18. A range from and to that day finds it, so both ends are
  // included; starting a day later or ending a day earlier finds none.
  struct Range {
    const char* from;
    const char* to;
    size_t tickets;
  } ranges[] = {{"2026-12-18", "2026-12-18", 1}, {"2026-12-19", "", 0}, {"", "2026-12-17", 0}};
  for (const Range& g : ranges) {
    std::vector<std::string> args = {"export", Dir(), "tickets"};
    // An empty bound is left out of the arguments, which tests the default and not an empty option
    // value.
    if (*g.from) args.insert(args.end(), {"--from", g.from});
    if (*g.to) args.insert(args.end(), {"--to", g.to});
    r = Icdata(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out).size(), g.tickets) << g.from << " " << g.to;
  }

  r = Icdata({"export", Dir(), "receipts", "--format", "csv"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::string>> rows;
  std::string error;
  ASSERT_TRUE(CsvParse(r.out, rows, error)) << error;
  ASSERT_EQ(rows.size(), 2u);  // the header row and the receipt's one detail
  // Finds the value by its header name, so the order of the columns may change. An unknown name
  // gives "?", which fails the comparison with a readable value.
  auto column = [&](const char* name) {
    for (size_t i = 0; i < rows[0].size(); ++i)
      if (rows[0][i] == name) return rows[1][i];
    return std::string("?");
  };
  EXPECT_EQ(column("ReceiptNo"), "1");
  EXPECT_EQ(column("Detail"), "1");
  EXPECT_EQ(column("ItemID"), "HAMMER-16");
  EXPECT_EQ(column("UnitCost"), "20.40");  // 102.00 for 5
  // The parser refuses the word "orders" itself, while the date in the next line passes the parser
  // and is refused by the conversion.
  EXPECT_EQ(Icdata({"export", Dir(), "orders"}).status, 2);
  EXPECT_EQ(Icdata({"export", Dir(), "tickets", "--from", "12/01/26"}).status, 2);
}

TEST_F(IcdataTest, DumpOfAWorkstationsOwnFiles) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  // The records are written straight through the host calls, so this process holds the data set
  // open until DataSetClose below. The tool opens it for itself and runs only after that.
  ASSERT_EQ(host::DataSetOpen(Dir()), host::kStatusOk);
  // Workstation 2's lines: 1 and 2 an expense ticket's chain, 3 on the free list.
  host::Status st;
  host::RecCreate(st, "ICTCD02", sizeof(CTLine));
  ASSERT_EQ(st, host::kStatusOk);
  host::Handle d, h;
  host::RecOpen(st, "ICTCD02", d);
  CTLine line;
  host::ClearRecord(line);
  // The first record added is the control record, number 0, laid over the bytes of a line. Head
  // and tail of the free list are both 3, a list of one, and the count of 4 takes in the control
  // record and three lines.
  DetailControl control{};
  control.FreeHead = 3;
  control.FreeTail = 3;
  control.RecordCount = 4;
  std::memcpy(&line, &control, sizeof control);
  int32_t n;
  host::RecAdd(st, d, &line, n);
  for (int i = 1; i <= 3; ++i) {
    host::ClearRecord(line);
    line.Detail.NextDetail = i == 1 ? 2 : 0;
    line.Detail.PrevDetail = i == 2 ? 1 : 0;
    line.Detail.InUse = 1;
    line.Detail.Expense.LineAmount = host::DecimalOf(i);
    line.Detail.Expense.GLAccount.Part[0] = 6100;
    host::RecAdd(st, d, &line, n);
  }
  host::RecClose(st, d);
  CTTempHeader t;
  host::ClearRecord(t);
  SetCTTempHeaderKey(t, 9000, host::PStr<1>::of("A"), 2, host::PStr<8>::of("A7"));
  t.Ticket.TicketType = "E";
  t.Ticket.FirstDetail = 1;
  t.Ticket.LastDetail = 2;
  t.Ticket.DetailCount = 2;
  host::KeyedOpen(st, "ICTCTHDR", 1, host::kOpenNormal, h);
  host::KeyedAdd(st, h, &t);
  ASSERT_EQ(st, host::kStatusOk);
  host::KeyedClose(st, h);
  host::RecCreate(st, "ICSER02", sizeof(SerialBlock));
  host::RecOpen(st, "ICSER02", d);
  SerialBlock b;
  host::ClearRecord(b);
  // Index 1 is the second place in the block. The dump must show the number at that place too,
  // with the empty first one kept.
  b.Serial[1].SerialNo = "SN-2";
  host::RecAdd(st, d, &b, n);
  host::RecClose(st, d);
  host::DataSetClose();

  ToolRun r = Icdata({"dump", Dir(), "ictcd02"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<Json> got = Lines(r.out);
  // The control record is left out, so the dump starts at _recno 1, and the free line is shown but
  // marked.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]["_recno"], 1);
  EXPECT_EQ(got[0]["GLAccount"], "6100-0-0");
  EXPECT_EQ(got[1]["LineAmount"], "2.00");
  EXPECT_EQ(got[2]["_free"], 1);
  r = Icdata({"dump", Dir(), "ICSER02"});
  ASSERT_EQ(r.status, 0) << r.err;
  got = Lines(r.out);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]["Serial"][1], "SN-2");
  EXPECT_EQ(Icdata({"dump", Dir(), "ICTRD02"}).status, 2);  // no such file
  r = Icdata({"check", Dir()});
  // Left-over temporary files count as problems found, so the status is 1 and the lines are on
  // out, not err.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("ICTCD02: temporary file of workstation 2"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("ICTCTHDR: temporary tickets of workstation 2"), std::string::npos) << r.out;
}

TEST_F(IcdataTest, RefusedCommandsSayWhy) {
  ASSERT_EQ(Icdata({"init", Dir(), "--seed", ExampleSeedPath()}).status, 0);
  std::string file = Write("plain", "x");
  // The paths about directories use dir_ and not Dir(), because the messages are about the file
  // system. The two CSV cases are the two forms of a first line without field names: no line at
  // all and an empty one.
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"init", dir_.string() + "/no/such"},
       "the directory it is in (" + dir_.string() + "/no) does not exist"},
      {{"init", file}, "is not a directory"},
      {{"init", file + "/x"}, file + " is not a directory"},
      {{"init", ""}, "no directory given"},
      {{"bogus", Dir()}, "no verb \"bogus\""},
      {{"load", Dir(), "ARCUST", Write("empty.csv", "")}, "empty.csv: no header row"},
      {{"load", Dir(), "ARCUST", Write("blank.csv", "\n\n")}, "blank.csv: no header row"},
      {{"export", Dir(), "tickets", "--from", "2026-12-20", "--to", "2026-12-10"},
       "--from 2026-12-20 comes after --to 2026-12-10"},
  };
  for (const Case& c : cases) {
    ToolRun r = Icdata(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // After the refusals the data set made at the start still opens and has no problems.
  EXPECT_EQ(Icdata({"check", Dir()}).status, 0);
}

TEST_F(IcdataTest, HelpForTheToolAndEachVerbAndTheVersion) {
  // Help is asked for, not an error: status 0 and the text on out.
  ToolRun r = Icdata({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("init"), std::string::npos);
  r = Icdata({"dump", "--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("--raw"), std::string::npos);
  r = Icdata({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string("icdata ") + host::ProgramVersion() + "\n");
  // An unknown verb is turned away before the parser runs, and a run without a verb by the parser.
  // Both must end in 2, not in the parser's own exit code.
  EXPECT_EQ(Icdata({"frobnicate"}).status, 2);
  EXPECT_EQ(Icdata({}).status, 2);
}

}  // namespace
