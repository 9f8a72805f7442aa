// The counter-ticket program end to end: the tavro executable runs headless on data sets
// made by `icdata init --seed` from the example seed, and the files are read back afterwards.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/storage.h"
#include "ics/icctmp.h"
#include "ics/ictct.h"
#include "tavro/tavro1.h"
#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

// ---- The offered ticket number -----------------------------------------------------------

TEST(ProposeTicketNo, FollowsTheLastNumberSaved) {
  struct Case {
    const char* last;
    const char* proposed;
  } cases[] = {
      {"000123", "124"},     {"999999", "1"},       {"100", "101"},
      {"7", "8"},            {"AB0099", "AB0100"},  {"AB9999", "AB0001"},
      {"XY12345", "XY12346"}, {"A1B2345", "A1B2346"}, {"12345A", ""},
      {"AB12C345", ""},      {"ABCD", ""},          {"AB12", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposeTicketNo(c.last), c.proposed) << c.last;
}

// ---- Batch screen ------------------------------------------------------------------------

TEST_F(TavroRun, EscapeOnTheEmptyBatchScreenEndsWithoutAQuestion) {
  Create();
  EXPECT_EQ(Run("Esc\n"), 0);
  EXPECT_EQ(screens_, "");  // nothing was asked: no snap, not even the last one
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, DatesOutsideTheProcessingMonthOrLaterAreRefused) {
  Create();
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"12/22/26", "85 TAVROb"},  // the processing month, later than the processing date
      {"01/05/27", "85 TAVROb"},
      {"11/30/26", "86 TAVROb"},
      {"12/21/25", "86 TAVROb"},
  };
  for (const Case& c : cases) {
    std::string keys = std::string("\"") + c.typed + "\" Enter snap Enter snap Esc\n";
    EXPECT_EQ(Run(keys), 0) << c.typed;
    EXPECT_TRUE(Shows(c.message)) << c.typed << "\n" << screens_;
    // The refused date gives way to the previous one, the processing date.
    size_t second = screens_.find("--- snap 2");
    ASSERT_NE(second, std::string::npos);
    EXPECT_NE(screens_.find("Date 12/21/26", second), std::string::npos) << c.typed;
  }
  EXPECT_EQ(Run("\"12/01/26\" Enter snap Esc\n"), 0);  // earlier in the month is fine
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
}

TEST_F(TavroRun, EveryFormOfADateIsTaken) {
  Create();
  // The seeded batch of 12/18/26, opened with its date typed each way.
  for (const char* typed : {"12/18/26", "121826", "12/18/2026"}) {
    EXPECT_EQ(Run(std::string("\"") + typed + "\" Enter \"A\" Enter \"Y\" Enter snap Esc\n", "E"),
              0)
        << typed;
    EXPECT_FALSE(Shows("TAVROb")) << typed << "\n" << screens_;
    EXPECT_TRUE(Shows("Date 12/18/26")) << typed << "\n" << screens_;
  }
}

TEST_F(TavroRun, LocationsNotOnFileOrUnusableAreRefused) {
  Create();
  EXPECT_EQ(Run("Enter \"Q\" Enter snap Enter Esc\n"), 0);
  EXPECT_TRUE(Shows("22 TAVROb")) << screens_;
  EXPECT_EQ(Run("Enter \"X\" Enter snap Enter Esc\n"), 0);  // LocationDeleted 1
  EXPECT_TRUE(Shows("158 TAVROb")) << screens_;
  EXPECT_EQ(Run("Enter \"W\" Enter snap Esc\n"), 0);
  EXPECT_TRUE(Shows("River Road Warehouse")) << screens_;
  EXPECT_FALSE(Shows("TAVROb"));
  // A location refused after one was taken gives way to it, its name still beside it.
  for (const char* refused : {"Q", "X"}) {
    EXPECT_EQ(Run(std::string("Enter \"A\" Enter \"N\" Enter Enter \"") + refused +
                  "\" Enter Enter snap Esc \"Y\" Enter\n"),
              0);
    EXPECT_TRUE(Shows("* Location ID A  Main Street Store")) << refused << "\n" << screens_;
  }
}

TEST_F(TavroRun, F2ListsTheLocationsAndTheBatchsTickets) {
  Create();
  // On the empty location and on the empty ticket number: Enter picks the first of each
  // list, and the cursor stays on the field with the value picked.
  EXPECT_EQ(Run("\"12/18/26\" Enter F2 snap Enter Enter \"Y\" Enter F2 snap Enter snap Esc\n",
                "E"),
            0);
  EXPECT_TRUE(Shows("ID   Location Trade Name")) << screens_;
  EXPECT_TRUE(Shows(" Date     Location  Ticket No. Ticket Type  In Error")) << screens_;
  EXPECT_TRUE(Shows("Ticket Number A100     * Ticket Type I Invoice")) << screens_;
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  EXPECT_FALSE(Shows("TAVRO1")) << screens_;
}

TEST_F(TavroRun, TheModeDecidesWhichBatchesMayBeOpened) {
  Create();
  // Entering new batches: the seeded batch of 12/18 is on file.
  EXPECT_EQ(Run(std::string(kOpenSeededBatch) + "snap Enter Esc\n"), 0);
  EXPECT_TRUE(Shows("145 TAVROb")) << screens_;
  // Changing batches: there is none of 12/21.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Enter Esc\n", "E"), 0);
  EXPECT_TRUE(Shows("88 TAVROb")) << screens_;
  // Changing the seeded batch is allowed; "*" lists its tickets and Enter opens one.
  EXPECT_EQ(Run(std::string(kOpenSeededBatch) + "\"1*\" Enter snap Enter snap Esc\n", "E"), 0);
  EXPECT_TRUE(Shows(" Date     Location  Ticket No. Ticket Type  In Error")) << screens_;
  EXPECT_TRUE(Shows("12/18/26  A       A100         I")) << screens_;
  EXPECT_TRUE(Shows("Ticket Number A100     * Ticket Type I Invoice")) << screens_;
  EXPECT_FALSE(Shows("TAVROb"));
  EXPECT_EQ(Check(), 0);
}

// The example seed without its batch: nothing in process to change.
void WithoutBatches(json& seed) {
  seed["files"]["ICSTATUS"]["CTInProcess"] = 0;
  seed["files"].erase("ICBTCHDR");
  seed["files"].erase("ICCTHDR");
  seed["files"].erase("ICCTMP");
  seed["files"]["ICSTATUS"]["CTHeaderCount"] = 0;
}

TEST_F(TavroRun, NothingToChangeEndsAnEditRun) {
  WithoutBatches(seed_);
  seed_["files"]["ICSTATUS"]["CTSetupWord"] = 0;
  Create();
  // The set-up notice first, and the run goes on to the end of an edit run.
  EXPECT_EQ(Run("snap Enter snap Enter\n", "E"), 0);
  size_t second = screens_.find("--- snap 2");
  ASSERT_NE(second, std::string::npos) << screens_;
  EXPECT_NE(screens_.substr(0, second).find("24 TAVROb"), std::string::npos) << screens_;
  EXPECT_NE(screens_.find("91 TAVROb", second), std::string::npos) << screens_;
}

TEST_F(TavroRun, AnEditRunWithNothingToChangeStillRemovesWhatTheWorkstationLeftBehind) {
  WithoutBatches(seed_);
  Create();
  // Workstation 3 loses power holding a new batch with a ticket, then starts again to
  // change batches, of which there are none.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket, "", 3), 4);
  EXPECT_EQ(Run("snap Enter\n", "E", 3), 0);
  EXPECT_TRUE(Shows("91 TAVROb")) << screens_;
  EXPECT_EQ(Check(), 0);
}

// ---- Tickets, posting and discarding -----------------------------------------------------

TEST_F(TavroRun, AVoidTicketIsPostedWithItsBatch) {
  Create();
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket + "snap " + kStoreBatch + "Esc\n"), 0);
  // The next ticket was offered the following number.
  EXPECT_TRUE(Shows("Ticket Number A102")) << screens_;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("TicketDate":"2026-12-21","Location":"A","TicketNo":"A101","TicketType":"V")"),
            std::string::npos)
      << headers;
  EXPECT_NE(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-21")"), std::string::npos);
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":2)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTDrawerTable":["101")"), std::string::npos) << status;
  EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty());
  EXPECT_EQ(Check(), 0);

  // Stored again with another ticket: the batch header is rewritten, not counted again.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "\"102\" " + kVoidTicket + kStoreBatch + "Esc\n", "E"),
            0);
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketNo":"A102")"), std::string::npos);
  std::string batches = Dump("ICBTCHDR");
  EXPECT_EQ(std::count(batches.begin(), batches.end(), '\n'), 2) << batches;
  status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":3)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_EQ(Check(), 0);
}

// A number refused on a fresh ticket gives way to the number offered, which Enter then takes.
TEST_F(TavroRun, ARefusedTicketNumberGivesWayToTheNumberOffered) {
  struct Case {
    const char* keys;     // typed over the offered 102, after void 101 was saved
    const char* message;  // shown, then dismissed
  } cases[] = {
      {"\"101\" Enter", "89 TAVRO1"},  // already used in this batch
      {"Backspace Backspace Backspace Enter", "18 TAVRO1"},  // emptied
  };
  for (const Case& c : cases) {
    RemoveData();
    Create();
    std::string keys = std::string(kOpenTodayA) + kVoidTicket + c.keys + " snap Enter snap " +
                       kVoidTicket + kStoreBatch + "Esc\n";
    EXPECT_EQ(Run(keys), 0) << c.keys;
    std::string context = std::string(c.keys) + "\n" + screens_;
    EXPECT_TRUE(Shows(c.message)) << context;
    size_t second = screens_.find("--- snap 2");
    ASSERT_NE(second, std::string::npos) << context;
    EXPECT_NE(screens_.find("Ticket Number A102 ", second), std::string::npos) << context;
    std::string headers = Dump("ICCTHDR");
    EXPECT_NE(headers.find(R"("TicketNo":"A102","TicketType":"V")"), std::string::npos)
        << context << headers;
  }
}

TEST_F(TavroRun, SavingATicketInErrorClearsItOnce) {
  seed_["files"]["ICCTHDR"].push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"},
                                       {"TicketNo", "A101"}, {"TicketType", "V"},
                                       {"InError", 1}, {"Lines", json::array()}});
  seed_["files"]["ICSTATUS"]["CTHeaderCount"] = 2;
  seed_["files"]["ICBTCHDR"][0]["ErrorCount"] = 1;
  Create();
  // Saved twice in one run: the second save finds the flag already cleared.
  std::string keys = std::string(kOpenSeededBatch) + "\"101\" Enter Enter Enter \"Y\" Enter " +
                     "\"101\" Enter Enter Enter \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  std::string batch = Dump("ICBTCHDR");
  EXPECT_NE(batch.find(R"("BatchFlag":0,"ErrorCount":0)"), std::string::npos) << batch;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("TicketNo":"A101","TicketType":"V")"), std::string::npos) << headers;
  EXPECT_EQ(headers.find(R"("InError":1)"), std::string::npos) << headers;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, AnotherNumberAfterAChangeAsksBeforeTheChangeIsLost) {
  Create();
  // A new ticket 101 with a description, then the number 200 typed over it: No keeps 101.
  std::string keys = std::string(kOpenTodayA) + "Enter Enter \"lunch\" Enter Up Up Up \"200\" " +
                     "Enter snap \"N\" Enter snap Esc snap \"Y\" Enter\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("You have made changes to the current Counter Ticket")) << screens_;
  size_t second = screens_.find("--- snap 2");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(screens_.find("Ticket Number A101", second), std::string::npos) << screens_;
  // Escape with the change unsaved asks whether to end.
  EXPECT_NE(screens_.find("Are You Sure? (Y/N)", second), std::string::npos) << screens_;
  EXPECT_EQ(Check(), 0);
}

// ---- The fields every ticket type's screen shares ----------------------------------------

// On the invoice header, the expense screen and the adjustment screen alike, another ticket's
// number typed over the ticket's own opens that ticket: on the same screen, shown afresh, when
// it is of the screen's type, and on the screens of its own type otherwise.
TEST_F(TavroRun, ANumberTypedOnATypesScreenOpensItsTicketThereOrOnItsOwnTypesScreen) {
  // The seeded batch of 12/18 holds invoice 100; expense 101 and adjustment 102 join it.
  json& tickets = seed_["files"]["ICCTHDR"];
  tickets.push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"}, {"TicketNo", "A101"},
                     {"TicketType", "E"}, {"CustomerName", "CASH"}, {"TicketAmount", "30.00"},
                     {"Lines", {{{"LineAmount", "30.00"}, {"GLAccount", "6100-0-0"}}}}});
  tickets.push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"}, {"TicketNo", "A102"},
                     {"TicketType", "A"}, {"CustomerName", "CASH"}, {"Description", "shrinkage"},
                     {"Lines", json::array()}});
  json& payments = seed_["files"]["ICCTMP"];
  payments.push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"}, {"TicketNo", "A101"},
                      {"TicketType", "E"}, {"CashAmount", "30.00"}});
  payments.push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"}, {"TicketNo", "A102"},
                      {"TicketType", "A"}, {"CashAmount", "0"}});
  seed_["files"]["ICBTCHDR"][0]["TotalDeposit"] = "77.00";
  seed_["files"]["ICSTATUS"]["CTHeaderCount"] = 3;
  Create();
  struct Case {
    const char* type;    // of the new ticket 200, whose screen the number is typed on
    const char* number;  // typed over 200's
    const char* shown;   // on the screen that follows: the invoice header with the
                         // salesperson's name, the expense screen with its line and total,
                         // the adjustment screen with its description
  } cases[] = {
      {"I", "100", "   * Salesperson       JD   Jane Doe"},
      {"I", "101", "  1    6100-0-0        Office supplies                               30.00"},
      {"E", "101", "Total Distributed        30.00"},
      {"E", "102", "     Description      shrinkage"},
      {"A", "102", "     Description      shrinkage"},
      {"A", "100", "   * Salesperson       JD   Jane Doe"},
  };
  for (const Case& c : cases) {
    // A ticket made another type asks before that change is lost.
    std::string lose = *c.type == 'I' ? "" : "\"Y\" Enter ";
    std::string keys = std::string(kOpenSeededBatch) + "\"200\" Enter \"" + c.type +
                       "\" Enter Enter \"Y\" Enter Up Up \"" + c.number + "\" Enter " + lose +
                       "snap Esc\n";
    EXPECT_EQ(Run(keys, "E"), 0) << c.type << " " << c.number;
    std::string context = std::string(c.type) + " " + c.number + "\n" + screens_;
    EXPECT_TRUE(Shows(std::string("Ticket Number A") + c.number)) << context;
    EXPECT_TRUE(Shows(c.shown)) << context;
  }
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ANumberAtADigitLocationIsKeyedRightAligned) {
  seed_["files"]["ICLOC"].push_back(
      {{"LocationNo", 4}, {"LocationID", "3"}, {"LocationName", "Third Avenue"}});
  Create();
  const std::string open = "Enter \"3\" Enter \"Y\" Enter ";
  EXPECT_EQ(Run(open + "\"12\" " + kVoidTicket + kStoreBatch + "Esc\n"), 0);
  // Stored as "312", all digits: keyed right-aligned in 8 characters.
  std::string raw = Dump("ICCTHDR", true);
  EXPECT_NE(raw.find(R"("TicketNo":"312")"), std::string::npos) << raw;
  EXPECT_NE(raw.find("0820202020203331"), std::string::npos) << raw;  // 8, "     31"
  // Found again by the number typed.
  EXPECT_EQ(Run(open + "\"12\" Enter snap Esc\n", "E"), 0);
  EXPECT_TRUE(Shows("Ticket Number 312      * Ticket Type V Void")) << screens_;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, EscapeAfterASavedTicketLeavesThePermanentFilesAsTheyWere) {
  Create();
  const char* files[] = {"ICCTHDR", "ICCTDTL", "ICBTCHDR", "ICCTMP"};
  std::vector<std::string> before;
  for (const char* f : files) before.push_back(Dump(f));
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket + "Esc snap \"Y\" Enter\n"), 0);
  EXPECT_TRUE(Shows("If you escape at this point you will lose all of")) << screens_;
  EXPECT_TRUE(Shows("the data entered for this counter ticket batch.")) << screens_;
  for (size_t i = 0; i < std::size(files); ++i) EXPECT_EQ(Dump(files[i]), before[i]) << files[i];
  EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty());
  EXPECT_TRUE(Records<CTPayment>("ICCTTMP").empty());
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, DeletingTheLastTicketOfABatchRemovesTheBatchWhenPosted) {
  Create();
  // Ticket 100 of the seeded batch: opened, F4, Yes; then the batch is stored.
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter F4 snap \"Y\" Enter F7 snap " +
                     "Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_TRUE(Shows("Delete OK? (Y/N)")) << screens_;
  EXPECT_TRUE(Shows("BATCH TOTALS"));
  EXPECT_EQ(Dump("ICCTHDR"), "");
  EXPECT_EQ(Dump("ICBTCHDR"), "");
  EXPECT_EQ(Dump("ICCTMP"), "");
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":0)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":0)"), std::string::npos) << status;
  EXPECT_TRUE(Records<CTTempHeader>("ICTCTHDR").empty());
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ATicketKeyedAfterTheBatchsLastOneWasDeletedKeepsTheBatch) {
  Create();
  // Ticket 100, the seeded batch's only one, deleted; a void 200 keyed after it.
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter F4 \"Y\" Enter \"200\" " +
                     kVoidTicket + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  std::string headers = Dump("ICCTHDR");
  EXPECT_EQ(headers.find(R"("TicketNo":"A100")"), std::string::npos) << headers;
  EXPECT_NE(headers.find(R"("TicketNo":"A200","TicketType":"V")"), std::string::npos) << headers;
  EXPECT_NE(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-18","BatchLocation":"A")"),
            std::string::npos);
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":1)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":1)"), std::string::npos) << status;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ADeletedTicketTypedAgainComesBackWithItsTotals) {
  Create();
  // The totals row after F4 on ticket 100, and after typing 100 again.
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter F4 \"Y\" Enter F7 snap Enter " +
                     "\"N\" Enter \"100\" Enter F7 snap Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  size_t second = screens_.find("--- snap 2");
  ASSERT_NE(second, std::string::npos) << screens_;
  std::string deleted = screens_.substr(0, second);
  std::string restored = screens_.substr(second);
  const char* zero = "                 0.00           0.00            0.00               0.00";
  const char* full = "               107.00         107.00            0.00             107.00";
  EXPECT_NE(deleted.find(zero), std::string::npos) << deleted;
  EXPECT_NE(restored.find(full), std::string::npos) << restored;
  // Posted after the restore: ticket 100 and its batch are still there.
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketNo":"A100")"), std::string::npos);
  EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"107.00")"), std::string::npos);
  EXPECT_NE(Dump("ICCTMP").find(R"("CashAmount":"107.00")"), std::string::npos);
  EXPECT_EQ(Check(), 0);
}

// ---- Several workstations ----------------------------------------------------------------

TEST_F(TavroRun, ABatchIsWorkedAtOneWorkstationAtATime) {
  Create();
  // Workstation 1 opens the batch and saves a ticket, and is still at work (its script ends
  // while it waits, so its records stay as a running workstation's would).
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket, "", 1), 4);
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Enter Esc\n", "", 2), 0);
  EXPECT_TRUE(Shows("Counter Ticket Batch is being changed at workstation 1   83 TAVROb"))
      << screens_;
  // Workstation 1 again: what it left is gone; it opens the batch, keys a ticket, posts.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap " + kVoidTicket + kStoreBatch + "Esc\n", "", 1), 0);
  EXPECT_TRUE(Shows("Ticket Number A101")) << screens_;
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  // Now workstation 2 may change it.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Esc\n", "E", 2), 0);
  EXPECT_TRUE(Shows("Ticket Number")) << screens_;
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ARestartedWorkstationRemovesOnlyWhatItLeftBehind) {
  Create();
  // Workstation 3 loses power while it holds the batch with a ticket.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + kVoidTicket, "", 3), 4);
  // Its payment record of a ticket, and workstation 5's work of another batch.
  auto temp = [](int16_t station, int day, const char* location, const char* number) {
    CTTempHeader h{};
    SetCTTempHeaderKey(h, host::DateOf(2026, 12, day), host::PStr<1>::of(location), station,
                       host::PStr<8>::of(number));
    h.Ticket.TicketType = host::PStr<1>::of("R");
    return h;
  };
  std::vector<CTTempHeader> headers = {temp(3, 21, "A", "A77"), temp(5, 20, "W", "W5")};
  Add("ICTCTHDR", headers);
  std::vector<CTPayment> payments;
  for (const CTTempHeader& h : headers) {
    CTPayment p{};
    SetCTPaymentKey(p, h.Ticket);
    payments.push_back(p);
  }
  Add("ICCTTMP", payments);
  std::string permanent = Dump("ICCTHDR");

  EXPECT_EQ(Run(std::string(kOpenTodayA) + "snap Esc\n", "", 3), 0);
  EXPECT_TRUE(Shows("Ticket Number A101")) << screens_;  // the lost ticket was never stored
  EXPECT_FALSE(Shows("TAVROb")) << screens_;
  std::vector<CTTempHeader> left = Records<CTTempHeader>("ICTCTHDR");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].StationNo, 5);
  std::vector<CTPayment> paid = Records<CTPayment>("ICCTTMP");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].TicketNo.view(), "W5");
  EXPECT_EQ(Dump("ICCTHDR"), permanent);
}

}  // namespace
