/*
 * Checks the arithmetic and the checks of the invoice screen in two ways. The first group sets the
 * shared records (CurHeader, CurWork, VendorWork) by hand, calls a computation or field handler
 * directly and reads the result back from the same records; PrevHeader and PrevWork stand for the
 * last accepted state, so a test must accept its starting values before it changes one. The second
 * group types keys into a whole program run and compares screen snapshots and the stored receipt.
 * Both rest on an invoice net of 1000.00 in most cases, so 2 % gives a discount of 20.00.
 */
#include "brisel/rcinvoice.h"

#include <gtest/gtest.h>

#include <string>

#include "brisel/brisel.h"
#include "brisel/brisel_testing.h"
#include "gls/glmisc.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "ics/icunit.h"

namespace {

using host::DateOf;
using host::Decimal10;

// Starts from zero, and a text that does not parse fails the test without ending it: a fatal
// ASSERT cannot stand in a function that returns a value.
Decimal10 Dec(const char* text) {
  Decimal10 d{};
  EXPECT_TRUE(host::DecimalFromText(text, d)) << text;
  return d;
}

// Comparing as text also pins the two decimals: Dec("1000") reads back as "1000.00".
std::string Text(const Decimal10& d) { return host::DecimalToText(d); }

// With the fixture's terms, 30 days from here is 9 February and 10 days is 20 January; the
// expected dates below are counted from this day.
const int32_t kInvoice = DateOf(2027, 1, 10);

// A receipt of vendor 7 (terms 2/10 net 30) on an invoice of 10 January 2027, whose lines
// come to 1000.00; discounts may be taken.
class InvoiceScreen : public ::testing::Test {
 protected:
  // The records are globals that outlive a test, so they are emptied first. Tests with a table of
  // cases call this again for a fresh start on each row. NetMerchandise is set but InvoiceNet
  // stays zero until ComputeInvoiceNet runs.
  void SetUp() override {
    CurHeader = {};
    CurWork = {};
    VendorWork = {};
    TermsTaken.clear();
    // System account 1000-0-0 against discount account 2100-0-0: because the two differ,
    // DiscountAllowed lets discounts through.
    SysInfoRec.SysGLAccount[0] = 1000;
    SysInfoRec.SysGLAccount[1] = 0;
    SysInfoRec.SysGLAccount[2] = 0;
    APDiscountAccount = GLAccountOf(2100, 0, 0);
    VendorTerms("D", 30, "D", 10, "2");
    // Must follow VendorTerms, which fills the percentage copied here.
    VendorDiscPercent = VendorWork.DiscPercent;
    CurHeader.Receipt.VendorNo = 7;
    CurHeader.Receipt.InvoiceDate = kInvoice;
    CurHeader.Receipt.DiscountPercent = VendorDiscPercent;
    CurWork.NetMerchandise = Dec("1000");
    // Comes after the header and work values are set, so that the handlers see them as unchanged.
    // The voucher is accepted as zero, which makes the next ComputePayments treat it as newly
    // appeared.
    Accept();
    // The handlers run here without AfterField, so the starting FieldOK and MessageNo are given by
    // hand; a refusal then shows as a change from them.
    FieldOK = 1;
    MessageNo = 0;
  }

  void VendorTerms(const char* dueType, int16_t dueDays, const char* discType,
                   int16_t discDays, const char* percent) {
    VendorWork.DueTermsType = dueType;
    VendorWork.DueDays = dueDays;
    VendorWork.DiscTermsType = discType;
    VendorWork.DiscDays = discDays;
    VendorWork.DiscPercent = Dec(percent);
  }

  // What AfterField does with an accepted field.
  void Accept() {
    PrevHeader = CurHeader;
    PrevWork = CurWork;
  }

  // The voucher computed from the lines and accepted.
  void Voucher() {
    // The order matters: ComputePayments reads the InvoiceNet just computed, and it must still
    // find a zero voucher in PrevHeader to hand out the dates and the percentage. Accepting
    // earlier would leave the dates empty.
    ComputeInvoiceNet();
    ComputePayments();
    Accept();
  }
};

TEST_F(InvoiceScreen, CodCheckLeavesTheRestOnTheVoucher) {
  CurHeader.Receipt.DistAmount[0] = Dec("50");  // freight
  ComputeInvoiceNet();
  EXPECT_EQ(Text(CurWork.InvoiceNet), "1050.00");
  CurHeader.Receipt.CODCheckAmount = Dec("50");
  ComputePayments();
  EXPECT_EQ(Text(CurHeader.Receipt.APVoucherAmount), "1000.00");
  EXPECT_EQ(Text(CurWork.PaymentTotal), "1050.00");
  // The voucher has just appeared: it gets the vendor's terms and discount.
  EXPECT_EQ(CurHeader.Receipt.DueDate, DateOf(2027, 2, 9));
  EXPECT_EQ(CurHeader.Receipt.DiscountDate, DateOf(2027, 1, 20));
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), "2.00");
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), "-20.00");
}

TEST_F(InvoiceScreen, DiscountAmountIsWholeCentsOppositeToTheVoucher) {
  struct Case {
    const char* voucher;
    const char* percent;
    const char* discount;
  } cases[] = {
      {"1000", "2", "-20.00"},
      {"0.50", "1", "-0.01"},    // 0.005: the half goes away from zero
      {"0.25", "2", "-0.01"},
      {"81.60", "2", "-1.63"},   // 1.632
      {"-100", "2", "2.00"},     // a voucher of returns
      {"-0.50", "1", "0.01"},
      {"1000", "0", "0.00"},     // no discount: nothing to need a discount date for
      {"10", "0.01", "0.00"},
  };
  for (const Case& c : cases) {
    CurHeader.Receipt.APVoucherAmount = Dec(c.voucher);
    CurHeader.Receipt.DiscountPercent = Dec(c.percent);
    // ComputeDiscountAmount fills in a zero amount only, so the result of the row before has to go
    // first.
    CurHeader.Receipt.DiscountAmount = {};
    ComputeDiscountAmount();
    EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), c.discount)
        << c.voucher << " x " << c.percent;
  }
}

// The percentage is worked back from the amount: 15.00 of 1000.00 is 1.50 %, and 333.33 is cut to
// two decimals as 33.33 %. For 0.01 the true share is 0.001 %, which is raised to 0.01 so that a
// non-zero amount keeps a non-zero percentage.
TEST_F(InvoiceScreen, DiscountAmountTypedGivesThePercentage) {
  struct Case {
    const char* typed;
    const char* amount;   // as kept
    const char* percent;  // "" refused with 148
  } cases[] = {
      {"-15", "-15.00", "1.50"},
      {"15", "-15.00", "1.50"},      // made opposite to the voucher
      {"-0.01", "-0.01", "0.01"},    // the smallest percentage
      {"-333.33", "-333.33", "33.33"},
      {"-1000", "-1000.00", "100.00"},
      {"-1500", "-20.00", ""},       // larger than the voucher: the amount before stays
  };
  for (const Case& c : cases) {
    // The row before changed the discount and perhaps FieldOK and MessageNo; without a new start
    // its refusal would carry over.
    SetUp();
    Voucher();  // 1000.00 at 2 %: -20.00
    CurHeader.Receipt.DiscountAmount = Dec(c.typed);
    DiscountAmountField();
    EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), c.amount) << c.typed;
    if (*c.percent == '\0') {
      EXPECT_FALSE(FieldOK) << c.typed;
      EXPECT_EQ(MessageNo, 148);
      EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), "2.00")
          << "no percentage from a refused amount";
    } else {
      EXPECT_TRUE(FieldOK) << c.typed;
      EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), c.percent) << c.typed;
    }
  }
}

// 1.63 is about 1.998 % of 81.60, not exactly 2 %, so an unchanged amount should not be turned
// back into a percentage. Typing 1.63 without the sign counts as unchanged too, since the sign is
// made opposite to the voucher's.
TEST_F(InvoiceScreen, PassingThroughTheDiscountAmountChangesNothing) {
  CurWork.NetMerchandise = Dec("81.60");
  Voucher();
  // 2 % of 81.60 is 1.632, kept as 1.63. The loop types this very amount again, so the test stops
  // here if it differs.
  ASSERT_EQ(Text(CurHeader.Receipt.DiscountAmount), "-1.63");
  for (const char* typed : {"-1.63", "1.63"}) {
    CurHeader.Receipt.DiscountAmount = Dec(typed);
    DiscountAmountField();
    EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), "2.00") << typed;
    EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), "-1.63") << typed;
  }
}

// Percentage and date must go together with the amount: a percentage left without a date would be
// refused by DiscountDateCheck with 195.
TEST_F(InvoiceScreen, ZeroDiscountAmountRemovesTheDiscount) {
  Voucher();
  CurHeader.Receipt.DiscountAmount = {};
  DiscountAmountField();
  EXPECT_TRUE(FieldOK);
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), "0.00");
  EXPECT_EQ(CurHeader.Receipt.DiscountDate, 0);
  EXPECT_TRUE(DiscountDateCheck());
}

// The percentage drives the amount: 3 % of 1000.00 gives 30.00. The refused 100.01 must leave both
// the percentage and the amount computed from it at their earlier values.
TEST_F(InvoiceScreen, DiscountPercentTyped) {
  struct Case {
    const char* typed;
    const char* percent;  // as kept
    const char* amount;
    int messageNo;
  } cases[] = {
      {"3", "3.00", "-30.00", 0},
      {"1.5", "1.50", "-15.00", 0},
      {"0", "0.00", "0.00", 0},
      {"100.01", "2.00", "-20.00", 124},  // refused: neither kept nor used
  };
  for (const Case& c : cases) {
    SetUp();
    Voucher();
    CurHeader.Receipt.DiscountPercent = Dec(c.typed);
    DiscountPercentField();
    EXPECT_EQ(FieldOK, c.messageNo == 0) << c.typed;
    EXPECT_EQ(MessageNo, c.messageNo) << c.typed;
    EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), c.percent) << c.typed;
    EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), c.amount) << c.typed;
  }
  // The last row was refused, so the discount date given by Voucher is still there. That makes the
  // zero typed next a real change, and its removal of the date visible.
  EXPECT_NE(CurHeader.Receipt.DiscountDate, 0);
  CurHeader.Receipt.DiscountPercent = {};
  DiscountPercentField();
  EXPECT_EQ(CurHeader.Receipt.DiscountDate, 0);
}

// With the vendor's percentage at zero the voucher appears without a discount, so the 2 typed
// afterwards is a change and reaches the refusal. The expected values come from PrevHeader because
// a refused field goes back to what was accepted.
TEST_F(InvoiceScreen, DiscountsRefusedWithoutADiscountAccount) {
  APDiscountAccount = GLAccountOf(1000, 0, 0);  // the system's own account
  VendorDiscPercent = {};                       // not taken from the vendor then
  Voucher();
  CurHeader.Receipt.DiscountPercent = Dec("2");
  DiscountPercentField();
  EXPECT_FALSE(FieldOK);
  EXPECT_EQ(MessageNo, 130);
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), Text(PrevHeader.Receipt.DiscountPercent));

  // Cleared so that the second refusal is the work of DiscountAmountField and not left over from
  // the percentage.
  FieldOK = 1;
  MessageNo = 0;
  CurHeader.Receipt.DiscountAmount = Dec("-15");
  DiscountAmountField();
  EXPECT_FALSE(FieldOK);
  EXPECT_EQ(MessageNo, 130);
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), Text(PrevHeader.Receipt.DiscountAmount));
}

// From 10 January, "E" with 0 days gives the end of the month and "M" with 5 gives 5 February.
// Zero days means no terms for "D" but not for "E", and the fallback is the invoice date itself.
TEST_F(InvoiceScreen, DueDates) {
  struct Case {
    const char* type;
    int16_t days;
    int32_t due;
  } cases[] = {
      {"D", 30, DateOf(2027, 2, 9)},
      {"E", 0, DateOf(2027, 1, 31)},
      {"M", 5, DateOf(2027, 2, 5)},
      {"D", 0, kInvoice},   // no terms
      {"", 0, kInvoice},
      {"X", 30, kInvoice},  // terms that cannot be computed
  };
  for (const Case& c : cases) {
    VendorTerms(c.type, c.days, "", 0, "0");
    // ComputeDueDate leaves a due date that is already there alone, so it is emptied for each row.
    CurHeader.Receipt.DueDate = 0;
    ComputeDueDate();
    EXPECT_EQ(CurHeader.Receipt.DueDate, c.due) << '"' << c.type << "\" " << c.days;
  }
}

// Every way the dates are worked out ends with a discount date that is not after the due
// date: here terms of net 10 with a discount for 30 days.
TEST_F(InvoiceScreen, DiscountDateNeverAfterTheDueDate) {
  // Ten days give 20 January and thirty give 9 February, so the discount date has to be pulled
  // back to 20 January. The invoice date case moves to 11 January because its handler acts on a
  // changed date; both dates then fall on 21 January.
  const struct {
    const char* name;
    void (*compute)();
  } ways[] = {
      {"voucher appears", [] { ComputePayments(); }},
      {"invoice date", [] {
         CurHeader.Receipt.InvoiceDate = DateOf(2027, 1, 11);
         InvoiceDateField();
       }},
      {"vendor taken", [] { TakeVendorTerms(); }},
  };
  for (const auto& way : ways) {
    SetUp();
    // Has to come after SetUp, which puts the 2/10 net 30 terms back.
    VendorTerms("D", 10, "D", 30, "2");
    // ComputePayments is called here without ComputeInvoiceNet, so the net it reads is set
    // directly; at zero there would be no voucher and no dates.
    CurWork.InvoiceNet = Dec("1000");
    way.compute();
    // Two empty dates would also be equal, so the comparison below means something only when a due
    // date exists.
    EXPECT_NE(CurHeader.Receipt.DueDate, 0) << way.name;
    EXPECT_EQ(CurHeader.Receipt.DiscountDate, CurHeader.Receipt.DueDate) << way.name;
  }
}

// The first vendor's dates are already filled in, and the date computations fill empty dates only,
// so TakeVendorTerms must drop them first. Sixty days from 10 January is 11 March, twenty is 30
// January.
TEST_F(InvoiceScreen, AnotherVendorGivesItsOwnDueDate) {
  TakeVendorTerms();
  EXPECT_EQ(CurHeader.Receipt.DueDate, DateOf(2027, 2, 9));
  VendorTerms("D", 60, "D", 20, "1");
  TakeVendorTerms();
  EXPECT_EQ(CurHeader.Receipt.DueDate, DateOf(2027, 3, 11));
  EXPECT_EQ(CurHeader.Receipt.DiscountDate, DateOf(2027, 1, 30));
  EXPECT_EQ(Text(VendorDiscPercent), "1.00");
}

// The vendor's own 45 days would give 24 February and no discount. The expected 9 February, 20
// January and 20.00 can come only from the order's text.
TEST_F(InvoiceScreen, OrdersTermsOverTheVendorsOwn) {
  VendorTerms("D", 45, "", 0, "0");
  CurWork.PONumber = "1001";
  OrderBuffer = {};
  OrderBuffer.POTerms = "2/10 NET 30";
  // A discount amount needs a non-zero voucher, and TakeVendorTerms does not compute one.
  CurHeader.Receipt.APVoucherAmount = Dec("1000");
  TakeVendorTerms();
  EXPECT_EQ(CurHeader.Receipt.DueDate, DateOf(2027, 2, 9));
  EXPECT_EQ(CurHeader.Receipt.DiscountDate, DateOf(2027, 1, 20));
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), "-20.00");
  // The expectations above do not stop the test, so this is reached even when one fails, and the
  // order's terms do not linger in the global for tests of another fixture.
  TermsTaken.clear();
}

// Runs both checks on the same dates, since one conflict is reported from either side: due 15
// January with discount 20 January gives 141 for the due date and 194 for the discount date. A
// missing due date is refused with no message. DiscountAmount stays zero, so the 195 row rests on
// the percentage alone.
TEST_F(InvoiceScreen, DateChecks) {
  struct Case {
    const char* voucher;
    int32_t due, discount;
    const char* percent;
    bool dueOK;
    int dueMessage;
    bool discountOK;
    int discountMessage;
  } cases[] = {
      {"1000", DateOf(2027, 2, 9), DateOf(2027, 1, 20), "2", true, 0, true, 0},
      {"0", 0, 0, "2", true, 0, true, 0},  // no voucher: nothing to check
      {"1000", 0, 0, "0", false, 0, true, 0},
      {"1000", DateOf(2027, 1, 9), 0, "0", false, 140, true, 0},
      {"1000", DateOf(2027, 1, 15), DateOf(2027, 1, 20), "2", false, 141, false, 194},
      {"1000", DateOf(2027, 2, 9), DateOf(2027, 1, 9), "2", true, 0, false, 139},
      {"1000", DateOf(2027, 2, 9), DateOf(2027, 2, 10), "2", false, 141, false, 194},
      {"1000", DateOf(2027, 2, 9), 0, "2", true, 0, false, 195},
  };
  for (const Case& c : cases) {
    CurHeader.Receipt.APVoucherAmount = Dec(c.voucher);
    CurHeader.Receipt.DueDate = c.due;
    CurHeader.Receipt.DiscountDate = c.discount;
    CurHeader.Receipt.DiscountPercent = Dec(c.percent);
    std::string dates = host::DateText(c.due) + " " + host::DateText(c.discount);
    MessageNo = 0;
    EXPECT_EQ(DueDateCheck(), c.dueOK) << dates;
    EXPECT_EQ(MessageNo, c.dueMessage) << dates;
    // Reset between the checks, or the due date's message would be taken for the discount date's.
    MessageNo = 0;
    EXPECT_EQ(DiscountDateCheck(), c.discountOK) << dates;
    EXPECT_EQ(MessageNo, c.discountMessage) << dates;
  }
}

// 5 January is before both the invoice date and the discount date of 20 January; the expected 140
// shows that the invoice date is compared first.
TEST_F(InvoiceScreen, RefusedDateTakesBackThePreviousOne) {
  Voucher();
  CurField = kFDueDate;
  // KeyCode 1 would skip the check altogether.
  KeyCode = 0;
  CurHeader.Receipt.DueDate = DateOf(2027, 1, 5);
  DueDateField();
  EXPECT_FALSE(FieldOK);
  EXPECT_EQ(MessageNo, 140);
  EXPECT_EQ(CurHeader.Receipt.DueDate, DateOf(2027, 2, 9));
}

// Shows that references follow their own amounts: the check is non-zero and keeps its reference,
// the cash is zero and loses it. ClearUnusedPayments runs after ComputePayments because it goes by
// the voucher that one brings to zero.
TEST_F(InvoiceScreen, PaidInFullLeavesNoVoucherTerms) {
  Voucher();
  CurHeader.Receipt.CODCheckAmount = Dec("1000");
  CurHeader.Receipt.CODCheckRef = "4711";
  CurHeader.Receipt.CODCashRef = "left";
  ComputePayments();
  ClearUnusedPayments();
  EXPECT_EQ(Text(CurHeader.Receipt.APVoucherAmount), "0.00");
  EXPECT_EQ(CurHeader.Receipt.CODCheckRef.view(), "4711");
  EXPECT_TRUE(CurHeader.Receipt.CODCashRef.empty());
  EXPECT_EQ(CurHeader.Receipt.DueDate, 0);
  EXPECT_EQ(CurHeader.Receipt.DiscountDate, 0);
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountPercent), "0.00");
  EXPECT_EQ(Text(CurHeader.Receipt.DiscountAmount), "0.00");
  EXPECT_TRUE(DueDateCheck());
  EXPECT_TRUE(DiscountDateCheck());
}

TEST_F(InvoiceScreen, AmountWithoutAccountIsRefused) {
  CurField = kFDistAmount1;
  CurHeader.Receipt.DistAmount[0] = Dec("50");
  DistAmountField();
  EXPECT_FALSE(FieldOK);
  EXPECT_EQ(MessageNo, 138);
  EXPECT_EQ(Text(CurHeader.Receipt.DistAmount[0]), "0.00");
  // SetUp never computed the net, so 0.00 proves that the refused amount set off no computation;
  // otherwise the net would hold at least the 1000.00 of the lines.
  EXPECT_EQ(Text(CurWork.InvoiceNet), "0.00");
}

// ---- End to end ----------------------------------------------------------------------------

// Receipts of order 4001 (vendor 100, "2/10 NET 30") invoiced on 15 December 2026, whose one
// line of 10 hammers comes to 1000.00.
class ReceiptInvoiceRun : public brtest::BriselRun {
 protected:
  // The base has to fill seed_ before the order's lines are replaced, and the replacement must be
  // in place before a test calls Create.
  void SetUp() override {
    BriselRun::SetUp();
    seed_["files"]["ICPOHDR"][0]["Lines"] = brtest::json::array({{
        {"POItemID", "HAMMER-16"}, {"VendorPartNo", "VH-16"}, {"POUnit", "EA"},
        {"POUnitFactor", 1}, {"POLineQty", 10}, {"POUnitCost", "1000.00"},
    }});
  }

  // Keys from the first field of a new receipt to the first account of screen 3.
  static std::string ToScreen3() {
    return "Enter \"INV77\" Enter \"121526\" Enter \"4001\" Enter Enter Enter PgDn\n";
  }

  // The receipt stored last.
  brtest::json Stored() {
    // back() on an empty vector is undefined, so a run that stored nothing yields an empty value
    // and the comparisons fail instead.
    std::vector<brtest::json> receipts = Dumped("ICRCPTHD");
    return receipts.empty() ? brtest::json{} : receipts.back();
  }
};

TEST_F(ReceiptInvoiceRun, FreightAndCodCheckLeaveTheRestOnTheVoucher) {
  Create();
  std::string keys = ToScreen3() +
                     "Enter Enter Enter \"50\" Enter "       // freight on line 2 (5200)
                     "Down Down Down Down Down "             // past the unused lines to COD check
                     "\"50\" Enter \"CHK1\" Enter snap "
                     "End \"Y\" Enter Esc\n";
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  std::string snap = Snap(1);
  EXPECT_NE(snap.find("Invoice Net            1050.00"), std::string::npos) << snap;
  EXPECT_NE(snap.find("AP Voucher....          1000.00"), std::string::npos) << snap;
  EXPECT_NE(snap.find("Payment Total          1050.00"), std::string::npos) << snap;
  brtest::json r = Stored();
  EXPECT_EQ(r["DistAmount"][1], "50.00");
  EXPECT_EQ(r["CODCheckAmount"], "50.00");
  EXPECT_EQ(r["CODCheckRef"], "CHK1");
  EXPECT_EQ(r["APVoucherAmount"], "1000.00");
  EXPECT_EQ(r["DueDate"], "2027-01-14");
  EXPECT_EQ(r["DiscountDate"], "2026-12-25");
  EXPECT_EQ(r["DiscountPercent"], "2.00");
  EXPECT_EQ(r["DiscountAmount"], "-20.00");
  EXPECT_EQ(Check(), 0) << checked_;
}

// Amounts of screen 3 too large to carry a discount are refused (147) and leave the receipt as
// it was.
TEST_F(ReceiptInvoiceRun, AnAmountTooLargeIsRefused) {
  // In both places the Enter after the snapshot closes the message, and 50 is typed into the same
  // field. The stored voucher, 1000.00 + 50.00 - 50.00, shows that nothing of the refused amounts
  // was kept.
  Create();
  std::string keys = ToScreen3() +
                     "Enter Enter Enter \"99999999999\" Enter snap Enter \"50\" Enter "
                     "Down Down Down Down Down "             // past the unused lines to COD check
                     "\"4005999999999\" Enter snap Enter \"50\" Enter \"CHK1\" Enter "
                     "End \"Y\" Enter Esc\n";
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("147 BRISEL"), std::string::npos) << Snap(1);
  EXPECT_NE(Snap(2).find("147 BRISEL"), std::string::npos) << Snap(2);
  brtest::json r = Stored();
  EXPECT_EQ(r["DistAmount"][1], "50.00");
  EXPECT_EQ(r["CODCheckAmount"], "50.00");
  EXPECT_EQ(r["APVoucherAmount"], "1000.00");
  EXPECT_EQ(Check(), 0) << checked_;
}

// A stored receipt changed to a one-time vendor keeps its terms; a voucher that changes then
// still takes its discount anew, of the sign opposite to the voucher's.
TEST_F(ReceiptInvoiceRun, AOneTimeVendorsChangedVoucherTakesItsDiscountAnew) {
  // The charge of -200.00 turns the voucher negative, to -98.00, so the discount must become
  // positive: 2 % of 98.00 is 1.96. The one-time vendor is stored with number 0.
  Create();
  std::string keys = "Enter Down Down Down Down Down \"@WALK IN\" Enter Enter "
                     "PgDn PgDn Enter \"-200\" Enter snap End \"Y\" Enter Esc Esc\n";
  ASSERT_EQ(Run(keys, "E"), 0) << screens_;
  EXPECT_NE(Snap(1).find("Disc. Amt               1.96"), std::string::npos) << Snap(1);
  brtest::json r = Stored();
  EXPECT_EQ(r["VendorNo"], 0);
  EXPECT_EQ(r["APVoucherAmount"], "-98.00");
  EXPECT_EQ(r["DiscountAmount"], "1.96");  // 2 % of 98.00
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptInvoiceRun, RefusedDiscountAmountLeavesTheDiscountAsItWas) {
  // End and Up lead to the discount amount. The first snapshot catches the message and the second
  // the restored values; the accepted -15.00 then gives 15 / 1000 = 1.50 %.
  Create();
  std::string keys = ToScreen3() +
                     "End Up \"-1500\" Enter snap Enter snap "  // 148; the key closes it
                     "\"-15\" Enter \"Y\" Enter Esc\n";
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("148 BRISEL"), std::string::npos) << Snap(1);
  EXPECT_NE(Snap(2).find("Disc. Amt             -20.00"), std::string::npos) << Snap(2);
  EXPECT_NE(Snap(2).find("Discount %             2.00"), std::string::npos) << Snap(2);
  brtest::json r = Stored();
  EXPECT_EQ(r["DiscountAmount"], "-15.00");
  EXPECT_EQ(r["DiscountPercent"], "1.50");
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(ReceiptInvoiceRun, AccountLinesTakeTheirNamesFromTheLedger) {
  Create();
  std::string keys = ToScreen3() +
                     "\"9999\" Enter snap Enter snap "   // not on file: 25, the line as it was
                     "\"6100\" Enter "                   // to the amount of line 1
                     "Down Down Down Down Down Down Down Down \"fr\" Enter snap "  // line 4
                     "Enter \"12.50\" Enter End \"Y\" Enter Esc\n";
  ASSERT_EQ(Run(keys, "N"), 0) << screens_;
  EXPECT_NE(Snap(1).find("25 ValGLAccount"), std::string::npos) << Snap(1);
  EXPECT_NE(Snap(2).find("* 5010-0-0       Inventory purchases"), std::string::npos) << Snap(2);
  EXPECT_NE(Snap(3).find("5200-0-0           Freight in"), std::string::npos) << Snap(3);
  brtest::json r = Stored();
  EXPECT_EQ(r["DistAccount"], brtest::json({"6100-0-0", "5200-0-0", "5010-0-0", "5200-0-0",
                                            "0-0-0", "0-0-0"}));
  EXPECT_EQ(r["DistAmount"][3], "12.50");
  EXPECT_EQ(r["APVoucherAmount"], "1012.50");
  EXPECT_EQ(Check(), 0) << checked_;
}

// A vendor without a discount: the voucher is complete without a discount date.
TEST_F(ReceiptInvoiceRun, NoDiscountNeedsNoDiscountDate) {
  // A reference into seed_, so these edits change the seed itself and must come before Create.
  // Vendor and terms change together, because the order's terms text would otherwise still grant 2
  // %.
  brtest::json& order = seed_["files"]["ICPOHDR"][0];
  order["POVendorNo"] = 200;
  order["POVendorName"] = "NORTHERN FASTENERS";
  order["POTerms"] = "NET 30";
  Create();
  ASSERT_EQ(Run(ToScreen3() + "End \"Y\" Enter Esc\n", "N"), 0) << screens_;
  // Searches the whole output of the run rather than one snapshot, so the message is noticed
  // wherever it appears.
  EXPECT_EQ(screens_.find("195 BRISEL"), std::string::npos) << screens_;
  brtest::json r = Stored();
  EXPECT_EQ(r["VendorNo"], 200);
  EXPECT_EQ(r["APVoucherAmount"], "1000.00");
  EXPECT_EQ(r["DueDate"], "2027-01-14");
  // An empty date is dumped as the number 0, not as a date text.
  EXPECT_EQ(r["DiscountDate"], 0);
  EXPECT_EQ(r["DiscountAmount"], "0.00");
  EXPECT_EQ(Check(), 0) << checked_;
}

}  // namespace
