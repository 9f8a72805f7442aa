// Tests of the receipt program's order access: order reads beside the receipt chains, and the
// pick list of an order's lines.
#include "brisel/rcorder.h"

#include <gtest/gtest.h>

#include <string>

#include "brisel/rcfiles_testing.h"
#include "host/testing/term_testing.h"

using host::PStr;

namespace {

// Each test starts with the order files open and order bound to the order slot, beside the receipt
// files that the base fixture sets up. Line reads and picks work on whichever order was bound
// last, so a test calls ReadOrder before them.
class OrderAccess : public ReceiptFilesTest {
 protected:
  void SetUp() override {
    ReceiptFilesTest::SetUp();
    Start(false);
    host::Status st = host::kStatusOk;
    OpenOrderFiles(st, order);
    ASSERT_EQ(st, host::kStatusOk);
  }

  void ReadOrder(const char* number) {
    order.PONumber = PStr<8>::of(number);
    host::Status st = host::kStatusOk;
    ReadOrderHeader(order, host::kReadEqual, st);
    ASSERT_EQ(st, host::kStatusOk) << number;
  }

  // PickOrderLine of order with keys; shown: its first snap.
  int16_t Pick(const char* keys, int16_t& position, std::string& shown) {
    host::ScriptRun run(keys);
    int16_t result = -1;
    // Neither preset of -1 is a valid answer, so a 0 seen by a test was written by PickOrderLine.
    position = -1;
    PickOrderLine(order, orderLine, result, position);
    shown = run.Snap(1);
    return result;
  }

  POHeaderRecord order;
  PODetailRecord orderLine;
};

TEST_F(OrderAccess, OrderReadsLeaveTheReceiptChainsWhereTheyWere) {
  for (const char* item : {"ONE", "TWO", "THREE"}) {
    ReceiptLine l;
    host::ClearRecord(l);
    l.Detail.ItemID = PStr<21>::of(item);
    AddTRCDtl(l);
  }
  ReceiptLine l;
  host::Status st = host::kStatusOk;
  int32_t recno = 0;
  ReadTRCDtl(st, l, kDetailFirst, 0, recno);
  ReadOrder("4001");
  // st and recno are shared by both chains. After this read recno belongs to the order's line, yet
  // the next receipt read must still give TWO.
  ReadOrderLine(st, orderLine, kDetailFirst, 0, recno);
  EXPECT_EQ(orderLine.POItemID.view(), "HAMMER-16");
  ReadTRCDtl(st, l, kDetailNext, 0, recno);
  EXPECT_EQ(l.Detail.ItemID.view(), "TWO");
  ReadOrderLine(st, orderLine, kDetailNext, 0, recno);  // the order keeps its own cursor
  EXPECT_EQ(orderLine.POItemID.view(), "SCREWDRIVER");
  ReadTRCDtl(st, l, kDetailNext, 0, recno);
  EXPECT_EQ(l.Detail.ItemID.view(), "THREE");
  EXPECT_EQ(Screen.DetailCount, 3);
}

TEST_F(OrderAccess, OrderLinePickListShowsEachLineInItsColumns) {
  // An order with a four-digit quantity, written through the order slots as well.
  InOrderSlots([&] {
    host::Status st = host::kStatusOk;
    NewPOHeader(st, order);
    order.PONumber = PStr<8>::of("4009");
    PODetailRecord line;
    host::ClearRecord(line);
    line.POItemID = PStr<21>::of("NAILS-2IN");
    line.VendorPartNo = PStr<20>::of("CL-N2");
    line.POUnit = PStr<4>::of("BOX");
    line.POLineQty = 1234;
    AddPODetail(line);
    AddPOHeader(order);
  });
  // Reading the order back by number binds the stored one, so the text below comes from the files
  // and not from the local line.
  ReadOrder("4009");
  std::string text = FormatOrderLine(1, orderLine);
  EXPECT_EQ(text.substr(0, 24), "NAILS-2IN               ");
  EXPECT_EQ(text.substr(24, 22), "CL-N2                 ");
  // Offset 46 is character 47; three letters, eight blanks and four digits make 15 characters,
  // which end at 61.
  EXPECT_EQ(text.substr(46), "BOX        1234");  // the quantity ends at character 61

  ReadOrder("4001");
  int16_t position = 0;
  std::string shown;
  EXPECT_EQ(Pick("snap Down Enter", position, shown), 0);
  EXPECT_EQ(position, 2);
  EXPECT_NE(shown.find("PO Number: 4001"), std::string::npos) << shown;
  EXPECT_NE(shown.find(FormatOrderLine(1, orderLine)), std::string::npos);
  EXPECT_NE(shown.find("DRILL-18V               VD-18                 EA            3"),
            std::string::npos);
}

TEST_F(OrderAccess, LeavingTheListOrAnOrderWithoutLinesPicksNothing) {
  ReadOrder("4001");
  int16_t position = 0;
  std::string shown;
  EXPECT_EQ(Pick("Esc", position, shown), 3);
  EXPECT_EQ(position, 0);
  // Only the header in memory changes; order 4001 keeps its lines on file.
  order.DetailCount = 0;
  // Enter would pick a line in the list; here it only answers the message, so the result is still
  // 3.
  EXPECT_EQ(Pick("snap Enter", position, shown), 3);
  EXPECT_EQ(position, 0);
  EXPECT_NE(shown.find("PO Has No Line Items"), std::string::npos) << shown;
}

}  // namespace
