// Invoice tickets: the line rules on their own, and whole invoices keyed headless into the
// tavro executable on data sets made from the example seed.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "frame/icmath.h"
#include "host/decimal.h"
#include "tavro/tavro5.h"
#include "tavro/tavro5_testing.h"

namespace {

using namespace tavrotest;

// EXPECT_TRUE does not stop a test, so a text that fails to parse is reported by its own words and
// the test goes on with whatever d then holds.
host::Decimal10 D(const char* text) {
  host::Decimal10 d{};
  EXPECT_TRUE(host::DecimalFromText(text, d)) << text;
  return d;
}

// Amounts are compared as text so that the places count as well as the value: "100.00" must come
// back with both decimals. It also makes a failed comparison readable.
std::string T(const host::Decimal10& d) { return host::DecimalToText(d); }

// ---- Line rules ------------------------------------------------------------------------

TEST(InvoiceLineRules, ATypedExtensionGivesTheUnitPrice) {
  // Extension 10.00 for 3 is cut to 3.33; 3 x 3.33 is 9.99, short of 10.00, so the price goes up
  // to 3.34. For 7, 1.42 gives 9.94 and becomes 1.43. Both signs negative still give a positive
  // price, as -10.00 / -3 shows.
  struct Case {
    int32_t qty;
    const char* extension;
    const char* price;
    bool raised;
  } cases[] = {
      {3, "10.00", "3.34", true},  {3, "9.99", "3.33", false},  {-3, "-10.00", "3.34", true},
      {-1, "-20.00", "20.00", false}, {7, "10.00", "1.43", true}, {1, "0.00", "0.00", false},
      {0, "5.00", "1.50", false},  // no quantity: the price stays
  };
  for (const Case& c : cases) {
    CTLine line{};
    line.Detail.Item.QtySold = c.qty;
    // The starting price shows through only in the case with quantity 0, where DeriveUnitPrice
    // returns before it writes. In the other cases it is overwritten.
    line.Detail.Item.UnitPrice = D("1.50");
    line.Detail.Item.Extension = D(c.extension);
    EXPECT_EQ(DeriveUnitPrice(line), c.raised) << c.qty << " " << c.extension;
    EXPECT_EQ(T(line.Detail.Item.UnitPrice), c.price) << c.qty << " " << c.extension;
    // A raised price overshoots, 3 x 3.34 being 10.02 against 10.00, so the line counts as
    // approximate. With quantity 0 the product is 0 and the extension 5.00, so that line is
    // approximate although no price was raised.
    EXPECT_EQ(IsApproximate(line), c.raised || c.qty == 0) << c.qty << " " << c.extension;
  }
}

TEST(InvoiceLineRules, AnExtensionTakesTheSignOfTheQuantity) {
  // The edges are the zeros. Quantity 0 counts as not negative, so it takes 0 and refuses -1. A
  // zero extension is not negative either, so quantity -1 refuses it.
  struct Case {
    int32_t qty;
    const char* extension;
    bool agrees;
  } cases[] = {
      {1, "5.00", true},  {0, "0", true},      {-1, "-20.00", true}, {5, "0", true},
      {0, "-1", false},   {1, "-0.01", false}, {-1, "0", false},     {-1, "20.00", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExtensionSignAgrees(c.qty, D(c.extension)), c.agrees) << c.qty << " " << c.extension;
}

TEST(InvoiceLineRules, TheLinesMustAddUpToTheTotalLessTax) {
  CTHeader ticket{};
  ticket.TicketAmount = D("107.00");
  ticket.TaxAmount = D("7.00");
  EXPECT_EQ(T(ExpectedExtensions(ticket)), "100.00");
  // Zero tax takes the other branch of ExpectedExtensions, which hands back TicketAmount without
  // subtracting.
  ticket.TaxAmount = DecZero;
  EXPECT_EQ(T(ExpectedExtensions(ticket)), "107.00");
}

// Only the ID, the selling price and the quantity per assembly are filled in. The rest of the item
// record stays at its initial value, so the cases built here say nothing about the description,
// unit, taxable or serial flag that SpreadAssembly copies.
AssemblyPart Part(const char* id, const char* price, const char* qty) {
  AssemblyPart part{};
  part.Item.ItemID = host::PStr<21>::of(id);
  part.Item.SellingPrice = D(price);
  part.ComponentQty = D(qty);
  return part;
}

TEST(InvoiceLineRules, AnAssemblysPriceIsSpreadOverItsComponents) {
  // Each price is for one assembly, so two at 39.00 spread 78.00: the weights are 39.98 and 48.00,
  // the first share 78.00 x 39.98 / 87.98 = 35.44, and the last part takes 42.56. In the returned
  // case the total and all weights are negative, so -30.00 x -5 / -20 gives -7.50 and the shares
  // keep the minus sign.
  struct Case {
    std::vector<AssemblyPart> parts;
    int32_t sold;
    const char* price;
    std::vector<int32_t> qty;
    std::vector<const char*> extension;
  } cases[] = {
      // 39.00 over 19.99 x 1 and 12.00 x 2 (43.99): 17.72 and what is left, 21.28.
      {{Part("HAMMER", "19.99", "1"), Part("DRIVER", "12.00", "2")}, 1, "39.00", {1, 2},
       {"17.72", "21.28"}},
      {{Part("HAMMER", "19.99", "1"), Part("DRIVER", "12.00", "2")}, 2, "39.00", {2, 4},
       {"35.44", "42.56"}},
      // Three equal shares of 10.00: the last takes the cent.
      {{Part("A", "1", "1"), Part("B", "1", "1"), Part("C", "1", "1")}, 1, "10.00", {1, 1, 1},
       {"3.33", "3.33", "3.34"}},
      // No selling prices: by quantity.
      {{Part("A", "0", "1"), Part("B", "0", "3")}, 1, "8.00", {1, 3}, {"2.00", "6.00"}},
      // A returned assembly.
      {{Part("A", "5", "1"), Part("B", "15", "1")}, -1, "30.00", {-1, -1}, {"-7.50", "-22.50"}},
  };
  for (const Case& c : cases) {
    std::vector<CTLine> lines = SpreadAssembly(c.parts, c.sold, D(c.price));
    ASSERT_EQ(lines.size(), c.parts.size());
    host::Decimal10 sum = DecZero;
    for (size_t i = 0; i < lines.size(); ++i) {
      const CTLine& line = lines[i];
      EXPECT_EQ(line.Detail.Item.ItemID.view(), c.parts[i].Item.ItemID.view());
      EXPECT_EQ(line.Detail.Item.QtySold, c.qty[i]) << c.price << " part " << i;
      EXPECT_EQ(T(line.Detail.Item.Extension), c.extension[i]) << c.price << " part " << i;
      EXPECT_TRUE(line.Detail.InUse && line.Detail.Dirty);
      // The unit price is the one a typed extension would give.
      CTLine typed = line;
      // DeriveUnitPrice works from the extension and the quantity alone and ignores the price
      // already there, so running it again on a copy must give the same price.
      DeriveUnitPrice(typed);
      EXPECT_EQ(typed.Detail.Item.UnitPrice, line.Detail.Item.UnitPrice);
      sum = AddDec(sum, line.Detail.Item.Extension);
    }
    // This holds to the cent because the last part gets the total less the shares before it, not a
    // rounded share of its own.
    EXPECT_EQ(T(sum), T(MulDec(LongToDec(c.sold), D(c.price))));
  }
}

// ---- Whole invoices ----------------------------------------------------------------------

TEST_F(InvoiceRun, TheLinesScreenShowsThreeLineGroupsAndTheTotals) {
  Create();
  // The entries follow the order of the fields the cursor stops at: item ID, description, taxable,
  // quantity, serial number, unit price, extension. An empty entry leaves its field as it is.
  // Total 107 less tax 7 gives the expected 100.00, and the typed extension 10 for quantity 3
  // gives the price 3.34 with its mark.
  std::string keys = kNewInvoice + Header("107", "7") +
                     Keys({"HAMMER-16", "", "", "3", "SN-1", "", "10"}) + "snap " + kQuit;
  EXPECT_EQ(Run(keys), 0);
  const char* rows[] = {
      "", "",
      "     Location A  Main Street Store                        Date 12/21/26",
      "     Ticket Number A101       Ticket Type I Invoice",
      "",
      "  1  * Item ID   HAMMER-16              Claw hammer 16 oz",
      "       Taxable?  Y                      Unit of Measure EA    Qty Sold    3",
      "                                        Serial Number   SN-1",
      "                                        Unit Price          3.34 (app.)",
      "                                        Extension           10.00",
      "  2  * Item ID",
      "       Taxable?  N                      Unit of Measure       Qty Sold    0",
      "                                        Serial Number",
      "                                        Unit Price          0.00",
      "                                        Extension            0.00",
      "  3  * Item ID",
      "       Taxable?  N                      Unit of Measure       Qty Sold    0",
      "                                        Serial Number",
      "                                        Unit Price          0.00",
      "                                        Extension            0.00",
      "",
      "                                                 Total Extensions        10.00",
      "                                           Expected Invoice Total       100.00",
      " F5:Del Line  F6:Review",
  };
  // The table starts at screen row 2, hence the offset: row 7, the first line group, is rows[5].
  for (int r = 2; r <= 25; ++r) EXPECT_EQ(Row(1, r), rows[r - 2]) << "row " << r;
  EXPECT_EQ(Check(), 0);
}

// The same two extensions are tried with and without tax, so each is right once and wrong once:
// 100 fits 107 less 7, and 107 fits only when the tax is 0.
TEST_F(InvoiceRun, TheLinesMustAddUpToTheInvoiceTotalLessTax) {
  struct Case {
    const char* tax;
    const char* extension;
    bool accepted;
  } cases[] = {
      {"7", "100", true}, {"7", "107", false}, {"0", "107", true}, {"0", "100", false},
  };
  for (const Case& c : cases) {
    Create();
    // The third argument of Line is the unit price. With quantity 1 the extension comes out equal
    // to it, so c.extension can be keyed there.
    std::string keys = kNewInvoice + Header("107", c.tax) + Line("HAMMER-16", "1", c.extension) +
                       "snap End snap ";
    // An accepted invoice goes on to the payment screen and is stored with its batch. A refused
    // one stays on the lines screen with message 156, so the keys go on with Enter and then quit.
    keys += c.accepted ? PayCash("107") + kStoreBatch + "Esc\n" : std::string("Enter ") + kQuit;
    EXPECT_EQ(Run(keys), 0) << c.tax << " " << c.extension;
    std::string expected = c.tax[0] == '7' ? "100.00" : "107.00";
    EXPECT_NE(Row(1, 24).find("Expected Invoice Total       " + expected), std::string::npos)
        << Snap(1);
    // The message must be there exactly when the case is refused, so one comparison covers both
    // outcomes.
    EXPECT_EQ(Snap(2).find("156 TAVRO5") != std::string::npos, !c.accepted) << Snap(2);
    if (c.accepted) {
      EXPECT_NE(Snap(2).find("Method of Payment"), std::string::npos) << Snap(2);
      json t = Ticket101();
      EXPECT_EQ(t["TaxAmount"], c.tax[0] == '7' ? "7.00" : "0.00");
      EXPECT_EQ(t["Lines"].size(), 1u);
      // The payment covers the whole ticket amount, tax included, so it is 107.00 in both accepted
      // cases although the lines add up to 100.00 in one of them.
      EXPECT_EQ(t["Payment"]["CashAmount"], "107.00");
      EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"107.00","TotalDeposit":"107.00")"),
                std::string::npos);
    } else {
      // FinishLines saves only after the totals agree, so a refused invoice that is then quit must
      // leave no ticket A101 in the export.
      EXPECT_EQ(Export().find("A101"), std::string::npos);
    }
    EXPECT_EQ(Check(), 0);
    // Each case needs a data set of its own, so the fixture is taken down and set up again by
    // hand. The SetUp after the last case leaves one for the TearDown that the framework runs
    // itself.
    TearDown();
    SetUp();
  }
}

// The cases go through the outcomes of EnterItemID: not on file, malformed, an empty list, a list
// left without a choice, and an item picked. The last one replaces an item through
// EnterDescription, where a changed description opens the list.
TEST_F(InvoiceRun, AnItemIDMustNameAnItem) {
  struct Case {
    const char* keys;     // typed into the item ID of line 1
    const char* message;  // shown; empty: none
    const char* row7;     // line 1 afterwards
  } cases[] = {
      {"\"NOPE\" Enter snap Enter", "50 TAVRO5", "  1  * Item ID"},
      {"\"   \" Enter snap Enter", "12 TAVRO5", "  1  * Item ID"},
      {"\"ZZZ*\" Enter snap Enter", "50 TAVRO5", "  1  * Item ID"},  // nothing in the list
      {"\"HAM*\" Enter snap Esc", "", "  1  * Item ID"},              // the list left
      {"\"SCR*\" Enter snap Enter", "",
       "  1  * Item ID   SCREWDRIVER            Screwdriver set"},
      {"\"HAM\" F2 snap Enter", "",  // F2: the list from the typed text
       "  1  * Item ID   HAMMER-16              Claw hammer 16 oz"},
      {"\"HAMMER-16\" Enter \"screw\" Enter snap Enter", "",  // by description
       "  1  * Item ID   SCREWDRIVER            Screwdriver set"},
  };
  for (const Case& c : cases) {
    Create();
    // The lines are not ended in these cases, so the header amount plays no part and only has to
    // be accepted.
    std::string keys = kNewInvoice + Header("1", "0") + c.keys + " snap " + kQuit;
    EXPECT_EQ(Run(keys), 0) << c.keys;
    if (*c.message != '\0') {
      EXPECT_NE(Snap(1).find(c.message), std::string::npos) << c.keys << "\n" << Snap(1);
    } else {
      // Every message of this screen carries the where-text, so its absence shows that no message
      // came up. Leaving the list is such a case: pick 3 keeps the message number at 0, and Refuse
      // then shows nothing.
      EXPECT_EQ(Snap(1).find("TAVRO5"), std::string::npos) << c.keys << "\n" << Snap(1);
    }
    // The second snapshot is taken once the message or list is gone. After a refusal the typed
    // text must have been put back to the previous one, which is empty on a new line.
    EXPECT_EQ(Row(2, 7), c.row7) << c.keys << "\n" << Snap(2);
    EXPECT_EQ(Check(), 0);
    TearDown();
    SetUp();
  }
}

TEST_F(InvoiceRun, AReturnLineKeepsTheSignOfItsQuantity) {
  Create();
  // Six entries leave the cursor on the extension, already -20.00 from -1 x 20. Typing 20 there
  // disagrees with the negative quantity and brings message 170. The Enter after the snapshot
  // clears it, and End can then finish because the total still stands at -20.00.
  std::string keys = kNewInvoice + Header("-20", "0") + Keys({"HAMMER-16", "", "", "-1", "", "20"}) +
                     "snap \"20\" Enter snap Enter snap End " + PayCash("-20") + kStoreBatch +
                     "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_NE(Row(1, 11).find("Extension          -20.00"), std::string::npos) << Snap(1);
  EXPECT_NE(Snap(2).find("170 TAVRO5"), std::string::npos) << Snap(2);
  // The refused 20 must not stay on the screen or in the total; EnterExtension puts the previous
  // extension back before it refuses.
  EXPECT_NE(Row(3, 11).find("Extension          -20.00"), std::string::npos) << Snap(3);
  json line = Ticket101()["Lines"][0];
  EXPECT_EQ(line["QtySold"], -1);
  EXPECT_EQ(line["Extension"], "-20.00");
  EXPECT_EQ(Check(), 0);
}

// Quantity 2 is refused for a serialized item while -1, a return, is taken. The extension is then
// -1 x 129 = -129.00, which matches the header total, so the invoice can be ended.
TEST_F(InvoiceRun, ASerializedItemIsSoldOneAtATime) {
  Create();
  std::string keys = kNewInvoice + Header("-129", "0") +
                     "\"DRILL-18V\" Enter Enter Enter \"2\" Enter snap Enter \"-1\" Enter snap " +
                     "\"SN-0042\" Enter \"129\" Enter Enter End " + PayCash("-129") +
                     kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_NE(Snap(1).find("112 TAVRO5"), std::string::npos) << Snap(1);
  EXPECT_NE(Row(2, 8).find("Qty Sold   -1"), std::string::npos) << Snap(2);
  EXPECT_EQ(Snap(2).find("112 TAVRO5"), std::string::npos) << Snap(2);
  json line = Ticket101()["Lines"][0];
  EXPECT_EQ(line["QtySold"], -1);
  EXPECT_EQ(line["SerialNo"], "SN-0042");
  EXPECT_EQ(line["Extension"], "-129.00");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, ATypedExtensionShowsWhenItsPriceIsApproximate) {
  Create();
  // Two lines with the same item and quantity differ only in the typed extension, the fourth
  // argument of Line. They add up to 10.00 + 9.99 = 19.99, the invoice total.
  std::string keys = kNewInvoice + Header("19.99", "0") + Line("HAMMER-16", "3", "", "10") +
                     Line("HAMMER-16", "3", "", "9.99") + "snap End " + PayCash("19.99") +
                     kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_EQ(Row(1, 10).substr(40), "Unit Price          3.34 (app.)") << Snap(1);
  // The whole rest of the row from column 41 is compared, so this also proves that the mark is
  // missing: 3 x 3.33 is exactly 9.99.
  EXPECT_EQ(Row(1, 15).substr(40), "Unit Price          3.33") << Snap(1);
  EXPECT_NE(Row(1, 23).find("Total Extensions        19.99"), std::string::npos) << Snap(1);
  json lines = Ticket101()["Lines"];
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["UnitPrice"], "3.34");
  EXPECT_EQ(lines[0]["Extension"], "10.00");
  EXPECT_EQ(lines[1]["UnitPrice"], "3.33");
  EXPECT_EQ(lines[1]["Extension"], "9.99");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, AnAssemblyIsSoldAsItsComponents) {
  Create();
  // TOOLKIT (39.00) is a hammer and two screwdrivers.
  std::string keys = kNewInvoice + Header("49", "0") + Line("NAILS-2IN", "4", "2.50") +
                     "\"TOOLKIT\" Enter snap PgUp snap End " + PayCash("49") + kStoreBatch +
                     "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  // The cursor waits on the line after the components.
  EXPECT_EQ(Row(1, 7), "  4  * Item ID") << Snap(1);
  // 10.00 for the nails (4 x 2.50) plus 39.00 for the assembly. ExplodeAssembly adds the sum of
  // the component extensions to the running total itself.
  EXPECT_NE(Row(1, 23).find("Total Extensions        49.00"), std::string::npos) << Snap(1);
  EXPECT_NE(Row(2, 12).find("  2  * Item ID   HAMMER-16              Claw hammer 16 oz"),
            std::string::npos)
      << Snap(2);
  EXPECT_NE(Row(2, 17).find("  3  * Item ID   SCREWDRIVER"), std::string::npos) << Snap(2);
  json lines = Ticket101()["Lines"];
  ASSERT_EQ(lines.size(), 3u);
  const char* ids[] = {"NAILS-2IN", "HAMMER-16", "SCREWDRIVER"};
  const int qty[] = {4, 1, 2};
  // The shares of 39.00 are the ones worked out in the spreading test, 17.72 and 21.28, here read
  // back from the stored ticket.
  const char* ext[] = {"10.00", "17.72", "21.28"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i]["ItemID"], ids[i]);
    EXPECT_EQ(lines[i]["QtySold"], qty[i]);
    EXPECT_EQ(lines[i]["Extension"], ext[i]);
  }
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, AnAssemblyThatDoesNotFitIsRefused) {
  // A ticket of 998 lines: line 999 takes one more item, not the two components of TOOLKIT.
  json lines = json::array();
  // 998 lines are the one count that tells the two checks apart. TOOLKIT needs 999 + 2 - 1 = 1000
  // lines and is refused, while a single item needs 999, exactly kMaxInvoiceLines.
  for (int i = 0; i < 998; ++i)
    lines.push_back({{"ItemID", "NAILS-2IN"}, {"QtySold", 1}, {"UnitPrice", "1.00"},
                     {"Extension", "1.00"}});
  // The seed has to be changed before Create makes the data set from it. The ticket amount is set
  // to 998.00 so that it agrees with 998 lines of 1.00 and no tax.
  json& ticket = seed_["files"]["ICCTHDR"][0];
  ticket["Lines"] = lines;
  ticket["TicketAmount"] = "998.00";
  ticket["TaxAmount"] = "0";
  Create();
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter Enter Enter \"Y\" Enter " +
                     Keys({"", "", "", "", "", "", "", "", ""}) + "F6 \"998\" Enter " +
                     Keys({"", "", "", "", "", "", ""}) + "\"TOOLKIT\" Enter snap Enter " +
                     "\"HAMMER-16\" Enter snap " + kQuit;
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_NE(Snap(1).find("275 TAVRO5"), std::string::npos) << Snap(1);
  EXPECT_NE(Row(2, 17).find("999  * Item ID   HAMMER-16"), std::string::npos) << Snap(2);
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, ATwoPageInvoiceIsScrolledAndReviewed) {
  Create();
  std::string keys = kNewInvoice + Header("10", "0") + Line("HAMMER-16", "1", "1") +
                     Line("SCREWDRIVER", "1", "2") + Line("NAILS-2IN", "1", "3") +
                     Line("GIFTCARD", "1", "4") + "snap PgUp snap PgDn snap F6 \"2\" Enter snap " +
                     "End " + PayCash("10") + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  struct Page {
    int snap;
    const char* first;   // row 7
    const char* second;  // row 12
  } pages[] = {
      {1, "  4  * Item ID   GIFTCARD", "  5  * Item ID"},
      {2, "  1  * Item ID   HAMMER-16", "  2  * Item ID   SCREWDRIVER"},
      {3, "  4  * Item ID   GIFTCARD", "  5  * Item ID"},
      {4, "  1  * Item ID   HAMMER-16", "  2  * Item ID   SCREWDRIVER"},
  };
  for (const Page& p : pages) {
    // rfind from position 0 compares only the start of the row, which goes on with the item's
    // description.
    EXPECT_EQ(Row(p.snap, 7).rfind(p.first, 0), 0u) << Snap(p.snap);
    EXPECT_EQ(Row(p.snap, 12).rfind(p.second, 0), 0u) << Snap(p.snap);
    // The total covers the whole ticket, 1 + 2 + 3 + 4, so it must stay the same whichever page is
    // shown.
    EXPECT_NE(Row(p.snap, 23).find("Total Extensions        10.00"), std::string::npos);
  }
  json lines = Ticket101()["Lines"];
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3]["ItemID"], "GIFTCARD");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, ADeletedLineLeavesTheTotalAndTheLinesCloseUp) {
  Create();
  std::string keys = kNewInvoice + Header("20", "0") + Line("HAMMER-16", "1", "10") +
                     Line("SCREWDRIVER", "1", "20") + "F6 \"1\" Enter F5 snap End " +
                     PayCash("20") + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  EXPECT_EQ(Row(1, 7).rfind("  1  * Item ID   SCREWDRIVER", 0), 0u) << Snap(1);
  EXPECT_EQ(Row(1, 12), "  2  * Item ID") << Snap(1);
  EXPECT_NE(Row(1, 23).find("Total Extensions        20.00"), std::string::npos) << Snap(1);
  json lines = Ticket101()["Lines"];
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["ItemID"], "SCREWDRIVER");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, APaidInvoiceChangedInEditModeIsPostedWithItsLinesInOrder) {
  Create();
  // 40.00 + 35.00 + 25.00 and 7.00 tax, for customer 1001: 57.00 charged, 50.00 in cash.
  std::string keys = kNewInvoice + Header("107", "7", "1001") + Line("HAMMER-16", "2", "20") +
                     Line("SCREWDRIVER", "1", "35") + Line("NAILS-2IN", "5", "5") + "End " +
                     "\"57\" Enter Enter \"50\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys), 0);
  json first = Ticket101();
  ASSERT_EQ(first["Lines"].size(), 3u);
  EXPECT_EQ(first["CustomerNo"], 1001);
  EXPECT_EQ(first["Payment"]["ChargeAmount"], "57.00");
  EXPECT_EQ(first["Payment"]["CashAmount"], "50.00");
  EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"107.00","TotalDeposit":"50.00")"),
            std::string::npos);
  EXPECT_EQ(Check(), 0);

  // Changed: the description, and a serial number on line 2 (reached with F6).
  keys = std::string(kOpenTodayA) + "\"101\" Enter Enter Enter \"Y\" Enter " +
         Keys({"", "", "", "", "counter sale", "", "", "", ""}) + "F6 \"2\" Enter " +
         Keys({"", "", "", "", "SN-7"}) + "End End \"Y\" Enter " + kStoreBatch + "Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  json second = Ticket101();
  EXPECT_EQ(second["Description"], "counter sale");
  ASSERT_EQ(second["Lines"].size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    json expected = first["Lines"][i];
    if (i == 1) expected["SerialNo"] = "SN-7";
    EXPECT_EQ(second["Lines"][i], expected) << i;
  }
  // The second run keys no payment amounts, so the charge of 57.00 and the cash of 50.00 must
  // survive the lines being saved again.
  EXPECT_EQ(second["Payment"], first["Payment"]);
  // The batch totals were not counted twice.
  EXPECT_NE(Dump("ICBTCHDR").find(R"("TotalSales":"107.00","TotalDeposit":"50.00")"),
            std::string::npos)
      << Dump("ICBTCHDR");
  EXPECT_EQ(Check(), 0);
}

TEST_F(InvoiceRun, ALoadedInvoiceTakesItsDescriptionsAndSerialFlagsFromTheItems) {
  json& ticket = seed_["files"]["ICCTHDR"][0];
  // The added line holds only an ID and zeros. Its description and serial flag must therefore come
  // from the item master when the page is loaded, and the zero extension leaves the ticket's total
  // as it was.
  ticket["Lines"].push_back({{"ItemID", "DRILL-18V"}, {"QtySold", 0}, {"UnitPrice", "0"},
                             {"Extension", "0"}});
  Create();
  std::string keys = std::string(kOpenSeededBatch) + "\"100\" Enter Enter Enter \"Y\" Enter " +
                     Keys({"", "", "", "", "", "", "", "", ""}) + "snap F6 \"2\" Enter " +
                     Keys({"", "", ""}) + "\"2\" Enter snap Enter " + kQuit;
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_NE(Row(1, 7).find("HAMMER-16              Claw hammer 16 oz"), std::string::npos)
      << Snap(1);
  EXPECT_NE(Row(1, 8).find("Unit of Measure EA"), std::string::npos) << Snap(1);
  EXPECT_NE(Row(1, 12).find("DRILL-18V              Cordless drill 18 V"), std::string::npos)
      << Snap(1);
  EXPECT_NE(Snap(2).find("112 TAVRO5"), std::string::npos) << Snap(2);
  EXPECT_EQ(Check(), 0);
}

}  // namespace
