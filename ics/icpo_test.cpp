// Tests of ICPO: the key form of document numbers and the purchase-order operations.
#include "ics/icpo.h"

#include <gtest/gtest.h>

#include <string>

#include "ics/ictestdata.h"

using namespace host;

namespace {

// Checks the key form of document numbers and then the purchase-order operations on real files.
// The first tests call the text functions alone. The fixture opens the order files for each test.
// Its Order stores an order through header_, Read binds a stored one to header_ again, and Lines
// walks the chain of whichever order is bound, so Lines is called after a successful Read. Record
// numbers in the expected texts count over the whole detail file, not per order.
struct KeyCase {
  const char* typed;
  int16_t width;
  const char* keyForm;
};

TEST(FormatKeyField, DigitsRightOtherTextLeft) {
  const KeyCase cases[] = {
      {"123", 8, "     123"},
      {"A12", 8, "A12     "},
      {"123456789", 8, "        "},   // longer than the width: blanks
      {"", 8, "        "},
      {"   ", 8, "        "},
      {"  42  ", 8, "      42"},      // trimmed first
      {"12 34", 8, "12 34   "},       // inner blank: not all digits
      {"12345678", 8, "12345678"},
      {"ABCDEFGH", 8, "ABCDEFGH"},
      {"-5", 8, "-5      "},
      {"7", 3, "  7"},
  };
  for (const KeyCase& c : cases) {
    // The text maximum of 80 is far above each width used here, so the width alone decides the
    // result. "  42  " is trimmed to "42", is all digits, and gets six blanks in front to fill 8.
    PStr<80> t = PStr<80>::of(c.typed);
    FormatKeyField(t, c.width);
    EXPECT_EQ(t.str(), c.keyForm) << '"' << c.typed << '"';
  }
}

TEST(FormatKeyField, WidthBeyondTheTextMaximumIsCut) {
  PStr<4> t = PStr<4>::of("12");
  // The field holds 4 characters, so the width 8 is cut to 4 and "12" gets two blanks rather than
  // six.
  FormatKeyField(t, 8);
  EXPECT_EQ(t.str(), "  12");
}

TEST(TrimBlanks, BothEndsOnly) {
  PStr<20> t = PStr<20>::of("  A  B  ");
  TrimBlanks(t);
  EXPECT_EQ(t.str(), "A  B");
  PStr<20> e = PStr<20>::of("    ");
  TrimBlanks(e);
  EXPECT_EQ(e.str(), "");
}

TEST(PONumber, FormatAndTrimRoundTrip) {
  PStr<8> n = PStr<8>::of("4001");
  FormatPONumber(n);
  EXPECT_EQ(n.str(), "    4001");
  TrimPONumber(n);
  EXPECT_EQ(n.str(), "4001");
}

TEST(PONumber, DamagedLengthByteIsTakenAsEmpty) {
  PStr<8> n = PStr<8>::of("12345678");
  // The length is set directly, past the maximum of 8, as a damaged record could hold it. The
  // characters are still there but must not be used: formatting gives eight blanks and trimming
  // gives an empty text.
  n.len = 9;
  FormatPONumber(n);
  EXPECT_EQ(n.str(), "        ");
  n.len = 200;
  TrimPONumber(n);
  EXPECT_EQ(n.str(), "");
}

}  // namespace

namespace {

class ICPOTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    // Starting from 1 makes the assertion fail if the call never sets the status.
    Status st = 1;
    InitPOFiles(st, header_);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    // Batching ends before the base class takes down the test data, the reverse of the order in
    // SetUp.
    EndPOBatching();
    ICDataTest::TearDown();
  }
  // Stores a new order with lines for the items given; returns the header as stored.
  POHeaderRecord Order(const char* number, std::initializer_list<const char*> items) {
    Status st = 1;
    NewPOHeader(st, header_);
    EXPECT_EQ(st, 0);
    header_.PONumber = number;
    header_.POVendorNo = 100;
    for (const char* item : items) {
      PODetailRecord line;
      ClearRecord(line);
      line.POItemID = item;
      line.POLineQty = 12;
      AddPODetail(line);
    }
    // The header is added after its lines, so the stored record already holds the chain's anchors
    // and count.
    AddPOHeader(header_);
    return header_;
  }
  // The items of the bound order in chain order, with the record number of each line.
  std::string Lines() {
    std::string out;
    PODetailRecord line;
    int32_t recNo = 0;
    Status st = 0;
    // Mode 3 reads the first line and mode 1 the next. Any non-zero status ends the loop, so the
    // check after it tells the end of the chain from a failed read.
    for (GetPODetail(st, line, 3, 0, recNo); st == 0; GetPODetail(st, line, 1, 0, recNo))
      out += line.POItemID.str() + "@" + std::to_string(recNo) + " ";
    EXPECT_EQ(st, kStatusNotFound);
    return out;
  }
  Status Read(const char* number) {
    // Clearing first ensures that the fields tested after a successful read come from the file and
    // not from the order stored before.
    ClearRecord(header_);
    header_.PONumber = number;
    Status st = 1;
    ReadPOHeader(header_, 0, st);
    return st;
  }
  POHeaderRecord header_{};
};

TEST_F(ICPOTest, StoredInKeyFormAndReadBackTrimmed) {
  POHeaderRecord stored = Order("4001", {"HAMMER-16", "SAW", "DRILL"});
  EXPECT_EQ(stored.PONumber.str(), "    4001");  // the caller's record keeps the key form
  Order("A12", {"NAILS"});
  EXPECT_EQ(header_.PONumber.str(), "A12     ");

  ASSERT_EQ(Read("4001"), 0);
  EXPECT_EQ(header_.PONumber.str(), "4001");
  EXPECT_EQ(header_.DetailCount, 3);
  EXPECT_EQ(header_.POVendorNo, 100);
  EXPECT_EQ(Lines(), "HAMMER-16@1 SAW@2 DRILL@3 ");
  ASSERT_EQ(Read("  A12 "), 0);
  EXPECT_EQ(header_.PONumber.str(), "A12");
  // The first order took records 1 to 3, so the only line of the second is record 4.
  EXPECT_EQ(Lines(), "NAILS@4 ");

  EXPECT_EQ(Read(" 4002"), kStatusNotFound);
  EXPECT_EQ(header_.PONumber.str(), "4002");
}

TEST_F(ICPOTest, ChangedLinesAndHeaderAreKept) {
  Order("4001", {"HAMMER-16", "SAW", "DRILL"});
  ASSERT_EQ(Read("4001"), 0);
  PODetailRecord line;
  ClearRecord(line);
  line.POItemID = "SAW-XL";
  line.NextDetail = 77;  // the stored links win
  UpdPODetail(2, line);
  // Deleting comes before ModPOHeader, so the rewritten header has the shorter chain: record 1 is
  // gone, and the changed line, still in record 2, is now first.
  DelPODetail(1);
  header_.POVendorName = "ACME TOOL SUPPLY";
  ModPOHeader(header_);
  EXPECT_EQ(header_.PONumber.str(), "4001");
  ASSERT_EQ(Read("4001"), 0);
  EXPECT_EQ(header_.DetailCount, 2);
  EXPECT_EQ(header_.POVendorName.str(), "ACME TOOL SUPPLY");
  EXPECT_EQ(Lines(), "SAW-XL@2 DRILL@3 ");
}

TEST_F(ICPOTest, DeletedHeaderKeepsItsLinesUntilTheyAreFreed) {
  Order("4001", {"A", "B", "C"});
  ASSERT_EQ(Read("4001"), 0);
  DelPOHeader(header_);
  EXPECT_EQ(Read("4001"), kStatusNotFound);
  Order("4002", {"D"});
  ASSERT_EQ(Read("4002"), 0);
  EXPECT_EQ(Lines(), "D@4 ");  // the deleted order's records are not reused

  ASSERT_EQ(Read("4002"), 0);
  // The lines are freed while their header is still bound, since they are reached through it.
  // Record 4 then goes to E, and F extends the file to record 5.
  DelAllPODetails();
  DelPOHeader(header_);
  Order("4003", {"E", "F"});
  ASSERT_EQ(Read("4003"), 0);
  EXPECT_EQ(Lines(), "E@4 F@5 ");  // freed records come back first
}

}  // namespace

namespace {

TEST_F(ICPOTest, FailuresEndTheProgramWithTheirTexts) {
  Order("4001", {"A"});
  // The order has no lines, so the failure comes from adding a second header with the same number.
  ExpectFileFailure([&] { Order("4001", {}); }, kStatusDuplicateKey, "add PO hdr", "add");
  ASSERT_EQ(Read("4001"), 0);
  PODetailRecord line{};
  ExpectFileFailure([&] { UpdPODetail(2, line); }, kStatusNotFound,
                    "upd PO dtl", "upd");
  // Positions count from 1, so 0 finds no line even though the order has one.
  ExpectFileFailure([&] { DelPODetail(0); }, kStatusNotFound, "del PO dtl", "del");
}

TEST_F(ICPOTest, LineReadsReturnTheirStatus) {
  Order("4001", {"A", "B"});
  ASSERT_EQ(Read("4001"), 0);
  PODetailRecord line;
  int32_t recNo = -1;
  Status st = 0;
  // Mode 2 is not a read mode, while position 3 is merely past the two lines; the two cases return
  // different statuses.
  GetPODetail(st, line, 2, 1, recNo);
  EXPECT_EQ(st, kStatusBadArgument);
  GetPODetail(st, line, 0, 3, recNo);
  EXPECT_EQ(st, kStatusNotFound);
  GetPODetail(st, line, 4, 0, recNo);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(line.POItemID.str(), "B");
  EXPECT_EQ(recNo, 2);
}

TEST(ShowStarredMessage, FramesTheTextWithStars) {
  ScriptRun run("snap Enter");
  ShowStarredMessage(PStr<9>::of("NO PO"));
  // Searching within the screen leaves the message's position open; the whole screen is printed on
  // failure.
  EXPECT_NE(run.Snap(1).find("**NO PO**"), std::string::npos) << run.Snap(1);
}

}  // namespace
