// The method-of-payment screen end to end: the rows each ticket offers, the distribution
// that must equal the ticket amount, and the batch's deposit kept with the cash row.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

// Ticket header keys for a new ticket of a type: the offered number, the type, a
// description, Y.
std::string Header(const char* type) {
  return std::string("Enter \"") + type + "\" Enter \"desc\" Enter \"Y\" Enter\n";
}

// The ticket screens up to the payment screen, for each ticket type.
const char* kExpenseCash = "Enter Enter Enter \"5.00\" Enter \"6100\" Enter Enter \"5.00\" Enter "
                           "Enter Enter Enter\n";
const char* kReceivedSmith = "\"1001\" Enter Enter Enter \"5.00\" Enter \"INV1\" Enter \"5.00\" "
                             "Enter Enter Enter\n";
const char* kDepositSmith = "\"1001\" Enter Enter Enter \"5.00\" Enter \"5001\" Enter \"5.00\" "
                            "Enter Enter Enter\n";
const char* kAdjustmentSmith = "\"1001\" Enter Enter Enter\n";
const char* kAdjustmentCash = "Enter Enter Enter\n";

TEST_F(TavroRun, ThePaymentScreenOffersTheRowsOfTheTicket) {
  Create();
  const char* kCharge = "Customer Charge Created (Reversed)";
  const char* kCash = "Cash Received (Refunded)";
  const char* kPayable = "Customer Payable Reversed (Created)";
  const char* kDeposit = "Customer Deposit Applied (Retained)";
  const char* kThirdParty = "3rd Party Charge Created (Reversed)";
  struct Case {
    const char* type;
    const char* keys;
    std::vector<const char*> shown;
    std::vector<const char*> hidden;  // "Customer Charge" etc. must not be drawn at all
  } cases[] = {
      // An expense reads every row the other way round; the cash customer has no account.
      {"E", kExpenseCash,
       {"Cash Paid Out (Received)", "3rd Party Charge Reversed (Created)"},
       {"Customer Charge", "Customer Payable", "Customer Deposit", kCash}},
      // Money received on account cannot create a charge.
      {"R", kReceivedSmith, {kCash, kThirdParty, kPayable, kDeposit}, {"Customer Charge"}},
      // A deposit cannot apply a deposit.
      {"D", kDepositSmith, {kCharge, kCash, kThirdParty, kPayable}, {"Customer Deposit"}},
      // An adjustment neither charges the customer nor applies a deposit.
      {"A", kAdjustmentSmith, {kCash, kThirdParty, kPayable}, {"Customer Charge", "Customer Deposit"}},
      // The cash customer: no charge, no payable, no deposit.
      {"A", kAdjustmentCash, {kCash, kThirdParty},
       {"Customer Charge", "Customer Payable", "Customer Deposit"}},
  };
  for (const Case& c : cases) {
    std::string keys = std::string(kOpenTodayA) + Header(c.type) + c.keys + "snap Esc \"Y\" Enter\n";
    EXPECT_EQ(Run(keys), 0) << c.type;
    ASSERT_TRUE(Shows("Amount Distributed")) << c.type << "\n" << screens_;
    for (const char* text : c.shown) EXPECT_TRUE(Shows(text)) << c.type << " " << text << "\n" << screens_;
    for (const char* text : c.hidden) EXPECT_FALSE(Shows(text)) << c.type << " " << text << "\n" << screens_;
  }
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, TheLongestTicketTypeIsShownWholeOnEveryScreen) {
  Create();
  // "R Received on Account" on the header screen, the received-on-account screen and the
  // payment screen (which ends at the screen's last column).
  std::string keys = std::string(kOpenTodayA) + "Enter \"R\" Enter snap \"desc\" Enter \"Y\" "
                     "Enter snap " + kReceivedSmith + "snap Esc \"Y\" Enter\n";
  EXPECT_EQ(Run(keys), 0);
  for (const char* snap : {"--- snap 1\n", "--- snap 2\n"}) {
    size_t at = screens_.find(snap);
    ASSERT_NE(at, std::string::npos) << screens_;
    EXPECT_NE(screens_.find("* Ticket Type R Received on Account ", at), std::string::npos)
        << screens_.substr(at, 81 * 6);
  }
  size_t payment = screens_.find("--- snap 3\n");
  ASSERT_NE(payment, std::string::npos) << screens_;
  EXPECT_NE(screens_.find("Ticket Number : A101     Type:R Received on Account\n", payment),
            std::string::npos)
      << screens_.substr(payment, 81 * 6);
}

TEST_F(TavroRun, ADistributionOneCentShortIsRefused) {
  Create();
  // A received-on-account ticket of 5.00: 4.99 in cash is refused, the answer keeps the
  // cursor; 5.00 is taken and the batch stored.
  std::string keys = std::string(kOpenTodayA) + Header("R") + kReceivedSmith +
                     "\"4.99\" Enter End \"Y\" Enter snap Enter snap "
                     "Home \"5.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("157 TAVRO7")) << screens_;
  size_t second = screens_.find("--- snap 2");
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(screens_.find("Amount Distributed         4.99", second), std::string::npos) << screens_;
  std::string payments = Dump("ICCTMP");
  EXPECT_NE(payments.find(R"("TicketNo":"A101","TicketType":"R","CashAmount":"5.00")"),
            std::string::npos)
      << payments;
  EXPECT_NE(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-21","BatchLocation":"A","BatchFlag":0,"ErrorCount":0,"TotalSales":"0.00","TotalDeposit":"5.00")"),
            std::string::npos);
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, ThirdPartyChargesNeedACustomerOnFile) {
  Create();
  // A deposit of 5.00 put on a 3rd party: customer 999 is not on file (14), none at all is
  // refused (15), 1002 is shown by name and stored with the reference.
  std::string keys = std::string(kOpenTodayA) + Header("D") + kDepositSmith +
                     "Enter Enter \"5.00\" Enter \"REF9\" Enter \"999\" Enter snap Enter "
                     "\"0\" Enter snap Enter \"1002\" Enter snap End \"Y\" Enter " +
                     kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("14 TAVRO7")) << screens_;
  EXPECT_TRUE(Shows("15 TAVRO7")) << screens_;
  EXPECT_TRUE(Shows("BAKER HARDWARE")) << screens_;
  std::string payments = Dump("ICCTMP");
  EXPECT_NE(payments.find(R"("ThirdPartyAmount":["5.00","0.00","0.00","0.00"])"), std::string::npos)
      << payments;
  EXPECT_NE(payments.find(R"("ThirdPartyCustomer":[1002,0,0,0])"), std::string::npos) << payments;
  EXPECT_NE(payments.find(R"("ThirdPartyRef":["REF9","","",""])"), std::string::npos) << payments;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, EditingTheDemosStoredBatchMovesItsDeposit) {
  // The demo's batch of 12/20/26: ticket 102 received 150.00 in cash from BAKER HARDWARE;
  // 50.00 of it becomes a charge to SMITH.
  CreateDemo();
  std::string keys = "\"12/20/26\" Enter \"A\" Enter \"Y\" Enter \"102\" Enter Enter Enter \"Y\" Enter "
                     "snap End snap \"100.00\" Enter \"50.00\" Enter Enter \"1001\" Enter End \"Y\" Enter "
                     "F7 snap Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_TRUE(Shows("1    7001                       150.00")) << screens_;
  EXPECT_TRUE(Shows("Cash Received (Refunded)                            150.00")) << screens_;
  EXPECT_TRUE(Shows("               207.45         169.42            0.00             169.42"))
      << screens_;
  EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"207.45","TotalDeposit":"169.42")"),
            std::string::npos);
  std::string payments = Dump("ICCTMP");
  EXPECT_NE(payments.find(R"("TicketNo":"A102","TicketType":"R","CashAmount":"100.00","ChargeAmount":"0.00","ThirdPartyAmount":["50.00","0.00","0.00","0.00"],"DepositAppliedAmount":"0.00","PayableAmount":"0.00","ThirdPartyCustomer":[1001,0,0,0])"),
            std::string::npos)
      << payments;
  EXPECT_NE(Dump("ICSTATUS").find(R"("CTInProcess":1)"), std::string::npos);
  EXPECT_EQ(Check(), 0);
}


TEST_F(TavroRun, AnEntryLostOnThePaymentScreenLeavesTheBatchTotals) {
  Create();
  // A saved ticket whose payment is being typed is given up with F7 and "OK to lose this
  // entry?": neither its total nor its cash stays in the batch totals.
  struct Case {
    const char* type;
    const char* keys;
  } cases[] = {
      {"E", kExpenseCash},
      {"I", "Enter Enter Enter Enter Enter Enter Enter \"5.00\" Enter \"0\" Enter "
            "\"HAMMER-16\" Enter Enter Enter \"1\" Enter Enter \"5.00\" Enter Enter Enter\n"},
  };
  for (const Case& c : cases) {
    std::string keys = std::string(kOpenTodayA) + Header(c.type) + c.keys +
                       "\"5.00\" Enter F7 \"Y\" Enter snap Enter \"N\" Enter Esc \"Y\" Enter\n";
    EXPECT_EQ(Run(keys), 0) << c.type;
    EXPECT_TRUE(Shows("BATCH TOTALS")) << c.type << "\n" << screens_;
    EXPECT_TRUE(Shows("                 0.00           0.00            0.00               0.00"))
        << c.type << "\n" << screens_;
  }
  EXPECT_EQ(Check(), 0);
}

// Losing the entry and then storing the batch: only tickets make a batch, and a stored batch
// is left for the batch screen.
TEST_F(TavroRun, ABatchStoredAfterAnEntryWasLostHoldsItsTicketsOnly) {
  struct Case {
    const char* before;   // tickets keyed before the lost one
    bool stored;          // the batch of 12/21/26 is on file afterwards
    const char* counted;  // CTInProcess then
  } cases[] = {
      {"", false, R"("CTInProcess":1)"},
      {kVoidTicket, true, R"("CTInProcess":2)"},
  };
  for (const Case& c : cases) {
    RemoveData();
    Create();
    std::string keys = std::string(kOpenTodayA) + c.before + Header("E") + kExpenseCash +
                       "\"5.00\" Enter F7 \"Y\" Enter Enter \"Y\" Enter snap Esc\n";
    std::string context = std::string("before: ") + c.before;
    EXPECT_EQ(Run(keys), 0) << context;
    EXPECT_TRUE(Shows("* Location ID")) << context << "\n" << screens_;
    EXPECT_FALSE(Shows("Ticket Number")) << context << "\n" << screens_;
    EXPECT_EQ(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-21")") != std::string::npos, c.stored)
        << context;
    EXPECT_NE(Dump("ICSTATUS").find(c.counted), std::string::npos) << context;
    std::string pending = c.stored ? R"("GLPendingCount":2)" : R"("GLPendingCount":1)";
    EXPECT_NE(Dump("GLSTATUS").find(pending), std::string::npos) << context;
    EXPECT_EQ(Check(), 0) << context;
  }
}

// A batch whose only saved ticket was given up is still this workstation's while the clerk
// goes on in it.
TEST_F(TavroRun, ABatchWhoseOnlyTicketWasGivenUpStaysClaimed) {
  struct Case {
    const char* what;
    std::string open;  // the batch opened at workstation 1, and the mode
    const char* mode;
    std::string keys;  // then, ending while it waits on a new ticket of the batch
  } cases[] = {
      {"its entry lost", kOpenTodayA, "",
       Header("E") + kExpenseCash + "\"5.00\" Enter F7 \"Y\" Enter Enter \"N\" Enter snap\n"},
      // Void 200 saved, opened again, deleted, and its deletion taken back by its number.
      {"its deletion taken back", kOpenSeededBatch, "E",
       std::string("\"200\" ") + kVoidTicket + "\"200\" Enter F4 \"Y\" Enter \"200\" Enter snap\n"},
  };
  for (const Case& c : cases) {
    RemoveData();
    Create();
    EXPECT_EQ(Run(c.open + c.keys, c.mode, 1), 4) << c.what;
    EXPECT_TRUE(Shows("Ticket Type")) << c.what << "\n" << screens_;
    EXPECT_EQ(Run(c.open + "snap Enter Esc\n", c.mode, 2), 0) << c.what;
    EXPECT_TRUE(Shows("Counter Ticket Batch is being changed at workstation 1   83 TAVROb"))
        << c.what << "\n" << screens_;
  }
}

}  // namespace
