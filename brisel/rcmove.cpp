// RCMOVE: the dispatch of an edited field, the cursor's moves and the screens' checks.
//
// Calls into the lines (LinePOField ... ExtensionField, WritePage, ShowPageOf, ReviewLine,
// FirstEmptyLine, AfterLineMove, LinesScreenComplete), serial numbers (SerialField) and
// screen 3 (InvoiceDateField, the account, payment, date and discount fields,
// InvoiceScreenComplete).
#include "brisel/rcmove.h"

#include "brisel/brisel.h"
#include "brisel/rcform.h"
#include "brisel/rcinvoice.h"
#include "brisel/rclines.h"
#include "brisel/rcpage.h"
#include "brisel/rcserial.h"
#include "brisel/rcvendor.h"
#include "frame/icmath.h"
#include "host/forms.h"
#include "ics/icmisc.h"

using namespace host;

namespace {

constexpr const char* kWhere = "BRISEL";

constexpr int16_t kFLastOfLine3 = 57;  // the last field of page line 3

// Fields of page line 1; the same field of line k is this one + kFirstFieldOfLine[k] - 17.
enum : int16_t {
  kLPONumber = 17,
  kLItemID = 18,
  kLDescription = 19,
  kLPartNo = 20,
  kLUnit = 21,
  kLCanceled = 22,
  kLReceived = 23,
  kLSerial = 25,
  kLUnitCost = 27,
  kLExtension = 29,
};

// Field f of page line 1 as page line k's field.
int16_t LineField(int16_t f, int k) {
  return static_cast<int16_t>(f + kFirstFieldOfLine[k] - kFirstFieldOfLine[1]);
}

// The field of page line 1 that corresponds to field of the current page line.
int16_t LineOneField(int16_t field) {
  return static_cast<int16_t>(field - (kFirstFieldOfLine[LineOf(field)] - kFirstFieldOfLine[1]));
}

// Field 2, the receipt date, changed: checked; a valid date is offered to the next receipt.
void ReceiptDateField() {
  FieldOK = CheckDateRange(CurHeader.ReceiptDate) ? 1 : 0;
  if (FieldOK) LastReceiptDate = CurHeader.ReceiptDate;
}

void LineFieldHandler(int16_t field) {
  switch (LineOneField(field)) {
    case kLPONumber: LinePOField(); break;
    case kLItemID: ItemField(); break;
    case kLDescription: DescriptionField(); break;
    case kLPartNo: PartNoField(); break;
    case kLUnit: UnitField(); break;
    case kLCanceled: CanceledField(); break;
    case kLReceived: ReceivedField(); break;
    case kLSerial: SerialField(); break;
    case kLUnitCost: UnitCostField(); break;
    case kLExtension: ExtensionField(); break;
    default: break;
  }
}

void InvoiceFieldHandler(int16_t field) {
  if (field >= kFDistAccount1 && field <= kFDistAmount6) {
    switch ((field - kFDistAccount1) % 3) {
      case 0: DistAccountField(); break;
      case 1: DistDescriptionField(); break;
      default: DistAmountField(); break;
    }
    return;
  }
  switch (field) {
    case kFCODCheckAmount:
    case kFCODCashAmount:
    case kFPrepaidAmount: PaymentAmountField(); break;
    case kFDueDate: DueDateField(); break;
    case kFDiscountDate: DiscountDateField(); break;
    case kFDiscountPercent: DiscountPercentField(); break;
    case kFDiscountAmount: DiscountAmountField(); break;
    case kFOKAnswer: ReceiptOKField(); break;
    default: break;
  }
}

void RunHandler(int16_t field) {
  switch (field) {
    case kFReceiptNo: ReceiptNoField(); return;
    case kFReceiptDate: ReceiptDateField(); return;
    case kFInvoiceDate: InvoiceDateField(); return;
    case kFPONumber: POField(); return;
    case kFVendorNo: VendorNoField(); return;
    case kFVendorName: VendorNameField(); return;
    case kFLocation: LocationField(); return;
    default: break;
  }
  if (ScreenOf(field) == 2)
    LineFieldHandler(field);
  else if (ScreenOf(field) == 3)
    InvoiceFieldHandler(field);
}

// The first field of page line 1 the cursor can stop on.
int16_t FirstEnterableOfLine1() {
  for (int16_t f = kFirstFieldOfLine[1]; f < kFirstFieldOfLine[2]; ++f)
    if ((FormField(f).Flags & kFieldDisplayOnly) == 0 && !FieldSkipped(f)) return f;
  return kFirstFieldOfLine[1];
}

// To page line k of the page on view: its "Received" when the line has an order number and
// is in use, its "Part No.." when it has an order number only, else its first field.
void GoToPageLine(int k, int16_t received, int16_t partNo) {
  const ReceiptLine& line = LinePage[k];
  if (!line.PONumber.empty() && line.InUse)
    GoToField(LineField(received, k));
  else if (!line.PONumber.empty())
    GoToField(LineField(partNo, k));
  else
    GoToField(kFirstFieldOfLine[k]);
}

// A payment reference field (85, 87, 89) was left: no later payment amount applies.
bool NoLaterPayment(int16_t field) {
  const ReceiptTempHeader& h = CurHeader;
  bool voucher = IsNonZeroDec(h.APVoucherAmount);
  switch (field) {
    case kFCODCheckRef:
      return !IsNonZeroDec(h.CODCashAmount) && !IsNonZeroDec(h.PrepaidAmount) && !voucher;
    case kFCODCashRef: return !IsNonZeroDec(h.PrepaidAmount) && !voucher;
    default: return !voucher;
  }
}

// The account fields of the six distribution lines: 65, 68, ..., 80.
bool IsAccountField(int16_t f) {
  return f >= kFDistAccount1 && f < kFDistAmount6 && (f - kFDistAccount1) % 3 == 0;
}

// Key 12: this screen and every later one checked, up to the first incomplete one; when all
// are complete, "Receipt OK? (Y/N)".
void FinishReceipt() {
  if (ScreenOf(CurField) == 2) WritePage();
  for (int16_t s = ScreenOf(CurField); s <= 3; ++s)
    if (!CheckScreenComplete(s)) return;
  GoToField(kFOKAnswer);
}

}  // namespace

void AfterField() {
  LookupResult = kLookupNothing;
  // An unchanged receipt date is no edit at all: nothing is checked, nothing copied.
  if (CurField == kFReceiptDate && CurHeader.ReceiptDate == PrevHeader.ReceiptDate) return;
  RunHandler(CurField);
  if (LookupResult == kLookupRejected) FieldOK = 0;
  if (MessageNo > 0) MsgShow(MessageNo, 3, MessageParam, kWhere);
  if (!FieldOK) return;
  if (ScreenOf(CurField) == 2) {
    if (LookupResult == kLookupPrevious) LinePage[CurLine] = PrevLinePage[CurLine];
    PrevLinePage[CurLine] = LinePage[CurLine];
    return;
  }
  if (LookupResult == kLookupPrevious) {
    // The chain's anchor and the lines' totals in PrevHeader follow the lines (rcpage.h).
    CurHeader = PrevHeader;
    CurWork = PrevWork;
  }
  PrevHeader = CurHeader;
  PrevWork = CurWork;
}

void AfterMove() {
  const int16_t key = KeyCode == kRKList ? static_cast<int16_t>(kRKEnter) : KeyCode;
  const int16_t f = CurField;
  const int16_t screen = ScreenOf(f);
  const bool enterOrDown = key == kRKEnter || key == kRKDown;
  if (key == kRKEnter && (f == kFVendorNo || f == kFVendorName)) {
    if (CurHeader.VendorNo > 0) GoToField(kFLocation);
  } else if (key == kRKEnter && f == kFLocation) {
    PageMove(false);
  } else if (enterOrDown && f == kFLastOfLine3) {
    PageMove(false);
  } else if (key == kRKEnter && IsAccountField(f)) {
    GoToField(static_cast<int16_t>(f + 2));
  } else if (enterOrDown && (f == kFCODCheckRef || f == kFCODCashRef || f == kFPrepaidRef)) {
    if (NoLaterPayment(f) && CheckScreenComplete(3)) GoToField(kFOKAnswer);
  } else if (enterOrDown && f == kFDiscountAmount) {
    CheckScreenComplete(3);
  } else if (key == kRKEnter && f == kFOKAnswer) {
    if (!ReceiptAccepted) GoToField(kFDistAccount1);
  } else if (key == kRKDown && f == kFVendorName) {
    if (CurHeader.VendorNo > 0 || CurHeader.VendorName.empty()) GoToField(kFLocation);
  } else if (key == kRKDown && screen == 2 && LineOneField(f) == kLDescription) {
    if (LinePage[CurLine].PONumber.empty()) PageMove(false);
  } else if (enterOrDown && screen == 2) {
    AfterLineMove();
  } else if (key == kRKUp && f == FirstEnterableOfLine1()) {
    if (FirstLine > 1)
      PageMove(true);
    else
      WritePage();
  } else if (key == kRKUp && f == kFDistAccount1) {
    PageMove(true);
  } else if (key == kRKReview) {
    ReviewLine();
  } else if (key == kRKFirstPage) {
    if (screen == 2) WritePage();
    FirstLine = 1;
  } else if (key == kRKFinish) {
    FinishReceipt();
  } else if (key == kRKNextPage) {
    PageMove(false);
  } else if (key == kRKPrevPage) {
    PageMove(true);
  }
}

void PageMove(bool back) {
  switch (ScreenOf(CurField)) {
    case 1:
      if (!back && CheckScreenComplete(1)) {
        ShowPageOf(1);
        GoToPageLine(1, kLReceived, kLPartNo);
      }
      break;
    case 2:
      WritePage();
      if (back) {
        if (FirstLine > 1) {
          ShowPageOf(static_cast<int16_t>(FirstLine - 1));
          GoToPageLine(3, kLExtension, kLPartNo);
        }
      } else if (FirstEmptyLine() == 0 && FirstLine < 997) {
        ShowPageOf(static_cast<int16_t>(FirstLine + kPageLines));
        GoToPageLine(1, kLReceived, kLPartNo);
      } else if (CheckScreenComplete(2)) {
        GoToField(kFDistAccount1);
      }
      break;
    default:
      if (back) {
        ShowPageOf(CurHeader.DetailCount);
        int16_t k = FirstEmptyLine();
        GoToField(kFirstFieldOfLine[k == 0 ? kPageLines : k]);
      }
      break;
  }
  KeyCode = kRKStart;
}

bool CheckScreenComplete(int16_t screen) {
  MessageNo = 74;
  bool ok = true;
  switch (screen) {
    case 1:
      if (CurHeader.ReceiptNo == 0) {
        GoToField(FirstField);
        ok = false;
      } else if (CurHeader.ReceiptDate == 0) {
        GoToField(kFReceiptDate);
        ok = false;
      } else if (CurHeader.Location.empty()) {
        GoToField(kFLocation);
        ok = false;
      }
      break;
    case 2:
      // Complete, the lines have given screen 3 its totals; they are its previous values.
      ok = LinesScreenComplete();
      if (ok) {
        PrevHeader = CurHeader;
        PrevWork = CurWork;
      }
      break;
    default:
      ok = InvoiceScreenComplete();
      break;
  }
  if (!ok) {
    FieldPut(ReceiptForm(), 0);
    if (MessageNo > 0) MsgShow(MessageNo, 3, MessageParam, kWhere);
  }
  return ok;
}
