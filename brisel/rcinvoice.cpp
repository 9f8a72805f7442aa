// RCINVOICE: screen 3 of the receipt form, invoice information and vendor payments
// (brisel/rcinvoice.h).
#include "brisel/rcinvoice.h"

#include <vector>

#include "aps/apdate.h"
#include "brisel/brisel.h"
#include "brisel/rclinecalc.h"
#include "brisel/rcterms.h"
#include "brisel/rcvendor.h"
#include "frame/frame.h"
#include "frame/icmath.h"
#include "gls/glselacc.h"
#include "gls/glvalacc.h"
#include "host/decimal.h"
#include "host/forms.h"
#include "host/lists.h"
#include "host/text.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// ---- The screen's tables ------------------------------------------------------------------

const ReceiptLabel kLabels[] = {
    {.No = kScreen3FirstLabel, .Column = 23, .Row = 3,
     .Text = "Screen 3 of 3: Invoice Information"},
    {.Column = 1, .Row = 5, .Text = "Receipt:"},
    {.Column = 19, .Row = 5, .Text = "Invoice:"},
    {.Column = 37, .Row = 5, .Text = "Vendor:"},
    {.Column = 1, .Row = 6, .Text = "Receipts"},
    {.Column = 25, .Row = 6, .Text = "Returns"},
    {.Column = 49, .Row = 6, .Text = "Net Merchandise"},
    {.Column = 4, .Row = 8, .Text = "*"},
    {.Column = 4, .Row = 9, .Text = "*"},
    {.Column = 4, .Row = 10, .Text = "*"},
    {.Column = 4, .Row = 11, .Text = "*"},
    {.Column = 4, .Row = 12, .Text = "*"},
    {.Column = 4, .Row = 13, .Text = "*"},
    {.Column = 51, .Row = 14, .Text = "Invoice Net"},
    {.Column = 1, .Row = 15, .Text = "Vendor Payments:"},
    {.Column = 2, .Row = 16, .Text = "COD Check....."},
    {.Column = 34, .Row = 16, .Text = "Reference"},
    {.Column = 2, .Row = 17, .Text = "COD Cash......"},
    {.Column = 34, .Row = 17, .Text = "Reference"},
    {.Column = 2, .Row = 18, .Text = "Prepaid......."},
    {.Column = 34, .Row = 18, .Text = "Reference"},
    {.Column = 2, .Row = 19, .Text = "AP Voucher...."},
    {.Column = 34, .Row = 19, .Text = "Reference"},
    {.Column = 53, .Row = 19, .Text = "Due Date"},
    {.Column = 53, .Row = 20, .Text = "Discount Date"},
    {.Column = 53, .Row = 21, .Text = "Discount %"},
    {.Column = 3, .Row = 22, .Text = "Payment Total"},
    {.Column = 53, .Row = 22, .Text = "Disc. Amt"},
    {.No = kFormLabels - 1, .Column = 32, .Row = 23, .Text = "Receipt OK? (Y/N)"},
};

// The payment fields start display-only: a blank receipt pays nothing (SetPaymentFieldStates).
constexpr uint16_t kShown = kFieldDisplayOnly;

// The entries must stand in number order, because their place in the vector is their number on the
// form. They point into the shared current and previous buffers, so the screen shows whatever
// those hold; fields the user never edits have no Previous.
std::vector<ReceiptField> MakeFields() {
  std::vector<ReceiptField> f = {
      {.No = kScreen3FirstField, .Column = 9, .Row = 5, .Width = 8,
       .Format = kFmtShownNumber, .Flags = kShown, .Current = &CurHeader.Receipt.ReceiptNo},
      {.Column = 27, .Row = 5, .Width = 8, .Format = kFmtText, .Code = 1, .Flags = kShown,
       .Current = &CurHeader.Receipt.InvoiceNo},
      {.Column = 44, .Row = 5, .Width = 35, .Format = kFmtText, .Flags = kShown,
       .Current = &CurHeader.Receipt.VendorName},
      {.Column = 10, .Row = 6, .Width = 15, .Format = kFmtAmount, .Places = 2, .Flags = kShown,
       .Current = &CurHeader.Receipt.ReceiptsAmount},
      {.Column = 33, .Row = 6, .Width = 15, .Format = kFmtAmount, .Places = 2, .Flags = kShown,
       .Current = &CurHeader.Receipt.ReturnsAmount},
      {.Column = 65, .Row = 6, .Width = 16, .Format = kFmtAmount, .Places = 2, .Flags = kShown,
       .Current = &CurWork.NetMerchandise},
  };
  // Each account line is three neighbouring fields, account, description and amount: for i = 2
  // they stand on row 10 and start at kFDistAccount1 + 6. DistLineOf and the jumps between lines
  // rely on this step of three.
  for (int16_t i = 0; i < kDistAccountLines; ++i) {
    auto row = static_cast<uint8_t>(8 + i);
    int16_t first = static_cast<int16_t>(kFDistAccount1 + 3 * i);
    f.push_back({.No = first, .Column = 6, .Row = row, .Width = 14, .Format = kFmtAccount,
                 .Code = 280, .Current = &CurHeader.Receipt.DistAccount[i],
                 .Previous = &PrevHeader.Receipt.DistAccount[i]});
    f.push_back({.No = static_cast<int16_t>(first + 1), .Column = 21, .Row = row, .Width = 40,
                 .Format = kFmtText, .Code = 280, .Current = &CurWork.DistDescription[i],
                 .Previous = &PrevWork.DistDescription[i]});
    f.push_back({.No = static_cast<int16_t>(first + 2), .Column = 67, .Row = row, .Width = 14,
                 .Format = kFmtAmount, .Places = 2, .Code = 288,
                 .Current = &CurHeader.Receipt.DistAmount[i],
                 .Previous = &PrevHeader.Receipt.DistAmount[i]});
  }
  // The voucher amount stays display-only because ComputePayments derives it. The references,
  // dates and discount fields only start that way, and SetPaymentFieldStates opens them when their
  // amount is not zero.
  f.insert(f.end(), {
      {.No = kFInvoiceNet, .Column = 65, .Row = 14, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &CurWork.InvoiceNet},
      {.No = kFCODCheckAmount, .Column = 17, .Row = 16, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Code = 302, .Current = &CurHeader.Receipt.CODCheckAmount,
       .Previous = &PrevHeader.Receipt.CODCheckAmount},
      {.No = kFCODCheckRef, .Column = 44, .Row = 16, .Width = 8, .Format = kFmtText,
       .Code = 309, .Flags = kShown, .Current = &CurHeader.Receipt.CODCheckRef,
       .Previous = &PrevHeader.Receipt.CODCheckRef},
      {.No = kFCODCashAmount, .Column = 17, .Row = 17, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Code = 307, .Current = &CurHeader.Receipt.CODCashAmount,
       .Previous = &PrevHeader.Receipt.CODCashAmount},
      {.No = kFCODCashRef, .Column = 44, .Row = 17, .Width = 8, .Format = kFmtText,
       .Code = 312, .Flags = kShown, .Current = &CurHeader.Receipt.CODCashRef,
       .Previous = &PrevHeader.Receipt.CODCashRef},
      {.No = kFPrepaidAmount, .Column = 17, .Row = 18, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Code = 300, .Current = &CurHeader.Receipt.PrepaidAmount,
       .Previous = &PrevHeader.Receipt.PrepaidAmount},
      {.No = kFPrepaidRef, .Column = 44, .Row = 18, .Width = 8, .Format = kFmtText,
       .Code = 303, .Flags = kShown, .Current = &CurHeader.Receipt.PrepaidRef,
       .Previous = &PrevHeader.Receipt.PrepaidRef},
      {.No = kFAPVoucherAmount, .Column = 17, .Row = 19, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &CurHeader.Receipt.APVoucherAmount},
      {.No = kFAPVoucherRef, .Column = 44, .Row = 19, .Width = 8, .Format = kFmtText,
       .Code = 310, .Flags = kShown, .Current = &CurHeader.Receipt.APVoucherRef,
       .Previous = &PrevHeader.Receipt.APVoucherRef},
      {.No = kFDueDate, .Column = 67, .Row = 19, .Width = 8, .Format = kFmtDate, .Code = 318,
       .Flags = kShown, .Current = &CurHeader.Receipt.DueDate,
       .Previous = &PrevHeader.Receipt.DueDate},
      {.No = kFDiscountDate, .Column = 67, .Row = 20, .Width = 8, .Format = kFmtDate,
       .Code = 317, .Flags = kShown, .Current = &CurHeader.Receipt.DiscountDate,
       .Previous = &PrevHeader.Receipt.DiscountDate},
      {.No = kFDiscountPercent, .Column = 74, .Row = 21, .Width = 6, .Format = kFmtPrice,
       .Places = 2, .Code = 319, .Flags = kShown, .Current = &CurHeader.Receipt.DiscountPercent,
       .Previous = &PrevHeader.Receipt.DiscountPercent},
      {.No = kFDiscountAmount, .Column = 65, .Row = 22, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Code = 329, .Flags = kShown, .Current = &CurHeader.Receipt.DiscountAmount,
       .Previous = &PrevHeader.Receipt.DiscountAmount},
      {.No = kFPaymentTotal, .Column = 17, .Row = 22, .Width = 16, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &CurWork.PaymentTotal},
      {.No = kFOKAnswer, .Column = 50, .Row = 23, .Width = 1, .Format = kFmtOkYesNo,
       .Code = 313, .Current = &CurWork.OKAnswer, .Previous = &PrevWork.OKAnswer},
  });
  return f;
}

// ---- Amounts ------------------------------------------------------------------------------

Decimal10 DecOf(const char* text) {
  Decimal10 d{};
  DecFromStr(text, d);
  return d;
}

// Vouchers and discounts carry opposite signs, so their sizes are compared and divided without
// sign.
Decimal10 Magnitude(const Decimal10& x) {
  Decimal10 m{};
  DecUnary(1, x, m);
  return m;
}

bool SameSign(const Decimal10& a, const Decimal10& b) {
  // Zero has neither sign, so a zero amount matches nothing and DiscountSign leaves a discount
  // alone while the voucher is zero.
  return (IsPosDec(a) && IsPosDec(b)) || (IsNegDec(a) && IsNegDec(b));
}

// The discount amount of the sign opposite to the voucher's.
void DiscountSign() {
  // With a voucher of 500.00 a discount of 10.00 becomes -10.00; with a voucher of -500.00 a
  // discount of -10.00 becomes 10.00.
  if (SameSign(CurHeader.Receipt.DiscountAmount, CurHeader.Receipt.APVoucherAmount))
    CurHeader.Receipt.DiscountAmount = SubDec(DecZero, CurHeader.Receipt.DiscountAmount);
}

// DiscountPercent := what the (non-zero) discount amount is of the voucher, in percent, cut
// to two places, at least 0.01.
void PercentOfAmount() {
  if (IsZeroDec(CurHeader.Receipt.DiscountAmount)) return;
  Decimal10 voucher = Magnitude(CurHeader.Receipt.APVoucherAmount);
  Decimal10 discount = Magnitude(CurHeader.Receipt.DiscountAmount);
  // A zero voucher would make the division below impossible, so the percentage is 0 then.
  if (!IsPosDec(voucher) || !IsPosDec(discount)) {
    CurHeader.Receipt.DiscountPercent = DecZero;
    return;
  }
  // Multiplying by 100 before dividing keeps the digits of the percentage: 10.00 of 300.00 is 1000
  // / 300, cut to 3.33.
  Decimal10 percent = MulDec(discount, DecOf("100"));
  DecRound(6, percent, 0);
  percent = DivDec(percent, voucher);
  DecRound(2, percent, 1);
  // A discount too small to show as a percentage still gets one: 0.01 of 1000.00 is 0.001, cut to
  // 0.00, and becomes 0.01.
  CurHeader.Receipt.DiscountPercent = IsZeroDec(percent) ? DecOf("0.01") : percent;
}

// ---- Dates --------------------------------------------------------------------------------

// The date terms (type, days) give from the invoice date; the invoice date when they give
// none or an earlier one.
int32_t TermsDate(const PStr<1>& type, int16_t days) {
  int32_t invoice = CurHeader.Receipt.InvoiceDate;
  int32_t date = 0;
  Status status = 0;
  CalcDueDate(type, days, invoice, date, status);
  // Falling back to the invoice date means that a computed date is never one the date checks would
  // refuse as earlier than the invoice.
  return status != 0 || date < invoice ? invoice : date;
}

// A discount date after the due date becomes the due date.
void ClampDiscountDate() {
  // A due date of 0 means none has been set; without the first test it would wipe out the discount
  // date.
  if (CurHeader.Receipt.DueDate > 0 && CurHeader.Receipt.DueDate < CurHeader.Receipt.DiscountDate)
    CurHeader.Receipt.DiscountDate = CurHeader.Receipt.DueDate.get();
}

// ---- Refusals -----------------------------------------------------------------------------

void Refuse(int16_t messageNo) {
  FieldOK = 0;
  // With 0 the field is refused but MessageNo is kept, so a message already set by a date check
  // still reaches the user.
  if (messageNo != 0) MessageNo = messageNo;
}

// The amount of the payment field being edited (COD check, COD cash or prepaid) in h.
Decimal10& PaymentAmount(ReceiptTempHeader& h) {
  // Taking the header as a parameter lets the caller reach the same field in CurHeader and in
  // PrevHeader, as it does when it restores a refused amount.
  if (CurField == kFCODCheckAmount) return h.Receipt.CODCheckAmount;
  if (CurField == kFCODCashAmount) return h.Receipt.CODCashAmount;
  return h.Receipt.PrepaidAmount;
}

// Account line i (from 0) takes back its previous account and description.
void TakeBackDistLine(int16_t i) {
  CurHeader.Receipt.DistAccount[i] = PrevHeader.Receipt.DistAccount[i];
  CurWork.DistDescription[i] = PrevWork.DistDescription[i];
  int16_t account = static_cast<int16_t>(kFDistAccount1 + 3 * i);
  // Both fields are put on the screen again, because either may still show the refused entry.
  FieldPut(ReceiptForm(), account);
  FieldPut(ReceiptForm(), static_cast<int16_t>(account + 1));
}

void LookupDistLine(int16_t i) {
  LookupDistAccount(KeyCode, PrevHeader.Receipt.DistAccount[i], CurHeader.Receipt.DistAccount[i],
                    PrevWork.DistDescription[i], CurWork.DistDescription[i], LookupResult);
  // On success LookupDistAccount brings the previous values up to date itself, so only a rejection
  // needs work here.
  if (LookupResult == kLookupRejected) TakeBackDistLine(i);
}

}  // namespace

// ---- The screen's tables ------------------------------------------------------------------

std::span<const ReceiptLabel> InvoiceScreenLabels() { return kLabels; }

std::span<const ReceiptField> InvoiceScreenFields() {
  // Built on the first call and kept until the program ends, so the returned span stays valid.
  static const std::vector<ReceiptField> fields = MakeFields();
  return fields;
}

// ---- Field handlers -----------------------------------------------------------------------

void InvoiceDateField() {
  // Leaving the field without a change must not replace due and discount dates the user has typed.
  if (CurHeader.Receipt.InvoiceDate == PrevHeader.Receipt.InvoiceDate) return;
  if (CurHeader.Receipt.InvoiceDate == 0) {
    CurHeader.Receipt.DueDate = 0;
    CurHeader.Receipt.DiscountDate = 0;
    return;
  }
  if (CurHeader.Receipt.VendorNo > 0) {
    // The dates are zeroed because the two compute functions fill only an empty date. The due date
    // comes first, so that the new discount date is held to the new due date and not to the old
    // one. Without a vendor number the dates stay as they are.
    CurHeader.Receipt.DueDate = 0;
    ComputeDueDate();
    CurHeader.Receipt.DiscountDate = 0;
    ComputeDiscountDate();
  }
}

void DistAccountField() { LookupDistLine(static_cast<int16_t>(DistLineOf(CurField) - 1)); }

void DistDescriptionField() {
  int16_t line = DistLineOf(CurField);
  int16_t i = static_cast<int16_t>(line - 1);
  // Moving up drops a half-typed description instead of starting an account search with it.
  if (KeyCode == kRKUp) {
    CurWork.DistDescription[i] = PrevWork.DistDescription[i];
    return;
  }
  if (KeyCode == kRKDown && line > LastUsedDistLine()) {
    GoToField(kFCODCheckAmount);
    return;
  }
  LookupDistLine(i);
}

void DistAmountField() {
  int16_t i = static_cast<int16_t>(DistLineOf(CurField) - 1);
  // The description is filled by the account lookup, so an empty one means that the amount has no
  // account to go to. A zero amount passes.
  if (IsNonZeroDec(CurHeader.Receipt.DistAmount[i]) && CurWork.DistDescription[i].empty()) {
    Refuse(138);
    CurHeader.Receipt.DistAmount[i] = PrevHeader.Receipt.DistAmount[i];
    return;
  }
  if (CurHeader.Receipt.DistAmount[i] == PrevHeader.Receipt.DistAmount[i]) return;
  if (!AmountFits(CurHeader.Receipt.DistAmount[i])) {
    Refuse(147);
    CurHeader.Receipt.DistAmount[i] = PrevHeader.Receipt.DistAmount[i];
    return;
  }
  LookupResult = kLookupChanged;
  // The net must be current before the payments, since the voucher is what the other payments
  // leave of it.
  ComputeInvoiceNet();
  ComputePayments();
}

void PaymentAmountField() {
  // The limit is tested before anything is derived from the amount, so a refusal only has to
  // restore this one field.
  if (!AmountFits(PaymentAmount(CurHeader))) {
    Refuse(147);
    PaymentAmount(CurHeader) = PaymentAmount(PrevHeader);
    return;
  }
  // The voucher is computed first because the clearing and the field states both depend on whether
  // it is zero.
  ComputePayments();
  ClearUnusedPayments();
  SetPaymentFieldStates();
  // The counterpart of Down in DistDescriptionField: it skips the blank lines and lands on the
  // amount of the last used line, or on the first account when none is used.
  if (CurField == kFCODCheckAmount && KeyCode == kRKUp) {
    int16_t n = LastUsedDistLine();
    GoToField(n > 0 ? static_cast<int16_t>(kFDistAmount1 + 3 * (n - 1))
                    : static_cast<int16_t>(kFDistAccount1));
  }
}

void DueDateField() {
  // The user may move up and away from a wrong date; InvoiceScreenComplete tests it again before
  // the screen is accepted.
  if (KeyCode == kRKUp || DueDateCheck()) return;
  Refuse(0);
  CurHeader.Receipt.DueDate = PrevHeader.Receipt.DueDate;
}

void DiscountDateField() {
  // As with the due date, Up leaves without the check, and the screen's final check catches what
  // is still wrong.
  if (KeyCode == kRKUp || DiscountDateCheck()) return;
  Refuse(0);
  CurHeader.Receipt.DiscountDate = PrevHeader.Receipt.DiscountDate;
}

void DiscountPercentField() {
  // An unchanged percentage must not recompute the amount, which may have been typed and not
  // derived.
  if (CurHeader.Receipt.DiscountPercent == PrevHeader.Receipt.DiscountPercent) return;
  bool discount = IsNonZeroDec(CurHeader.Receipt.DiscountPercent);
  bool refused = discount && !DiscountAllowed(true);
  // Skipped after a refusal, so that the message from DiscountAllowed is not replaced by 124.
  if (!refused && DecCompare(0, CurHeader.Receipt.DiscountPercent, DecOf("100"))) {
    Refuse(124);
    refused = true;
  }
  if (refused) {
    CurHeader.Receipt.DiscountPercent = PrevHeader.Receipt.DiscountPercent;
    return;
  }
  // ComputeDiscountAmount leaves a non-zero amount alone, so the old one must go first. At 2
  // percent a voucher of 500.00 then gets -10.00. A percentage of 0 takes the discount date away
  // too.
  CurHeader.Receipt.DiscountAmount = DecZero;
  if (discount)
    ComputeDiscountAmount();
  else
    CurHeader.Receipt.DiscountDate = 0;
}

void DiscountAmountField() {
  // The sign is settled before the comparison, so typing 10.00 over a stored -10.00 on a positive
  // voucher counts as no change.
  DiscountSign();
  if (CurHeader.Receipt.DiscountAmount == PrevHeader.Receipt.DiscountAmount) return;
  bool discount = IsNonZeroDec(CurHeader.Receipt.DiscountAmount);
  bool refused = discount && !DiscountAllowed(true);
  // Sizes are compared without sign: a discount may equal the voucher but not exceed it.
  if (!refused && IsNegDec(SubDec(Magnitude(CurHeader.Receipt.APVoucherAmount),
                                  Magnitude(CurHeader.Receipt.DiscountAmount)))) {
    Refuse(148);
    refused = true;
  }
  if (refused) {
    CurHeader.Receipt.DiscountAmount = PrevHeader.Receipt.DiscountAmount;
    return;
  }
  // Here the amount leads and the percentage follows from it, the reverse of DiscountPercentField.
  // The typed amount is not recomputed, so cutting the percentage to two places does not alter it.
  CurHeader.Receipt.DiscountPercent = DecZero;
  if (discount)
    PercentOfAmount();
  else
    CurHeader.Receipt.DiscountDate = 0;
}

// ---- Account lines ------------------------------------------------------------------------

int16_t DistLineOf(int16_t field) { return static_cast<int16_t>((field - kFDistAccount1) / 3 + 1); }

int16_t LastUsedDistLine() {
  for (int16_t i = kDistAccountLines - 1; i >= 0; --i)
    if (HasAccount(CurHeader.Receipt.DistAccount[i]) || !CurWork.DistDescription[i].empty() ||
        IsNonZeroDec(CurHeader.Receipt.DistAmount[i]))
      return static_cast<int16_t>(i + 1);
  return 0;
}

void LookupDistAccount(int16_t key, GLAccountNo& previousAccount, GLAccountNo& account,
                       PStr<41>& previousDescription, PStr<41>& description, int16_t& result) {
  result = kLookupChanged;
  // A changed description is taken as a name to search for, and the list key opens the list
  // whatever was typed. Otherwise the account number itself is what gets checked below.
  if (key == kRKList || StrDiffer(description, previousDescription)) {
    GLAccount picked{};
    uint8_t pick = kListEscape;
    if (key == kRKList)
      GLSelAcc(picked, pick);
    else
      GLSelAccByName(Str80::of(description.view()), picked, pick);
    if (pick == kListPicked) {
      account = picked.AccountNo;
      description = picked.AccountName;
    } else {
      result = kLookupRejected;
    }
  }
  // This also covers leaving the list with nothing changed: the rejection set above turns into
  // nothing to do, so the caller restores nothing.
  if (SameAccount(account, previousAccount) && StrEqual(description, previousDescription)) {
    result = kLookupNothing;
    return;
  }
  GLAccount record{};
  // A blank account skips the validation and leaves record empty, so the description is cleared
  // with it and the change is accepted. This is how a line is emptied.
  if (HasAccount(account)) {
    record.AccountNo = account;
    int16_t messageNo = 0;
    ValGLAccount(record, kValEntryOptions, true, messageNo);
    if (messageNo != 0) result = kLookupRejected;
  }
  // A rejected entry stays in account and description, and the previous values are untouched, so
  // that the caller can restore from them.
  if (result == kLookupRejected) return;
  // The name from the account record replaces the typed text. Copying both values to the previous
  // ones stops the next visit from searching again.
  description = record.AccountName;
  previousDescription = description;
  previousAccount = account;
}

// ---- Payments and terms -------------------------------------------------------------------

void ComputeInvoiceNet() {
  // Account amounts of 15.00 and 5.00 on net merchandise of 480.00 give an invoice net of 500.00.
  Decimal10 net = DecZero;
  for (const Decimal10& amount : CurHeader.Receipt.DistAmount) net = AddDec(net, amount);
  CurWork.InvoiceNet = AddDec(net, CurWork.NetMerchandise);
}

void ComputePayments() {
  // The payments always add up to the invoice net because the voucher takes the rest: with 500.00
  // net, 100.00 by COD check and 50.00 prepaid, the voucher is 350.00. Paying more than the net
  // makes it negative.
  CurWork.PaymentTotal = CurWork.InvoiceNet;
  CurHeader.Receipt.APVoucherAmount =
      SubDec(CurWork.InvoiceNet,
             AddDec(CurHeader.Receipt.CODCheckAmount,
                    AddDec(CurHeader.Receipt.CODCashAmount, CurHeader.Receipt.PrepaidAmount)));
  // Dates and discount are left standing for a zero voucher; ClearUnusedPayments removes them
  // afterwards.
  if (IsZeroDec(CurHeader.Receipt.APVoucherAmount)) return;
  // The vendor's terms are applied only when a voucher first appears. Once there was one, later
  // changes of amount keep the dates and percentage the user may have typed.
  if (CurHeader.Receipt.VendorNo > 0 && IsZeroDec(PrevHeader.Receipt.APVoucherAmount)) {
    CurHeader.Receipt.DueDate = 0;
    ComputeDueDate();
    CurHeader.Receipt.DiscountDate = 0;
    ComputeDiscountDate();
    CurHeader.Receipt.DiscountPercent = VendorDiscPercent;
  }
  // A one-time vendor's voucher too (its percentage may have been typed, or kept from the
  // vendor a stored receipt had), so that the discount never keeps an earlier voucher's sign.
  if (!(CurHeader.Receipt.APVoucherAmount == PrevHeader.Receipt.APVoucherAmount)) {
    // Zeroed so that it is worked out again from the percentage: when the voucher falls from
    // 500.00 to 350.00 at 2 percent, the discount goes from -10.00 to -7.00.
    CurHeader.Receipt.DiscountAmount = DecZero;
    ComputeDiscountAmount();
  }
}

void ClearUnusedPayments() {
  if (IsZeroDec(CurHeader.Receipt.CODCheckAmount)) CurHeader.Receipt.CODCheckRef.clear();
  if (IsZeroDec(CurHeader.Receipt.CODCashAmount)) CurHeader.Receipt.CODCashRef.clear();
  if (IsZeroDec(CurHeader.Receipt.PrepaidAmount)) CurHeader.Receipt.PrepaidRef.clear();
  // The dates and the discount belong to the voucher and mean nothing without one, so they are
  // cleared below only when it is zero.
  if (IsNonZeroDec(CurHeader.Receipt.APVoucherAmount)) return;
  CurHeader.Receipt.DueDate = 0;
  CurHeader.Receipt.DiscountDate = 0;
  CurHeader.Receipt.DiscountPercent = DecZero;
  CurHeader.Receipt.DiscountAmount = DecZero;
}

void SetPaymentFieldStates() {
  SetDisplayOnly(kFCODCheckRef, IsZeroDec(CurHeader.Receipt.CODCheckAmount));
  SetDisplayOnly(kFCODCashRef, IsZeroDec(CurHeader.Receipt.CODCashAmount));
  SetDisplayOnly(kFPrepaidRef, IsZeroDec(CurHeader.Receipt.PrepaidAmount));
  bool noVoucher = IsZeroDec(CurHeader.Receipt.APVoucherAmount);
  // This relies on the numbering: the reference, both dates, the percentage and the discount
  // amount stand next to each other, so a field placed among them would open and close with the
  // voucher.
  for (int16_t f = kFAPVoucherRef; f <= kFDiscountAmount; ++f) SetDisplayOnly(f, noVoucher);
}

void RecomputeInvoiceTotals() {
  // Each step uses what the one before leaves: the net gives the voucher, the voucher decides what
  // is cleared, and the amounts decide which fields open.
  ComputeInvoiceNet();
  ComputePayments();
  ClearUnusedPayments();
  SetPaymentFieldStates();
}

void ComputeDueDate() {
  // Only an empty date is filled, so a typed one survives. Callers that want a new date set it to
  // 0 first.
  if (CurHeader.Receipt.InvoiceDate > 0 && CurHeader.Receipt.DueDate == 0) {
    // Type "E" gives a date of its own even with 0 days; with any other type 0 days means due on
    // the invoice date.
    bool endOfMonth = UpperText(VendorWork.DueTermsType.view()) == "E";
    CurHeader.Receipt.DueDate = endOfMonth || VendorWork.DueDays != 0
                            ? TermsDate(VendorWork.DueTermsType, VendorWork.DueDays)
                            : CurHeader.Receipt.InvoiceDate.get();
  }
  ClampDiscountDate();
}

void ComputeDiscountDate() {
  // A discount date is set only when the vendor has both discount terms and a percentage;
  // otherwise it stays 0, which DiscountDateCheck accepts as long as there is no discount.
  if (CurHeader.Receipt.InvoiceDate > 0 && CurHeader.Receipt.DiscountDate == 0 &&
      !VendorWork.DiscTermsType.empty() && IsNonZeroDec(VendorWork.DiscPercent))
    CurHeader.Receipt.DiscountDate = TermsDate(VendorWork.DiscTermsType, VendorWork.DiscDays);
  ClampDiscountDate();
}

void ComputeDiscountAmount() {
  // An amount already there is kept, so callers zero it first when they want it computed again.
  if (IsZeroDec(CurHeader.Receipt.APVoucherAmount) ||
      IsNonZeroDec(CurHeader.Receipt.DiscountAmount))
    return;
  // A voucher of 350.00 at 2 percent gives 7.00, which DiscountSign turns into -7.00.
  Decimal10 amount = DivDec(
      MulDec(CurHeader.Receipt.APVoucherAmount, CurHeader.Receipt.DiscountPercent), DecOf("100"));
  DecRound(2, amount, 0);
  CurHeader.Receipt.DiscountAmount = amount;
  DiscountSign();
}

bool DiscountAllowed(bool show) {
  bool allowed = OtherAccount(APDiscountAccount, GLAccountOfSys(SysInfoRec.SysGLAccount));
  // With show false the caller gets the answer without the current field being refused;
  // TakeVendorTerms asks this way, the discount fields ask with true.
  if (!allowed && show) Refuse(130);
  return allowed;
}

bool DueDateCheck() {
  if (IsZeroDec(CurHeader.Receipt.APVoucherAmount)) return true;
  // A voucher needs a due date. This case fails without a message of its own.
  if (CurHeader.Receipt.DueDate == 0) return false;
  if (CurHeader.Receipt.DueDate < CurHeader.Receipt.InvoiceDate) {
    MessageNo = 140;
    return false;
  }
  // Together with DiscountDateCheck this keeps the order invoice date, discount date, due date;
  // equal dates are allowed.
  if (CurHeader.Receipt.DueDate < CurHeader.Receipt.DiscountDate) {
    MessageNo = 141;
    return false;
  }
  return true;
}

bool DiscountDateCheck() {
  if (IsZeroDec(CurHeader.Receipt.APVoucherAmount)) return true;
  if (CurHeader.Receipt.DiscountDate != 0) {
    if (CurHeader.Receipt.DiscountDate < CurHeader.Receipt.InvoiceDate) {
      MessageNo = 139;
      return false;
    }
    if (CurHeader.Receipt.DiscountDate > CurHeader.Receipt.DueDate) {
      MessageNo = 194;
      return false;
    }
    return true;
  }
  // A missing discount date is accepted only while both percentage and amount are zero.
  if (IsZeroDec(CurHeader.Receipt.DiscountPercent) && IsZeroDec(CurHeader.Receipt.DiscountAmount))
    return true;
  MessageNo = 195;
  return false;
}

bool InvoiceScreenComplete() {
  // Leftovers of payments that are now zero are cleared first, so that the checks below do not
  // stop the user over fields no longer in use.
  ClearUnusedPayments();
  SetPaymentFieldStates();
  // Without a voucher neither an invoice date nor a vendor is required here, and both date checks
  // pass at once.
  bool voucher = IsNonZeroDec(CurHeader.Receipt.APVoucherAmount);
  if (voucher && CurHeader.Receipt.InvoiceDate == 0) {
    MessageNo = 142;
    GoToField(kFInvoiceDate);
    return false;
  }
  // A one-time vendor has no number, so a name is enough.
  if (voucher && CurHeader.Receipt.VendorNo == 0 && CurHeader.Receipt.VendorName.empty()) {
    MessageNo = 143;
    GoToField(kFVendorNo);
    return false;
  }
  // Tested before the due date, so a discount date later than the due date is reported as 194 on
  // the discount date and not as 141 on the due date.
  if (!DiscountDateCheck()) {
    GoToField(kFDiscountDate);
    return false;
  }
  if (!DueDateCheck()) {
    GoToField(kFDueDate);
    return false;
  }
  return true;
}

void TakeVendorTerms() {
  ApplyOrderTerms();
  // Both dates come from this vendor's terms: the due date of a vendor taken before is
  // dropped first, so that the new discount date is not held to it either.
  CurHeader.Receipt.DueDate = 0;
  // Asked without a message, because the user is choosing a vendor here and has not entered a
  // discount.
  if (DiscountAllowed(false)) {
    VendorDiscPercent = VendorWork.DiscPercent;
    CurHeader.Receipt.DiscountPercent = VendorWork.DiscPercent;
    // Amount and date are zeroed because the two functions below fill only empty values; the
    // percentage must already be the new one.
    CurHeader.Receipt.DiscountAmount = DecZero;
    CurHeader.Receipt.DiscountDate = 0;
    ComputeDiscountAmount();
    ComputeDiscountDate();
  }
  // Its last step holds the discount date to the new due date: terms of 15 days for the discount
  // and 10 days for payment leave both on the tenth day.
  ComputeDueDate();
}

void TakeOneTimeVendorTerms() {
  // Cleared before the order's terms are applied, so that no terms of a vendor taken earlier
  // remain and nothing the order sets is wiped out.
  ClearRecord(VendorWork);
  ApplyOrderTerms();
}
