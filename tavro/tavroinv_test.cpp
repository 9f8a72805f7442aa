// An invoice end to end with its payment: paid part in cash and part on the customer's
// account, stored, changed in EditMode and stored again; the batch's sales follow it once.
#include <gtest/gtest.h>

#include <string>

#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

TEST_F(TavroRun, AnInvoicePaidPartCashPartOnAccountIsStoredAndChangedAgain) {
  Create();
  // 107.00 with tax 7.00 for SMITH: hammers 4 x 20.00 and nails 8 x 2.50; 50.00 charged,
  // 57.00 in cash.
  std::string entry = std::string(kOpenTodayA) +
                      "Enter \"I\" Enter \"sale\" Enter \"Y\" Enter\n"
                      "\"1001\" Enter Enter \"JD\" Enter Enter Enter Enter Enter \"107.00\" Enter "
                      "\"7.00\" Enter\n"
                      "\"HAMMER-16\" Enter Enter Enter \"4\" Enter Enter \"20.00\" Enter Enter\n"
                      "\"NAILS-2IN\" Enter Enter Enter \"8\" Enter Enter \"2.50\" Enter Enter Enter\n"
                      "\"50.00\" Enter Enter \"57.00\" Enter End \"Y\" Enter F7 snap Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(entry), 0);
  EXPECT_TRUE(Shows("               107.00          57.00            0.00              57.00"))
      << screens_;
  std::string batches = Dump("ICBTCHDR");
  EXPECT_NE(batches.find(R"("BatchDate":"2026-12-21","BatchLocation":"A","BatchFlag":0,"ErrorCount":0,"TotalSales":"107.00","TotalDeposit":"57.00")"),
            std::string::npos)
      << batches;
  EXPECT_NE(Dump("ICCTMP").find(R"("TicketNo":"A101","TicketType":"I","CashAmount":"57.00","ChargeAmount":"50.00")"),
            std::string::npos);
  const char* lines =
      R"("Lines":[{"ItemID":"HAMMER-16","ItemTaxable":1,"QtySold":4,"UnitPrice":"20.00","Extension":"80.00","SerialNo":"","InUse":1},{"ItemID":"NAILS-2IN","ItemTaxable":1,"QtySold":8,"UnitPrice":"2.50","Extension":"20.00","SerialNo":"","InUse":1}])";
  EXPECT_NE(Dump("ICCTHDR").find(lines), std::string::npos) << Dump("ICCTHDR");
  EXPECT_EQ(Check(), 0);

  // Changing: the invoice comes back with its lines and its payment; now 100.00 goes on
  // account and 7.00 in cash.
  std::string change = std::string(kOpenTodayA) +
                       "\"101\" Enter Enter Enter \"Y\" Enter End snap "
                       "\"100.00\" Enter Enter \"7.00\" Enter End \"Y\" Enter "
                       "F7 snap Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(change, "E"), 0);
  EXPECT_TRUE(Shows("Customer Charge Created (Reversed)                   50.00")) << screens_;
  EXPECT_TRUE(Shows("               107.00           7.00            0.00               7.00"))
      << screens_;
  batches = Dump("ICBTCHDR");
  EXPECT_NE(batches.find(R"("BatchDate":"2026-12-21","BatchLocation":"A","BatchFlag":0,"ErrorCount":0,"TotalSales":"107.00","TotalDeposit":"7.00")"),
            std::string::npos)
      << batches;
  EXPECT_NE(Dump("ICCTMP").find(R"("TicketNo":"A101","TicketType":"I","CashAmount":"7.00","ChargeAmount":"100.00")"),
            std::string::npos);
  EXPECT_NE(Dump("ICCTHDR").find(lines), std::string::npos) << Dump("ICCTHDR");
  std::string status = Dump("ICSTATUS");
  EXPECT_NE(status.find(R"("CTHeaderCount":2)"), std::string::npos) << status;
  EXPECT_NE(status.find(R"("CTInProcess":2)"), std::string::npos) << status;
  EXPECT_EQ(Check(), 0);
}

}  // namespace
