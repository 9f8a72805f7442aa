// RCINVOICE: screen 3 of the receipt form, invoice information and vendor payments: the
// invoice's other charges on ledger accounts, the split of the invoice net into COD check,
// COD cash, prepaid and the AP voucher, and the voucher's due date and discount.
//
// The values are fields of CurHeader (amounts, references, dates, percentage) and CurWork
// (NetMerchandise, DistDescription, InvoiceNet, PaymentTotal, OKAnswer) with their previous
// values in PrevHeader and PrevWork (brisel/brisel.h). The computations keep:
//   InvoiceNet = NetMerchandise + DistAmount[1] + ... + DistAmount[6]
//   APVoucherAmount = InvoiceNet - (CODCheckAmount + CODCashAmount + PrepaidAmount)
//   PaymentTotal = InvoiceNet
//   DiscountAmount is zero or of the sign opposite to APVoucherAmount, in whole cents
//   a discount date, when there is one, is not after the due date
//   a zero payment amount has an empty reference; a zero AP voucher no due date, no discount
//   date and a zero discount percent and amount (ClearUnusedPayments).
// The dates come from the payment terms in VendorWork: the vendor's own, or those of the
// order's terms text (brisel/rcterms.h).
//
// Field handlers are called by AfterField (brisel/rcmove.h) with KeyCode set; they set
// FieldOK, MessageNo and LookupResult. A refused field leaves nothing behind: its value is
// put back to the previous one and nothing is computed from it. Messages (kind 3, "BRISEL"):
// 124 discount percent over 100, 130 discounts cannot be taken, 138 an amount without an
// account, 139 discount date before the invoice date, 140 due date before the invoice date,
// 141 due date before the discount date, 142 an AP voucher needs an invoice date, 143 an AP
// voucher needs a vendor, 148 discount larger than the AP voucher, 194 discount date after
// the due date, 195 a discount without a discount date.
#pragma once

#include <cstdint>
#include <span>

#include "brisel/rcform.h"
#include "gls/glmisc.h"
#include "host/fields.h"

// Fields of screen 3. Account line i (1 to 6) is fields kFDistAccount1 + 3(i - 1) (account),
// + 1 (description) and + 2 (amount).
enum : int16_t {
  kFDistAccount1 = 65,
  kFDistDescription1 = 66,
  kFDistAmount1 = 67,
  kFDistAmount6 = 82,
  kFInvoiceNet = 83,
  kFCODCheckAmount = 84,
  kFCODCheckRef = 85,
  kFCODCashAmount = 86,
  kFCODCashRef = 87,
  kFPrepaidAmount = 88,
  kFPrepaidRef = 89,
  kFAPVoucherAmount = 90,
  kFAPVoucherRef = 91,
  kFDueDate = 92,
  kFDiscountDate = 93,
  kFDiscountPercent = 94,
  kFDiscountAmount = 95,
  kFPaymentTotal = 96,
  kFOKAnswer = 97,
};
inline constexpr int16_t kDistAccountLines = 6;

// The labels (55 to 83) and fields (59 to 97) of screen 3 (brisel/rcform.h).
std::span<const ReceiptLabel> InvoiceScreenLabels();
std::span<const ReceiptField> InvoiceScreenFields();

// ---- Field handlers -----------------------------------------------------------------------

// Field 4 of screen 1: a changed invoice date gives new due and discount dates from the
// vendor's terms (a one-time vendor keeps its dates); no invoice date, no dates.
void InvoiceDateField();
// Fields 65, 68, ... 80: the account of line DistLineOf(CurField) is looked up
// (LookupDistAccount with KeyCode; F2 the list by number); its name fills the description.
void DistAccountField();
// Fields 66, 69, ... 81: Up takes back the previous description; Down on a line after the
// last used one goes to field 84; otherwise a changed description picks the account from the
// list by name.
void DistDescriptionField();
// Fields 67, 70, ... 82: a changed amount gives a new invoice net and payments. A non-zero
// amount on a line without a description is refused (138), and so is an amount too large
// (147, AmountFits in brisel/rclinecalc.h).
void DistAmountField();
// Fields 84, 86, 88: an amount too large is refused (147); otherwise the payments are computed
// again, unused references and voucher terms cleared, and the payment fields made enterable
// or display-only. Up on field 84 goes back to the amount of the last used account line
// (field 65 when none is used).
void PaymentAmountField();
// Field 92: unless KeyCode is 1, FieldOK := DueDateCheck().
void DueDateField();
// Field 93: unless KeyCode is 1, FieldOK := DiscountDateCheck().
void DiscountDateField();
// Field 94: a changed percentage gives a new discount amount; zero removes the discount and
// its date. Refused: over 100 (124), non-zero while discounts cannot be taken (130).
void DiscountPercentField();
// Field 95: a changed amount (its sign made opposite to the voucher's) gives the percentage
// it is of the voucher (at least 0.01 for a non-zero amount); zero removes the discount
// date. Refused: larger than the voucher (148), non-zero while discounts cannot be taken
// (130). An amount that did not change changes nothing.
void DiscountAmountField();

// ---- Account lines ------------------------------------------------------------------------

// The account line (1 to 6) of field 65 to 82.
int16_t DistLineOf(int16_t field);
// The highest account line with an account, a description or a non-zero amount; 0 none.
int16_t LastUsedDistLine();

// Looks up an account line: with key 26 the list of all accounts, with a description that
// differs from previousDescription the list by name (the description as pattern); a picked
// account and its name replace account and description (nothing picked: result 3). Then
// result := 0 when both equal their previous values; otherwise the account is validated
// (ValGLAccount, the entry programs' options, its message shown): refused, result 3;
// accepted (an empty account always is), result 2, description := its name (empty for no
// account) and both previous values := the current ones. With result 3 nothing is put back:
// the caller decides.
void LookupDistAccount(int16_t key, GLAccountNo& previousAccount, GLAccountNo& account,
                       host::PStr<41>& previousDescription, host::PStr<41>& description,
                       int16_t& result);

// ---- Payments and terms -------------------------------------------------------------------

// InvoiceNet := NetMerchandise + the six account amounts.
void ComputeInvoiceNet();

// PaymentTotal := InvoiceNet; APVoucherAmount := InvoiceNet less the three payments. For a
// non-zero voucher: with a vendor on file, a voucher that was zero (in PrevHeader) gets the
// due and discount dates of the terms and the vendor's percentage; a voucher that changed,
// a one-time vendor's too, gets its discount amount at the percentage.
void ComputePayments();

// Empties the reference of each zero payment; a zero AP voucher loses its dates, percentage
// and discount amount.
void ClearUnusedPayments();

// The payment references (85, 87, 89) are enterable while their amounts are not zero, the
// voucher's reference, dates, percentage and discount amount (91 to 95) while the voucher is
// not zero; display-only otherwise.
void SetPaymentFieldStates();

// Screen 3 after the lines or the accounts changed: ComputeInvoiceNet, ComputePayments,
// ClearUnusedPayments, SetPaymentFieldStates.
void RecomputeInvoiceTotals();

// With an invoice date and no due date: DueDate := the date the due terms of VendorWork give
// from the invoice date; the invoice date itself when there are no terms (0 days with a type
// other than "E"), when they cannot be computed or when they give an earlier date. Then a
// discount date after the due date is moved to the due date.
void ComputeDueDate();
// With an invoice date, no discount date and a vendor that gives a discount (discount terms
// and a non-zero DiscPercent): DiscountDate := the date its discount terms give, as
// ComputeDueDate. Then a discount date after the due date is moved to the due date.
void ComputeDiscountDate();
// With a non-zero voucher and a zero discount amount: DiscountAmount := APVoucherAmount x
// DiscountPercent / 100, rounded to whole cents (an exact half away from zero), of the sign
// opposite to the voucher's. A zero percentage gives 0.00.
void ComputeDiscountAmount();

// True when discounts may be taken: the payables discount account is not the system's
// account (APDiscountAccount differs from SysGLAccount). When they may not and show is set:
// FieldOK := false, MessageNo 130.
bool DiscountAllowed(bool show);

// True when the due date may stand: always for a zero AP voucher; otherwise a due date is
// needed (refused without a message), not before the invoice date (140) nor before the
// discount date (141). Sets MessageNo when it refuses.
bool DueDateCheck();
// True when the discount date may stand: always for a zero AP voucher; a discount date not
// before the invoice date (139) nor after the due date (194); no discount date only with a
// zero percentage and amount (195). Sets MessageNo when it refuses.
bool DiscountDateCheck();

// The screen-3 part of CheckScreenComplete, after it set MessageNo 74: unused payments are
// cleared and the payment fields' states set; an AP voucher needs an invoice date (142,
// cursor to field 4) and a vendor, on file or by name (143, field 6); then the discount date
// (field 93) and the due date (field 92) must stand. True when complete; otherwise the
// cursor is on the failing field (GoToField) and MessageNo says why.
bool InvoiceScreenComplete();

// The terms steps of TakeVendor (EntryMode, the vendor in VendorWork): the order's terms
// (ApplyOrderTerms); unless discounts cannot be taken, the vendor's percentage (also into
// VendorDiscPercent), a discount amount at it and a new discount date; then a new due date.
// The dates are those of this vendor's terms: what a vendor taken before gave is dropped.
void TakeVendorTerms();
// The terms step of TakeOneTimeVendor: VendorWork cleared (no terms of its own), then the
// order's terms (ApplyOrderTerms).
void TakeOneTimeVendorTerms();
