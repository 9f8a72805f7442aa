// Screen 1 of the receipt program end to end: the purchase order, the vendor, the location
// and a stored receipt's header brought back for change.
#include <string>

#include "brisel/brisel_testing.h"

using namespace brtest;

namespace {

// "@" and a name make a one-time vendor of that name; "@" alone is refused with message 122.
TEST_F(BriselRun, OneTimeVendorByName) {
  Create();
  const std::string toName = "Enter Enter Enter Enter Enter ";
  EXPECT_EQ(Run(toName +
                    "\"@\" Enter snap Enter snap \"@Corner Lumber\" Enter snap Esc \"Y\" Enter\n",
                "N"),
            0);
  EXPECT_NE(Snap(1).find("122 BRISEL"), std::string::npos) << screens_;
  EXPECT_NE(Snap(2).find("* Vendor ID....          0  Name...                      "),
            std::string::npos)
      << screens_;
  EXPECT_NE(Snap(3).find("Name... Corner Lumber"), std::string::npos) << screens_;
  EXPECT_EQ(Check(), 0) << checked_;
}

// A purchase order typed on screen 1 gives the receipt its vendor, its location and one
// line for each order line; another order for a receipt with lines is taken only after the
// question, and N keeps the order and its lines.
TEST_F(BriselRun, AnOrderTakenFillsTheReceipt) {
  Create();
  EXPECT_EQ(Run("Enter Enter Enter \"4001\" Enter snap Up \"4002\" Enter snap \"N\" Enter snap "
                "Enter Enter Enter snap Esc \"Y\" Enter\n",
                "N"),
            0);
  std::string screen1 = Snap(1);
  EXPECT_NE(screen1.find("Name... ACME TOOL SUPPLY"), std::string::npos) << screens_;
  EXPECT_NE(screen1.find("12 Forge Road"), std::string::npos) << screens_;
  EXPECT_NE(Snap(2).find("Changing the PO Number will Delete All line items."),
            std::string::npos)
      << screens_;
  EXPECT_NE(Snap(3).find("* PO Number....   4001"), std::string::npos) << screens_;
  std::string screen2 = Snap(4);
  EXPECT_NE(screen2.find("Screen 2 of 3: Line Items"), std::string::npos) << screens_;
  for (const char* item : {"HAMMER-16", "SCREWDRIVER", "DRILL-18V"})
    EXPECT_NE(screen2.find(item), std::string::npos) << item << "\n" << screens_;
  EXPECT_EQ(Check(), 0) << checked_;
}

// A location brings its default accounts into the first account lines, skipping those it
// has not set; the lines after them keep what they held.
TEST_F(BriselRun, ALocationBringsItsDefaultAccounts) {
  Create();
  std::string keys = "Enter Enter Enter Enter Enter Enter Enter Enter Enter \"W\" Up";
  for (int i = 0; i < 9; ++i) keys += " Up";
  EXPECT_EQ(Run(keys + " snap Esc \"Y\" Enter\n", "N"), 0);
  std::string screen3 = Snap(1);
  EXPECT_NE(screen3.find("* 5200-0-0       Freight in"), std::string::npos) << screens_;
  size_t second = screen3.find("* 5010-0-0       Inventory purchases");
  ASSERT_NE(second, std::string::npos) << screens_;
  EXPECT_NE(screen3.find("* 5010-0-0       Inventory purchases", second + 1), std::string::npos)
      << screens_;
}

// In EditMode another vendor number changes only the number: the receipt keeps the name and
// address it was stored with (after the warning that its lines are on an order).
TEST_F(BriselRun, AnotherVendorNumberKeepsTheStoredName) {
  Create();
  EXPECT_EQ(Run("Enter Down Down Down Down \"300\" Enter snap Enter snap Esc \"Y\" Enter Esc\n",
                "E"),
            0);
  EXPECT_TRUE(Shows("149 BRISEL")) << screens_;
  EXPECT_NE(Snap(2).find("* Vendor ID....        300  Name... ACME TOOL SUPPLY"),
            std::string::npos)
      << screens_;
  EXPECT_EQ(Dumped("ICRCPTHD")[0]["VendorNo"], 100);
  EXPECT_EQ(Check(), 0) << checked_;
}

// A stored receipt comes back with the accounts it was stored with, not those its location
// offers new receipts.
TEST_F(BriselRun, AStoredReceiptKeepsItsChargeAccounts) {
  seed_["files"]["ICRCPTHD"][0]["DistAccount"] =
      json::array({"6100-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0", "0-0-0"});
  Create();
  EXPECT_EQ(Run("Enter Up snap Esc Esc\n", "E"), 0);
  std::string screen3 = Snap(1);
  EXPECT_NE(screen3.find("6100-0-0       Office supplies"), std::string::npos) << screens_;
  EXPECT_EQ(screen3.find("5200-0-0"), std::string::npos) << screens_;
  EXPECT_EQ(screen3.find("Are You Sure"), std::string::npos) << screens_;
  EXPECT_EQ(Check(), 0) << checked_;
}

}  // namespace
