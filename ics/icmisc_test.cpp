// Start-up: InitIC's checks with their messages, the stamp, the inventory status record's
// read and write, and the date range.
#include "ics/icmisc.h"

#include <gtest/gtest.h>

#include "frame/frame.h"
#include "gls/glstatus.h"
#include "gls/gltestcal.h"
#include "host/dates.h"
#include "host/hostcontext.h"
#include "host/testing/term_testing.h"
#include "ics/icstatus.h"
#include "ics/ictesting.h"
#include "ics/ictrans.h"

using namespace host;

namespace {

// Drives the start-up check against small data sets and a scripted terminal, then tests the date
// range, drawer lookup and message helpers without any data set. In the start-up tests Make writes
// the ledger and inventory records, Run calls InitIC and turns its outcome into a short text, and
// Stored reads the status record back from the file. InitIC works through shared records such as
// ICStatusRec, so a test compares those with the file where both matter. The system date here is
// five days after the default processing date, so a stamp taken from the wrong date would be
// noticed.
const int32_t kToday = DateEncode(5, 20, 2026);

// A ready ledger whose current period is May 2026 (2026 open, 2027 not yet in use) and an
// inventory status at setupLevel with its processing date in May 2026.
class Startup : public ::testing::Test {
 protected:
  std::unique_ptr<ICTestDataSet> data;

  void Make(uint8_t setupLevel, bool withStatusRecord = true, bool ledgerReady = true,
            int32_t processingDate = DateEncode(5, 15, 2026)) {
    // The assignment below would build the new set before destroying the old one, so the old one
    // must go first.
    data.reset();  // one data set is open at a time
    data = std::make_unique<ICTestDataSet>(
        std::initializer_list<std::string_view>{"ICSTATUS", "GLSTATUS", "GLFINCAL"},
        std::initializer_list<FileDef>{}, kToday);
    GLStatus gl;
    ClearRecord(gl);
    gl.GLReady = ledgerReady ? 1 : 0;
    data->PutRecord0("GLSTATUS", gl);
    data->PutRecord0("GLFINCAL", MonthlyCalendar(2025, 4));
    // The calendar is global and survives from test to test; clearing it means a loaded calendar
    // can only have come from the start-up under test.
    ClearRecord(GLFiscalCalendar);
    if (withStatusRecord) {
      ICStatus ic;
      ClearRecord(ic);
      ic.SetupLevel = setupLevel;
      ic.ProcessingDate = processingDate;
      ic.EarliestDate = DateEncode(1, 1, 2026);
      ic.ChangeCount = 41;
      ic.Carried0[0] = 0xAB;  // carried bytes survive the stamp
      data->PutRecord0("ICSTATUS", ic);
    }
  }

  // Runs InitIC(level); returns the message number shown with its where-text ("3 Init IC"),
  // or "" when InitIC returned.
  std::string Run(uint8_t level) {
    // The script captures the screen while a message is up and then presses Enter to dismiss it.
    ScriptRun run("snap Enter");
    try {
      InitIC(level);
      // InitIC must leave no transaction open on any returning path: level 5 leaves before one
      // begins, the others commit or abort.
      EXPECT_FALSE(InTransaction);
      return "";
    } catch (const HostReturn& r) {
      // The fatal stop reaches the test as a HostReturn exception, which is how a run that ends
      // the program can be examined here.
      EXPECT_EQ(r.Reason, HostReturnReason::Normal);
    }
    std::string out = run.Output();
    for (const char* tag : {"InitIC- read GL", "InitIC- read status", "Init IC"}) {
      for (int n : {1, 2, 3, 9, 10, 165}) {
        std::string full = std::to_string(n) + " " + tag;
        // The blanks in front pin the whole number, so 3 is not found in the tail of a number such
        // as 13.
        if (out.find("   " + full + " ") != std::string::npos) return full;
      }
    }
    // A stop without a known message gives a text no test expects, so it cannot pass for the empty
    // result of a normal return.
    return "?";
  }

  // Goes to the file and not to ICStatusRec, which shows that a stamp was really written. A data
  // set holding ICSTATUS must be open.
  ICStatus Stored() {
    ICStatus ic;
    ClearRecord(ic);
    EXPECT_EQ(data->GetRecord0("ICSTATUS", ic), kStatusOk);
    return ic;
  }
};

TEST_F(Startup, SetupLevelsAgainstTheLevelAsked) {
  // A setup level below the level asked stops the run only for 0, 1 and 3, so setup 2 asked for 4
  // passes. When the setup level is equal or higher, as with 9 asked for 4 or 0 asked for 0, no
  // level message applies.
  struct Case {
    uint8_t setup;
    uint8_t level;
    const char* outcome;
  } cases[] = {
      {0, 4, "3 Init IC"},  {1, 4, "9 Init IC"}, {2, 4, ""}, {3, 4, "10 Init IC"},
      {4, 4, ""},           {9, 4, ""},          {1, 2, "9 Init IC"}, {1, 1, ""},
      {0, 0, ""},           {3, 3, ""},
  };
  for (const Case& c : cases) {
    // A passing run stamps the file, so each case starts from a new data set.
    Make(c.setup);
    EXPECT_EQ(Run(c.level), c.outcome) << int(c.setup) << " asked " << int(c.level);
  }
}

TEST_F(Startup, PassingStampsTheSystemDateAndRaisesTheChangeCount) {
  Make(4);
  ASSERT_EQ(Run(4), "");
  ICStatus ic = Stored();
  EXPECT_EQ(ic.LastInitDate, kToday);
  EXPECT_EQ(ic.ChangeCount, 42);
  EXPECT_EQ(ic.Carried0[0], 0xAB);
  // The write raises the count in ICStatusRec as well, from 41 to 42, so memory and file agree
  // byte for byte.
  EXPECT_EQ(std::memcmp(&ic, &ICStatusRec, sizeof ic), 0);
  EXPECT_EQ(SysInfoRec.SystemDate, kToday);
  EXPECT_TRUE(GLStatusRec.GLReady);
  EXPECT_TRUE(FiscalCalendarLoaded());
  Decimal10 zero{};
  EXPECT_EQ(std::memcmp(&ZeroAmount, &zero, sizeof zero), 0);
}

TEST_F(Startup, LevelFiveChecksWithoutStamping) {
  Make(4);
  ASSERT_EQ(Run(5), "");
  // 0 is what ClearRecord left in the field: level 5 returns before the stamp.
  EXPECT_EQ(Stored().LastInitDate, 0);
  EXPECT_EQ(Stored().ChangeCount, 41);
}

TEST_F(Startup, MissingStatusRecordOrFileIsMessageThree) {
  Make(4, false);  // the file is empty: the record is missing
  EXPECT_EQ(Run(4), "3 Init IC");
  data.reset();
  data = std::make_unique<ICTestDataSet>(
      std::initializer_list<std::string_view>{"GLSTATUS", "GLFINCAL"},
      std::initializer_list<FileDef>{}, kToday);
  GLStatus gl;
  ClearRecord(gl);
  gl.GLReady = 1;
  data->PutRecord0("GLSTATUS", gl);
  data->PutRecord0("GLFINCAL", MonthlyCalendar(2025, 4));
  EXPECT_EQ(Run(4), "3 Init IC");  // no ICSTATUS file at all: the read finds no open file
}

TEST_F(Startup, LedgerNotReadyOrUnreadable) {
  Make(4, true, false);
  EXPECT_EQ(Run(4), "2 Init IC");
  data.reset();
  // Without GLSTATUS the ledger read itself fails, so message 1 comes before the ready flag is
  // looked at.
  data = std::make_unique<ICTestDataSet>(std::initializer_list<std::string_view>{"ICSTATUS"},
                                         std::initializer_list<FileDef>{}, kToday);
  EXPECT_EQ(Run(4), "1 InitIC- read GL");
}

TEST_F(Startup, ProcessingDateOutsideTheOpenPeriodsStopsLevelsFourAndFive) {
  Make(4, true, true, DateEncode(3, 15, 2027));  // 2027 is not yet in use
  EXPECT_EQ(Run(4), "165 Init IC");
  Make(4, true, true, DateEncode(3, 15, 2027));
  EXPECT_EQ(Run(5), "165 Init IC");
  Make(4, true, true, DateEncode(3, 15, 2027));
  // The same date passes at level 3 because the open-period check runs for levels 4 and 5 alone.
  EXPECT_EQ(Run(3), "");
}

TEST_F(Startup, WriteRaisesTheCallersChangeCountToMatchTheStoredRecord) {
  Make(4);
  Status st = 99;
  ICStatus ic;
  ReadICStatus(st, ic);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(ic.ChangeCount, 41);
  ic.LastReceiptNo = 17;
  // The caller's copy must follow the stored count, or it would look like a record changed by
  // someone else.
  WriteICStatus(st, ic);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_EQ(ic.ChangeCount, 42);
  ICStatus stored = Stored();
  EXPECT_EQ(std::memcmp(&ic, &stored, sizeof ic), 0);
}

TEST(CheckDateRange, AcceptsBothBoundsAndShowsMessage95Outside) {
  ClearRecord(ICStatusRec);
  ICStatusRec.EarliestDate = DateEncode(1, 1, 2026);
  ICStatusRec.ProcessingDate = DateEncode(5, 15, 2026);
  struct Case {
    int32_t date;
    bool ok;
  } cases[] = {{DateEncode(1, 1, 2026), true},   {DateEncode(5, 15, 2026), true},
               {DateEncode(3, 1, 2026), true},   {DateEncode(12, 31, 2025), false},
               {DateEncode(5, 16, 2026), false}, {0, false}};
  for (const Case& c : cases) {
    ScriptRun run("snap Enter");
    EXPECT_EQ(CheckDateRange(c.date), c.ok) << c.date;
    // The message must appear exactly when the result is false, so an accepted date has to leave
    // the screen without it.
    EXPECT_EQ(run.Output().find("95 daterange") != std::string::npos, !c.ok) << c.date;
  }
}

TEST(CTDrawerAt, OnlyElementsInsideTheRecord) {
  ICStatus ic;
  ClearRecord(ic);
  EXPECT_EQ(CTDrawerAt(ic, 1), &ic.CTDrawerTable[0]);
  // Drawer numbers start at 1, and the first drawer lies 784 bytes into the record; 0 and one past
  // the count give a null pointer.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(CTDrawerAt(ic, 1)) - reinterpret_cast<uint8_t*>(&ic),
            784);
  EXPECT_NE(CTDrawerAt(ic, kCTDrawerCount), nullptr);
  EXPECT_EQ(CTDrawerAt(ic, 0), nullptr);
  EXPECT_EQ(CTDrawerAt(ic, kCTDrawerCount + 1), nullptr);
}

}  // namespace

namespace {

TEST(ShowNumberMessage, IsMessage83WithTheNumberAndTheText) {
  ScriptRun run("snap Enter");
  ShowNumberMessage("ICMASTER", 3);
  // The number is parameter 1 and the text parameter 2, yet the message shows the text first, so
  // swapped parameters would be visible here.
  EXPECT_NE(run.Output().find("ICMASTER is being changed at workstation 3   83"),
            std::string::npos)
      << run.Output();
}

TEST(ShowStatusLine, ValueTwoOnlyWhenNotZero) {
  ScriptRun run("");
  ShowStatusLine(5, 3, 102, 0);
  ShowStatusLine(5, 4, -7, 41);
  // Screen column 5 is index 4 of the row text. The 14 characters are the 7 of the label, the 3
  // digits and 4 blanks, which prove that no second value follows.
  EXPECT_EQ(Screen().RowText(3).substr(4, 14), "Status 102    ");
  EXPECT_EQ(Screen().RowText(4).substr(4, 19), "Status -7 : 41     ");
  PStr<80> t;
  IntToText(-12, t);
  EXPECT_EQ(t.view(), "-12");
}

}  // namespace
