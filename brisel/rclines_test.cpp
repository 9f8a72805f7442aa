// Receipt lines: the computations of a line on their own, and lines keyed headless into the
// brisel executable on data sets made from the example seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brisel/brisel.h"
#include "brisel/rcitem.h"
#include "brisel/rclinecalc.h"
#include "brisel/rclines_testing.h"
#include "frame/icmath.h"
#include "host/decimal.h"

namespace {

using namespace brtest;

host::Decimal10 D(const char* text) {
  host::Decimal10 d{};
  EXPECT_TRUE(host::DecimalFromText(text, d)) << text;
  return d;
}

std::string T(const host::Decimal10& d) { return host::DecimalToText(d); }

PODetailRecord OrderLine(const char* unit, int32_t factor, int32_t ordered, int32_t received,
                         int32_t canceled) {
  PODetailRecord o{};
  o.POUnit = unit;
  o.POUnitFactor = factor;
  o.POLineQty = ordered;
  o.POQtyReceivedToDate = received;
  o.POQtyCanceledToDate = canceled;
  return o;
}

// ---- Quantities --------------------------------------------------------------------------

TEST(ReceiptLineQuantities, AnOrderLineIsOpenInOrderUnitsOrElseInStockUnits) {
  struct Case {
    const char* unit;
    int32_t factor, ordered, received, canceled;
    int32_t open;
    const char* lineUnit;
    int32_t lineFactor, receivedAfter;
  } cases[] = {
      {"EA", 1, 12, 5, 0, 7, "EA", 1, 2},
      {"CS", 12, 10, 24, 12, 7, "CS", 12, 2},      // whole cases so far: in cases
      {"CS", 12, 10, 30, 0, 90, "EA", 1, 24},      // 30 is not whole cases: in stock units
      {"CS", 12, 10, 0, 5, 115, "EA", 1, 24},
      {"BOX", 0, 20, 0, 0, 20, "BOX", 0, 2},       // no factor counts as 1
  };
  for (const Case& c : cases) {
    ReceiptLine line{};
    line.Detail.UnitOfMeasure = c.unit;
    line.Detail.UnitFactor = c.factor;
    int32_t received = 2;
    int32_t open = -1;
    ConvertOrderQuantities(OrderLine(c.unit, c.factor, c.ordered, c.received, c.canceled),
                           host::PStr<4>::of("EA"), line, received, open);
    EXPECT_EQ(open, c.open) << c.unit << " " << c.received;
    EXPECT_EQ(line.Detail.UnitOfMeasure.str(), c.lineUnit) << c.unit << " " << c.received;
    EXPECT_EQ(line.Detail.UnitFactor, c.lineFactor) << c.unit << " " << c.received;
    EXPECT_EQ(received, c.receivedAfter) << c.unit << " " << c.received;
  }
}

TEST(ReceiptLineQuantities, AStoredLineIsOpenInItsOwnUnit) {
  PODetailRecord cases = OrderLine("CS", 12, 10, 30, 0);
  ReceiptLine line{};
  line.Detail.UnitFactor = 1;  // taken in stock units
  EXPECT_EQ(OpenInLineUnit(cases, line), 90);
  line.Detail.UnitFactor = 12;
  EXPECT_EQ(OpenInLineUnit(cases, line), 8);
}

TEST(ReceiptLineQuantities, WhatRemainsOnOrder) {
  struct Case {
    int32_t open, canceled, received, remaining;
  } cases[] = {
      {7, 0, 7, 0}, {7, 0, 3, 4}, {7, 2, 3, 2}, {7, 5, 3, 0},  // more than open: 0
      {7, 0, -2, 0},                                            // a return leaves nothing
      {-3, 0, 0, 0},                                            // above the open quantity
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ReceiptLine line{};
    line.QtyOpen = c.open;
    line.QtyCanceled = c.canceled;
    line.Detail.QtyReceived = c.received;
    line.QtyRemaining = 99;
    CalcRemaining(line);
    EXPECT_EQ(line.QtyRemaining, c.remaining) << c.open << " " << c.canceled << " " << c.received;
  }
}

// ---- Unit cost and extension ---------------------------------------------------------------

TEST(ReceiptLineCost, TheUnitCostAnExtensionGives) {
  struct Case {
    const char* extension;
    int32_t quantity;
    const char* unitCost;
    bool approximate;
  } cases[] = {
      {"10.00", 4, "2.50", false}, {"10.00", 3, "3.34", true},   {"102.00", 7, "14.58", true},
      {"-5.00", -2, "2.50", false}, {"-10.00", -3, "3.34", true}, {"0", 3, "0.00", false},
      {"10.00", 0, "0.00", false},  // no quantity: no unit cost
  };
  for (const Case& c : cases) {
    host::Decimal10 unitCost = D("9.99");
    EXPECT_EQ(UnitCostFromExtension(D(c.extension), c.quantity, unitCost), c.approximate)
        << c.extension << " " << c.quantity;
    EXPECT_EQ(T(unitCost), c.unitCost) << c.extension << " " << c.quantity;
  }
  ReceiptLine line{};
  line.Detail.Extension = D("10.00");
  line.Detail.QtyReceived = 3;
  CostFromExtension(line);
  EXPECT_TRUE(CostIsApproximate(line));
  EXPECT_EQ(line.CostNote.str(), "(app)");
  line.Detail.QtyReceived = 5;  // a new quantity at the approximate cost
  Extend(line);
  EXPECT_EQ(T(line.Detail.Extension), "16.70");
  EXPECT_FALSE(CostIsApproximate(line));
  EXPECT_EQ(line.CostNote.str(), "      ");
}

TEST(ReceiptLineCost, TheDefaultUnitCostIsPerUnitOfTheLine) {
  ICMasterRecord item{};
  ICAuxRecord aux{};
  item.ItemCost = D("1.10");
  ReceiptLine line{};
  line.Detail.UnitFactor = 5;
  DefaultUnitCost(line, item, aux);  // no receiving cost: the item's cost
  EXPECT_EQ(T(line.UnitCost), "5.50");
  aux.AuxCost = D("8.25");
  line.Detail.UnitFactor = 1;
  DefaultUnitCost(line, item, aux);
  EXPECT_EQ(T(line.UnitCost), "8.25");
}

TEST(ReceiptLineUnits, TheUnitsOfAnItem) {
  ICMasterRecord item{};
  item.StockUnit = "LB";
  item.PurchaseUnit = "BOX";
  item.PurchaseFactor = 5;
  ICAuxRecord aux{};
  aux.AltUnit = "KEG";
  aux.AltFactor = 50;
  struct Case {
    const char* typed;
    bool ok;
    const char* unit;
    int32_t factor;
  } cases[] = {
      {"LB", true, "LB", 1}, {"KEG", true, "KEG", 50}, {"box", true, "BOX", 5},
      {"EA", false, "EA", -1},
  };
  for (const Case& c : cases) {
    host::PStr<4> unit = host::PStr<4>::of(c.typed);
    int32_t factor = -1;
    EXPECT_EQ(UnitFactorOf(item, aux, unit, factor), c.ok) << c.typed;
    EXPECT_EQ(unit.str(), c.unit) << c.typed;
    EXPECT_EQ(factor, c.factor) << c.typed;
  }
  aux.AltUnit.clear();  // an item without an alternative unit has no empty unit either
  host::PStr<4> empty{};
  int32_t factor = -1;
  EXPECT_FALSE(UnitFactorOf(item, aux, empty, factor));
}

// ---- Totals and details ----------------------------------------------------------------------

class ReceiptTotals : public ::testing::Test {
 protected:
  void SetUp() override {
    host::ClearRecord(CurHeader);
    host::ClearRecord(PrevHeader);
    host::ClearRecord(CurWork);
    host::ClearRecord(PrevWork);
    for (int k = 0; k <= kPageLines; ++k) {
      host::ClearRecord(LinePage[k]);
      host::ClearRecord(PrevLinePage[k]);
    }
    DetailRecordCount = 0;
    CurLine = 1;
    FieldOK = 1;
    MessageNo = 0;
  }
};

TEST_F(ReceiptTotals, ALineCountsByDifferenceInReceiptsOrReturns) {
  LinePage[1].Detail.Extension = D("102.00");
  UpdateTotalsForLine(1);
  PrevLinePage[1] = LinePage[1];
  LinePage[2].Detail.Extension = D("-5.00");
  UpdateTotalsForLine(2);
  PrevLinePage[2] = LinePage[2];
  EXPECT_EQ(T(CurHeader.Receipt.ReceiptsAmount), "102.00");
  EXPECT_EQ(T(CurHeader.Receipt.ReturnsAmount), "-5.00");
  EXPECT_EQ(T(CurWork.NetMerchandise), "97.00");

  LinePage[1].Detail.Extension = D("-20.00");  // the receipt line becomes a return
  UpdateTotalsForLine(1);
  EXPECT_EQ(T(CurHeader.Receipt.ReceiptsAmount), "0.00");
  EXPECT_EQ(T(CurHeader.Receipt.ReturnsAmount), "-25.00");
  EXPECT_EQ(T(CurWork.NetMerchandise), "-25.00");
  // Taking back a screen's previous values keeps the lines' amounts.
  EXPECT_EQ(PrevHeader.Receipt.ReturnsAmount, CurHeader.Receipt.ReturnsAmount);
  EXPECT_EQ(PrevWork.NetMerchandise, CurWork.NetMerchandise);
}

TEST_F(ReceiptTotals, TheDetailLimitCountsEveryDetailThatIsStored) {
  DetailRecordCount = 999;
  ReceiptLine& line = LinePage[1];
  line.InUse = 1;  // an item taken, nothing received yet: stored as a detail all the same
  EXPECT_TRUE(CheckDetailLimit());
  EXPECT_EQ(DetailRecordCount, 999);
  EXPECT_EQ(MessageNo, 136);
  EXPECT_FALSE(FieldOK);

  DetailRecordCount = 998;
  FieldOK = 1;
  MessageNo = 0;
  EXPECT_FALSE(CheckDetailLimit());
  EXPECT_EQ(DetailRecordCount, 999);
  EXPECT_TRUE(FieldOK);

  // A serialized line stores one detail a piece, a cancellation one more.
  PrevLinePage[1] = line;
  line.Serialized = 1;
  line.Detail.QtyReceived = 35;
  line.QtyCanceled = 2;
  DetailRecordCount = 1;
  EXPECT_FALSE(CheckDetailLimit());
  EXPECT_EQ(DetailRecordCount, 36);
}

// ---- Lines keyed into the program ---------------------------------------------------------------

TEST_F(ReceiptLinesRun, ALineOfTheOrderReceivesCancelsAndKeepsWhatRemains) {
  Create();
  std::string keys = kReceiptOfOrder4001 + "snap\n" +
                     "\"3\" Enter Enter snap\n" +                  // received 3 (79 on the cost)
                     "F6 \"1\" Enter Enter \"2\" Enter snap\n" +  // canceled 2
                     "F6 \"1\" Enter Enter \"8\" Enter snap Enter snap\n" + kStoreAndLeave;
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  // Open 7 of 12, all offered as received; the cases of the second line came in units.
  EXPECT_NE(RowOf(Snap(1), 8).find("Received    7"), std::string::npos) << Snap(1);
  EXPECT_NE(RowOf(Snap(1), 10).find("Remaining on Order    0"), std::string::npos) << Snap(1);
  EXPECT_NE(RowOf(Snap(1), 14).find("Unit EA    Canceled    0  Received   90"), std::string::npos)
      << Snap(1);
  EXPECT_NE(RowOf(Snap(2), 10).find("Remaining on Order    4"), std::string::npos) << Snap(2);
  EXPECT_NE(RowOf(Snap(3), 8).find("Canceled    2  Received    3"), std::string::npos) << Snap(3);
  EXPECT_NE(RowOf(Snap(3), 10).find("Remaining on Order    2"), std::string::npos) << Snap(3);
  EXPECT_NE(Snap(4).find("131 BRISEL"), std::string::npos) << Snap(4);
  // Refused, the cancellation is as it was and so is what remains.
  EXPECT_NE(RowOf(Snap(5), 8).find("Canceled    2  Received    3"), std::string::npos) << Snap(5);
  EXPECT_NE(RowOf(Snap(5), 10).find("Remaining on Order    2"), std::string::npos) << Snap(5);

  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 6u) << Dump("ICRCPTHD");
  EXPECT_EQ(lines[0]["QtyReceived"], 3);
  EXPECT_EQ(lines[0]["Extension"], "43.74");  // 3 at the cost 102.00 over 7 gives, 14.58
  EXPECT_EQ(lines[1]["CancelFlag"], 1);
  EXPECT_EQ(lines[1]["QtyReceived"], 2);
  EXPECT_EQ(lines[2]["ItemID"], "SCREWDRIVER");
  EXPECT_EQ(lines[2]["UnitOfMeasure"], "EA");
  EXPECT_EQ(lines[2]["UnitFactor"], 1);
  EXPECT_EQ(lines[2]["QtyReceived"], 90);
  for (size_t i = 3; i < 6; ++i) EXPECT_EQ(lines[i]["SerialNo"], "unknown");  // the drills
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptLinesRun, AReturnTakesANegativeExtensionOnly) {
  Create();
  std::string keys = kReceiptOfVendor100 + ItemLine("HAMMER-16", "-2") +
                     "Enter \"5.00\" Enter snap Enter snap \"-5.00\" Enter snap\n" +
                     kStoreAndLeave;
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("146 BRISEL"), std::string::npos) << Snap(1);
  // The refused amount is gone and has moved nothing.
  EXPECT_NE(RowOf(Snap(2), 10).find("Extension                -16.50"), std::string::npos)
      << Snap(2);
  EXPECT_NE(RowOf(Snap(2), 24).find("Net Merchandise           -16.50"), std::string::npos)
      << Snap(2);
  EXPECT_NE(RowOf(Snap(3), 10).find("Remaining on Order    0"), std::string::npos) << Snap(3);
  EXPECT_NE(RowOf(Snap(3), 24).find("-5.00"), std::string::npos) << Snap(3);
  for (const json& h : Dumped("ICRCPTHD")) {
    if (h["ReceiptNo"] != 2) continue;
    EXPECT_EQ(h["ReturnsAmount"], "-5.00");
    EXPECT_EQ(h["ReceiptsAmount"], "0.00");
  }
  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["QtyReceived"], -2);
  EXPECT_EQ(lines[0]["Extension"], "-5.00");
  EXPECT_EQ(Check(), 0) << checked_;
}

// A unit cost whose extension would not fit the line is refused, and the line keeps its
// cost; so is an extension typed that large.
TEST_F(ReceiptLinesRun, AnExtensionTooLargeForTheLineIsRefused) {
  Create();
  std::string keys = kReceiptOfVendor100 + ItemLine("HAMMER-16", "9999") +
                     "\"999999999\" Enter snap Enter Enter\n" +  // the unit cost
                     "\"99999999999\" Enter snap Enter\n" +          // the extension
                     kStoreAndLeave;
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("147 BRISEL"), std::string::npos) << Snap(1);
  EXPECT_NE(Snap(2).find("147 BRISEL"), std::string::npos) << Snap(2);
  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 1u) << Dump("ICRCPTHD");
  EXPECT_EQ(lines[0]["Extension"], "82491.75");  // 9999 at 8.25
  EXPECT_EQ(Check(), 0) << checked_;
}

// A line with an order number but no item takes no quantity or amount (message 75), so the
// receipt's totals hold only what its stored lines hold.
TEST_F(ReceiptLinesRun, ALineWithoutAnItemTakesNoAmounts) {
  Create();
  // An order number typed on line 1, then Up to its item and Enter past it empty: the cursor
  // is on the received quantity.
  std::string keys = kReceiptOfVendor100 +
                     "\"4001\" Enter Up Enter \"12\" Enter snap Enter snap Esc \"Y\" Enter\n";
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("75 BRISEL"), std::string::npos) << Snap(1);
  EXPECT_NE(RowOf(Snap(2), 8).find("Received    0"), std::string::npos) << Snap(2);
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptLinesRun, AnApproximateUnitCostIsMarkedAndARecomputedExtensionTold) {
  Create();
  // Up three times from the next line's order number: extension, unit cost, received.
  std::string keys = kReceiptOfVendor100 + ItemLine("HAMMER-16", "4") +
                     "Enter \"10.00\" Enter snap\n" +
                     "Up Up Up \"3\" Enter Enter \"10.00\" Enter snap\n" +
                     "Up Up Up \"5\" Enter snap Enter snap\n" + kStoreAndLeave;
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(RowOf(Snap(1), 9).find("Unit Cost                  2.50"), std::string::npos)
      << Snap(1);
  EXPECT_NE(RowOf(Snap(2), 9).find("Unit Cost (app)            3.34"), std::string::npos)
      << Snap(2);
  EXPECT_NE(Snap(3).find("79 BRISEL"), std::string::npos) << Snap(3);
  EXPECT_NE(RowOf(Snap(4), 10).find("Extension                 16.70"), std::string::npos)
      << Snap(4);
  std::vector<json> lines = StoredLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["Extension"], "16.70");
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptLinesRun, TheThousandthDetailIsRefused) {
  Create();
  // 999 serialized pieces store 999 details; a second line would store one more, even before
  // it receives anything.
  std::string keys = kReceiptOfVendor100 + ItemLine("DRILL-18V", "999") +
                     "\"N\" Enter Enter Enter\n" + "Enter \"HAMMER-16\" Enter snap Enter snap\n" +
                     kStoreAndLeave;
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("136 BRISEL"), std::string::npos) << Snap(1);
  EXPECT_EQ(RowOf(Snap(2), 13), "    * Item ID..") << Snap(2);
  EXPECT_EQ(StoredLines().size(), 999u);
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptLinesRun, DeletingEveryLineOfAStoredReceiptDeletesIt) {
  Create();
  // The stored receipt 1 from the list, its one line deleted (F5), the receipt accepted and
  // its deletion confirmed.
  std::string keys = "Enter PgDn F5 \"Y\" Enter snap End \"Y\" Enter \"Y\" Enter Esc Esc\n";
  ASSERT_EQ(Run(keys, "E"), 0) << screens_;
  EXPECT_EQ(RowOf(Snap(1), 7), "    * Item ID..") << Snap(1);
  EXPECT_TRUE(Dumped("ICRCPTHD").empty()) << Dump("ICRCPTHD");
  EXPECT_EQ(Dumped("ICSTATUS")[0]["ReceiptsInProcess"], 0);
  EXPECT_EQ(Check(), 0) << checked_;
}

// An amount typed on a line that only cancels is stored with the line, so the stored
// details add up to the receipt's totals.
TEST_F(ReceiptLinesRun, AnAmountOnALineThatOnlyCancelsIsStored) {
  json& receipt = seed_["files"]["ICRCPTHD"][0];
  for (const char* amount : {"ReceiptsAmount", "APVoucherAmount", "DiscountPercent",
                             "DiscountAmount"})
    receipt[amount] = "0";
  receipt["DueDate"] = 0;
  receipt["DiscountDate"] = 0;
  receipt["Lines"][0]["Extension"] = "0";
  receipt["Lines"][0]["CancelFlag"] = 1;
  Create();
  // The stored receipt 1 from the list; from the next line back up to the extension.
  ASSERT_EQ(Run("Enter PgDn Enter Up \"12.00\" Enter End \"Y\" Enter Esc Esc\n", "E"), 0)
      << screens_;
  std::vector<json> receipts = Dumped("ICRCPTHD");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0]["ReceiptsAmount"], "12.00");
  ASSERT_EQ(receipts[0]["Lines"].size(), 2u) << Dump("ICRCPTHD");
  EXPECT_EQ(receipts[0]["Lines"][0]["QtyReceived"], 0);
  EXPECT_EQ(receipts[0]["Lines"][0]["Extension"], "12.00");
  EXPECT_EQ(receipts[0]["Lines"][1]["CancelFlag"], 1);
  EXPECT_EQ(Check(), 0) << checked_;
}

}  // namespace
