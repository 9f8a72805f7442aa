// The invoice header screen, keyed headless into the tavro executable on data sets made
// from the example seed.
#include <gtest/gtest.h>

#include <string>

#include "tavro/tavro5_testing.h"

namespace {

using namespace tavrotest;

// The header screen's tests, a suite of their own.
class InvoiceHeaderRun : public InvoiceRun {};

// Both ways of arriving at a new invoice must give the same screen: Taxable set to Y and every
// other entry at zero or blank.
TEST_F(InvoiceHeaderRun, ANewInvoiceIsTaxableAndEmpty) {
  // Keyed as an invoice, and an expense ticket whose type is changed to I.
  const std::string ways[] = {
      kNewInvoice,
      std::string(kOpenTodayA) + "Enter \"E\" Enter Enter \"Y\" Enter Up \"I\" Enter\n",
  };
  for (const std::string& keys : ways) {
    Create();
    EXPECT_EQ(Run(keys + "snap " + kQuit), 0) << keys;
    // A101 is the location ID A and the ticket number 101, two fields side by side. Row(n, r)
    // reads row r of the nth snap.
    EXPECT_EQ(Row(1, 5), "   * Ticket Number A101     * Ticket Type I Invoice") << keys;
    EXPECT_EQ(Row(1, 8), "   * Customer ID            0");
    EXPECT_EQ(Row(1, 16), "     Invoice Taxable?  Y") << keys;
    EXPECT_EQ(Row(1, 17), "     Invoice Total             0.00");
    EXPECT_EQ(Row(1, 18), "     Tax Amount                0.00");
    EXPECT_EQ(Check(), 0);
    // Tearing down and setting up by hand gives each round of the loop its own data set; the
    // fixture's own calls cover the first set-up and the last tear-down.
    TearDown();
    SetUp();
  }
}

TEST_F(InvoiceHeaderRun, TheHeaderScreenLaysOutItsFields) {
  Create();
  // Enter passes over the salesperson names, which are display only, and the bare Enter after
  // "5001" keeps Taxable at Y. The snap comes before any Enter on the tax amount, since that key
  // would accept the header and leave the screen.
  std::string keys = kNewInvoice +
                     "\"1001\" Enter Enter \"JD\" Enter \"RK\" Enter \"Counter sale\" Enter "
                     "\"5001\" Enter Enter \"107\" Enter \"7.00\" snap " + kQuit;
  EXPECT_EQ(Run(keys), 0);
  const char* rows[] = {
      "", "", "",
      "     Location A  Main Street Store                        Date 12/21/26",
      "   * Ticket Number A101     * Ticket Type I Invoice",
      "", "",
      "   * Customer ID         1001  SMITH",
      "", "",
      "   * Salesperson       JD   Jane Doe",
      "   * 2nd Salesperson   RK   Ravi Kumar",
      "     Description       Counter sale",
      "   * Sales Order No        5001",
      "",
      "     Invoice Taxable?  Y",
      "     Invoice Total           107.00",
      "     Tax Amount                7.00",
  };
  // Screen rows count from 1 and the array from 0, so row 4 is rows[3]. Row 1 is not compared.
  for (int r = 2; r <= 18; ++r) EXPECT_EQ(Row(1, r), rows[r - 1]) << "row " << r;
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceHeaderRun, AnInvoiceOpenedFromAnotherTypesScreenComesAsStored) {
  // The seed must be edited before Create builds the data from it. 0 is the opposite of the
  // default for a new invoice, so an N on screen shows that the stored value was kept.
  seed_["files"]["ICCTHDR"][0]["Taxable"] = 0;
  Create();
  // A new expense ticket 101; then ticket 100, an invoice, typed over its number (the
  // new ticket given up).
  std::string keys = std::string(kOpenSeededBatch) + "\"101\" Enter \"E\" Enter Enter \"Y\" " +
                     "Enter Up Up \"100\" Enter \"Y\" Enter snap " + kQuit;
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_EQ(Row(1, 5), "   * Ticket Number A100     * Ticket Type I Invoice") << screens_;
  EXPECT_EQ(Row(1, 16), "     Invoice Taxable?  N");
  EXPECT_EQ(Row(1, 17), "     Invoice Total           107.00");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceHeaderRun, TheSameSalespersonTwiceIsRefusedOnTheFieldChangedLast) {
  Create();
  // JD twice: the 2nd salesperson is refused. Then RK there, and RK typed over the first.
  std::string keys = kNewInvoice + "Enter Enter \"JD\" Enter \"JD\" Enter snap Enter " +
                     "\"RK\" Enter Up Up \"RK\" Enter snap Enter snap " + kQuit;
  EXPECT_EQ(Run(keys), 0);
  EXPECT_NE(Snap(1).find("203 tavro4"), std::string::npos) << Snap(1);
  EXPECT_EQ(Row(1, 12), "   * 2nd Salesperson   JD");  // as typed, under the message
  EXPECT_NE(Snap(2).find("203 tavro4"), std::string::npos) << Snap(2);
  // The new ID stands beside the old name because the message goes out before EnterSalesperson
  // restores the ID and the fields are redrawn. The third snap, after Enter, shows JD again.
  EXPECT_EQ(Row(2, 11), "   * Salesperson       RK   Jane Doe");
  EXPECT_EQ(Row(3, 11), "   * Salesperson       JD   Jane Doe");
  EXPECT_EQ(Row(3, 12), "   * 2nd Salesperson   RK   Ravi Kumar");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceHeaderRun, ASalespersonMustBeOnFileAndInUse) {
  struct Case {
    const char* typed;
    const char* message;  // empty: accepted
    const char* row;      // row 11 afterwards
  } cases[] = {
      {"ZZ", "11 tavro4", "   * Salesperson"},
      {"OLD", "11 tavro4", "   * Salesperson"},  // SalespersonDeleted
      {"RK", "", "   * Salesperson       RK   Ravi Kumar"},
  };
  for (const Case& c : cases) {
    Create();
    // A refused ID needs both snaps: the first shows the message, the second the field after Enter
    // has cleared it. An accepted ID is already complete in the first.
    std::string keys = kNewInvoice + "Enter Enter \"" + c.typed + "\" Enter snap Enter snap " +
                       kQuit;
    EXPECT_EQ(Run(keys), 0) << c.typed;
    bool refused = *c.message != '\0';
    // For an accepted ID the search is for the where-text alone, so any message from this screen,
    // whatever its number, fails the test.
    EXPECT_EQ(screens_.find(refused ? c.message : "tavro4") != std::string::npos, refused)
        << c.typed << "\n" << screens_;
    EXPECT_EQ(Row(refused ? 2 : 1, 11), c.row) << c.typed;
    EXPECT_EQ(Check(), 0);
    TearDown();
    SetUp();
  }
}

TEST_F(InvoiceHeaderRun, SalespersonsAndSalesOrdersArePickedFromTheirLists) {
  struct Case {
    const char* keys;  // from the customer number on; the list is on view at the snap
    int row;
    const char* picked;
  } cases[] = {
      {"Enter Enter \"R*\" Enter", 11, "   * Salesperson       RK   Ravi Kumar"},
      {"Enter Enter \"R\" F2", 11, "   * Salesperson       RK   Ravi Kumar"},
      {"Enter Enter Enter F2", 12, "   * 2nd Salesperson   JD   Jane Doe"},
      {"Enter Enter Enter Enter Enter \"*\" Enter", 14, "   * Sales Order No        5001"},
      {"Enter Enter Enter Enter Enter F2", 14, "   * Sales Order No        5001"},
  };
  for (const Case& c : cases) {
    Create();
    // The first snap catches the open list, and the Enter after it picks the entry the list opens
    // on.
    EXPECT_EQ(Run(kNewInvoice + c.keys + " snap Enter snap " + kQuit), 0) << c.keys;
    // U+250C is the upper left corner of a box. Row 6 is blank on the header screen itself, so
    // finding it there shows that a list window is open.
    EXPECT_NE(Row(1, 6).find("\u250c"), std::string::npos) << c.keys << "\n" << screens_;
    EXPECT_EQ(Row(2, c.row), c.picked) << c.keys << "\n" << screens_;
    EXPECT_EQ(Check(), 0);
    TearDown();
    SetUp();
  }
}

TEST_F(InvoiceHeaderRun, TheSalesOrderMustBeOnFile) {
  struct Case {
    const char* typed;
    bool found;
    const char* row;  // row 14 afterwards
  } cases[] = {
      {"9999", false, "   * Sales Order No"},
      {"5001", true, "   * Sales Order No        5001"},  // in its stored form
  };
  for (const Case& c : cases) {
    Create();
    // Five Enters pass the customer number and name, both salespersons and the description, all
    // left as they are, to reach the sales order.
    std::string keys = kNewInvoice + "Enter Enter Enter Enter Enter \"" + c.typed +
                       "\" Enter snap Enter snap " + kQuit;
    EXPECT_EQ(Run(keys), 0) << c.typed;
    EXPECT_EQ(screens_.find("164 tavro4") != std::string::npos, !c.found) << screens_;
    // A number on file is read from the first snap. For one refused, that snap has the message up,
    // so the second is used, where the field is back to its earlier blank.
    EXPECT_EQ(Row(c.found ? 1 : 2, 14), c.row) << screens_;
    EXPECT_EQ(Check(), 0);
    TearDown();
    SetUp();
  }
}

}  // namespace
