// The expense, received-on-account, deposit and adjustment screens end to end, and storing
// a batch of them: lines that must add up, the customers each type needs, and a batch stored
// twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

std::string Header(const char* type) {
  return std::string("Enter \"") + type + "\" Enter \"desc\" Enter \"Y\" Enter\n";
}

// An expense of 30.00 paid in cash, over 6100 and 6200: 20.00 and 5.00 are refused with 87;
// 5.00 made 10.00 ends the lines with the zero amount on line 3. Account 9999 is not on file.
const char* kExpense =
    "Enter Enter Enter \"30.00\" Enter\n"
    "\"9999\" Enter snap Enter\n"
    "\"6100\" Enter Enter \"20.00\" Enter \"6200\" Enter Enter \"5.00\" Enter\n"
    "Enter Enter Enter snap Enter\n"
    "Up Up Up \"10.00\" Enter Enter Enter Enter snap\n"
    "\"30.00\" Enter End \"Y\" Enter\n";

TEST_F(TavroRun, AnExpenseSplitOverTwoAccountsMustAddUp) {
  Create();
  EXPECT_EQ(Run(std::string(kOpenTodayA) + Header("E") + kExpense + kStoreBatch + "Esc\n"), 0);
  EXPECT_TRUE(Shows("25 ValGLAccount")) << screens_;
  EXPECT_TRUE(Shows("87 TAVRO2")) << screens_;
  EXPECT_TRUE(Shows("Cash Paid Out (Received)")) << screens_;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("TicketNo":"A101","TicketType":"E")"), std::string::npos) << headers;
  EXPECT_NE(headers.find(R"("Lines":[{"LineAmount":"20.00","GLAccount":"6100-0-0","AccountName":"Office supplies","InUse":1},{"LineAmount":"10.00","GLAccount":"6200-0-0","AccountName":"Store maintenance","InUse":1}])"),
            std::string::npos)
      << headers;
  // Only an invoice is taxable.
  size_t expense = headers.find(R"("TicketNo":"A101")");
  ASSERT_NE(expense, std::string::npos);
  EXPECT_NE(headers.find(R"("Taxable":0)", expense), std::string::npos) << headers;
  // Cash paid out lowers the deposit.
  EXPECT_NE(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-21","BatchLocation":"A","BatchFlag":0,"ErrorCount":0,"TotalSales":"0.00","TotalDeposit":"-30.00")"),
            std::string::npos);
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, AnAmountTooWideForItsFieldIsRefusedWhileTyped) {
  Create();
  // 12345678901 would read 12345678901.00, wider than the 12 columns of Total Amount: the
  // field keeps the cursor, and three Backspaces make it 12345678.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + Header("E") +
                "Enter Enter Enter \"12345678901\" Enter Backspace Backspace Backspace Enter "
                "snap Esc \"Y\" Enter\n"),
            0);
  EXPECT_TRUE(Shows("Total Amount  12345678.00")) << screens_;
  EXPECT_FALSE(Shows("*****")) << screens_;
}

// An account picked from a list is refused like a typed one: 3950-0-0, the ledger's second
// status account, picked by number (F2, the third account from 1000-0-0), and the closed
// 6900-0-0 picked by name; each leaves the line as it was.
TEST_F(TavroRun, APickedAccountIsValidatedLikeATypedOne) {
  Create();
  std::string keys = std::string(kOpenTodayA) + Header("E") +
                     "Enter Enter Enter \"30.00\" Enter\n"
                     "F2 Down Down Enter snap Enter\n"
                     "\"6100\" Enter \"Closed\" Enter Enter snap Enter Enter\n"
                     "\"30.00\" Enter Enter Enter Enter\n"
                     "\"30.00\" Enter End \"Y\" Enter\n" + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("311 ValGLAccount")) << screens_;
  EXPECT_TRUE(Shows("27 ValGLAccount")) << screens_;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("TicketNo":"A101","TicketType":"E")"), std::string::npos) << headers;
  EXPECT_NE(headers.find(R"("Lines":[{"LineAmount":"30.00","GLAccount":"6100-0-0","AccountName":"Office supplies","InUse":1}])"),
            std::string::npos)
      << headers;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, DeletingALineClosesTheGapAndLowersTheTotal) {
  Create();
  std::string keys = std::string(kOpenTodayA) + Header("E") +
                     "Enter Enter Enter \"30.00\" Enter "
                     "\"6100\" Enter Enter \"20.00\" Enter \"6200\" Enter Enter \"7.00\" Enter "
                     "\"6100\" Enter Enter \"10.00\" Enter Up Up Up Up F5 snap "
                     "End \"30.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("  2    6100-0-0        Office supplies                               10.00"))
      << screens_;
  EXPECT_TRUE(Shows("Total Distributed        30.00")) << screens_;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("LineAmount":"20.00","GLAccount":"6100-0-0")"), std::string::npos);
  EXPECT_NE(headers.find(R"("LineAmount":"10.00","GLAccount":"6100-0-0")"), std::string::npos);
  EXPECT_EQ(headers.find("6200-0-0"), std::string::npos) << headers;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, TicketsThatNeedACustomerRefuseTheOthers) {
  Create();
  struct Case {
    const char* type;
    const char* name;  // typed into the customer name
    const char* message;
  } cases[] = {
      {"R", "", "198 TAVRO3"},       // an empty name is the cash customer
      {"R", "@JOHN", "92 TAVRO3"},   // a one-time customer is not on file
      {"D", "", "204 tavro6"},
      {"D", "@JOHN", "204 tavro6"},
  };
  for (const Case& c : cases) {
    std::string keys = std::string(kOpenTodayA) + Header(c.type) + "Enter \"" + c.name +
                       "\" Enter snap Enter Esc \"Y\" Enter\n";
    if (*c.name == '\0') keys = std::string(kOpenTodayA) + Header(c.type) +
                                "Enter Enter snap Enter Esc \"Y\" Enter\n";
    EXPECT_EQ(Run(keys), 0) << c.type << " " << c.name;
    EXPECT_TRUE(Shows(c.message)) << c.type << " " << c.name << "\n" << screens_;
  }
  // A customer on file is taken.
  std::string keys = std::string(kOpenTodayA) + Header("R") +
                     "\"1001\" Enter Enter Enter \"5.00\" Enter \"INV1\" Enter \"5.00\" Enter "
                     "Enter Enter \"5.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_FALSE(Shows("TAVRO3")) << screens_;
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketType":"R","CustomerNo":1001,"CustomerName":"SMITH")"),
            std::string::npos);
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, AStoredBatchCountsOnceAndIsRewrittenWhenStoredAgain) {
  Create();
  // Entering: an expense of 30.00 in cash, stored.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + Header("E") +
                "Enter Enter Enter \"30.00\" Enter \"6100\" Enter Enter \"30.00\" Enter "
                "Enter Enter Enter \"30.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n"),
            0);
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_NE(Dump("GLSTATUS").find(R"("GLPendingCount":2)"), std::string::npos);

  // Changing: the stored expense comes back with its lines and its payment; 20.00 of it
  // goes to a 3rd party, 10.00 stays cash; the batch is stored with a shortage of 2.50.
  std::string keys = std::string(kOpenTodayA) + "\"101\" Enter Enter Enter \"Y\" Enter snap End "
                     "snap \"10.00\" Enter \"20.00\" Enter Enter \"1002\" Enter End \"Y\" Enter "
                     "F7 \"2.50\" Enter snap \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_TRUE(Shows("  1    6100-0-0        Office supplies                               30.00"))
      << screens_;
  EXPECT_TRUE(Shows("Cash Paid Out (Received)                             30.00")) << screens_;
  // Total deposit -10.00, actual deposit -12.50.
  EXPECT_TRUE(Shows("   0.00         -10.00            2.50             -12.50")) << screens_;
  status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":2)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_NE(Dump("GLSTATUS").find(R"("GLPendingCount":2)"), std::string::npos);
  std::string batches = Dump("ICBTCHDR");
  EXPECT_NE(batches.find(R"("BatchDate":"2026-12-21","BatchLocation":"A","BatchFlag":0,"ErrorCount":0,"TotalSales":"0.00","TotalDeposit":"-10.00","RegisterShortage":"2.50")"),
            std::string::npos)
      << batches;
  std::string payments = Dump("ICCTMP");
  EXPECT_NE(payments.find(R"("TicketNo":"A101","TicketType":"E","CashAmount":"10.00","ChargeAmount":"0.00","ThirdPartyAmount":["20.00","0.00","0.00","0.00"])"),
            std::string::npos)
      << payments;
  std::string headers = Dump("ICCTHDR");
  EXPECT_NE(headers.find(R"("Lines":[{"LineAmount":"30.00","GLAccount":"6100-0-0")"), std::string::npos)
      << headers;
  EXPECT_EQ(Check(), 0);
}

TEST_F(TavroRun, AnAdjustmentGoesFromItsDescriptionToThePayment) {
  Create();
  // An empty description is refused; the adjustment moves 4.00 of cash to the payable.
  std::string keys = std::string(kOpenTodayA) +
                     "Enter \"A\" Enter Enter \"Y\" Enter \"1001\" Enter Enter Enter snap Enter "
                     "\"moved\" Enter \"4.00\" Enter End \"Y\" Enter snap Enter "
                     "Home \"4.00\" Enter Enter Enter Enter Enter \"-4.00\" Enter End \"Y\" Enter " +
                     kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_TRUE(Shows("18 TAVRO9")) << screens_;
  EXPECT_TRUE(Shows("157 TAVRO7")) << screens_;
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketType":"A","CustomerNo":1001,"CustomerName":"SMITH","Salesperson":"","Salesperson2":"","Description":"moved")"),
            std::string::npos);
  EXPECT_NE(Dump("ICCTMP").find(R"("CashAmount":"4.00","ChargeAmount":"0.00","ThirdPartyAmount":["0.00","0.00","0.00","0.00"],"DepositAppliedAmount":"0.00","PayableAmount":"-4.00")"),
            std::string::npos);
  EXPECT_NE(Dump("ICBTCHDR").find(R"("BatchDate":"2026-12-21","BatchLocation":"A","BatchFlag":0,"ErrorCount":0,"TotalSales":"0.00","TotalDeposit":"4.00")"),
            std::string::npos);
  EXPECT_EQ(Check(), 0);
}


TEST_F(TavroRun, ATicketGivenAnotherTypeTakesItsOldPaymentWithItWhenPosted) {
  // The demo's ticket 102, received on account for 150.00 in cash, becomes a deposit of
  // 150.00 on sales order 5001, paid in cash; only the deposit's payment is left.
  CreateDemo();
  std::string keys = "\"12/20/26\" Enter \"A\" Enter \"Y\" Enter "
                     "\"102\" Enter \"D\" Enter \"Y\" Enter Enter \"Y\" Enter "
                     "Enter Enter Enter \"150.00\" Enter \"5001\" Enter \"150.00\" Enter Enter Enter "
                     "Enter \"150.00\" Enter End \"Y\" Enter " + std::string(kStoreBatch) + "Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  std::string payments = Dump("ICCTMP");
  EXPECT_NE(payments.find(R"("TicketNo":"A102","TicketType":"D","CashAmount":"150.00")"),
            std::string::npos)
      << payments;
  EXPECT_EQ(payments.find(R"("TicketNo":"A102","TicketType":"R")"), std::string::npos) << payments;
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketNo":"A102","TicketType":"D")"), std::string::npos);
  EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"207.45","TotalDeposit":"219.42")"),
            std::string::npos);
  EXPECT_EQ(Check(), 0);
}

}  // namespace
