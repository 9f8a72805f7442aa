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

// The field of page line 1 that corresponds to field of its page line.
int16_t LineOneField(int16_t field) {
  return static_cast<int16_t>(field - (kFirstFieldOfLine[LineOf(field)] - kFirstFieldOfLine[1]));
}

// Field 2, the receipt date, changed: checked; a valid date is offered to the next receipt.
void ReceiptDateField() {
  FieldOK = CheckDateRange(CurHeader.Receipt.ReceiptDate) ? 1 : 0;
  if (FieldOK) LastReceiptDate = CurHeader.Receipt.ReceiptDate;
}

// A field and its handler. Fields of screen 2 are named by the same field of page line 1;
// the fields of the account lines by those of line 1.
struct FieldHandler {
  int16_t Field;
  void (*Run)();
};

constexpr FieldHandler kHandlers[] = {
    {kFReceiptNo, ReceiptNoField},
    {kFReceiptDate, ReceiptDateField},
    {kFInvoiceDate, InvoiceDateField},
    {kFPONumber, POField},
    {kFVendorNo, VendorNoField},
    {kFVendorName, VendorNameField},
    {kFLocation, LocationField},
    {kFLinePO, LinePOField},
    {kFLineItem, ItemField},
    {kFLineDescription, DescriptionField},
    {kFLinePartNo, PartNoField},
    {kFLineUnit, UnitField},
    {kFLineCanceled, CanceledField},
    {kFLineReceived, ReceivedField},
    {kFLineSerial, SerialField},
    {kFLineUnitCost, UnitCostField},
    {kFLineExtension, ExtensionField},
    {kFDistAccount1, DistAccountField},
    {kFDistDescription1, DistDescriptionField},
    {kFDistAmount1, DistAmountField},
    {kFCODCheckAmount, PaymentAmountField},
    {kFCODCashAmount, PaymentAmountField},
    {kFPrepaidAmount, PaymentAmountField},
    {kFDueDate, DueDateField},
    {kFDiscountDate, DiscountDateField},
    {kFDiscountPercent, DiscountPercentField},
    {kFDiscountAmount, DiscountAmountField},
    {kFOKAnswer, ReceiptOKField},
};

// The field by which kHandlers names field.
int16_t HandlerField(int16_t field) {
  if (ScreenOf(field) == 2) return LineOneField(field);
  if (field >= kFDistAccount1 && field <= kFDistAmount6)
    return static_cast<int16_t>(kFDistAccount1 + (field - kFDistAccount1) % 3);
  return field;
}

void RunHandler(int16_t field) {
  const int16_t named = HandlerField(field);
  for (const FieldHandler& h : kHandlers)
    if (h.Field == named) {
      h.Run();
      return;
    }
}

// The first field of page line 1 the cursor can stop on.
int16_t FirstEnterableOfLine1() {
  for (int16_t f = kFirstFieldOfLine[1]; f < kFirstFieldOfLine[2]; ++f)
    if ((FormField(f).Flags & kFieldDisplayOnly) == 0 && !FieldSkipped(f)) return f;
  return kFirstFieldOfLine[1];
}

// To page line k of the page on view: its "Received" when the line has an order number and
// is in use, its "Part No.." when it has an order number only, else its first field.
void GoToPageLine(int16_t k, int16_t received, int16_t partNo) {
  const ReceiptLine& line = LinePage[k];
  if (!line.Detail.PONumber.empty() && line.InUse)
    GoToLineField(received, k);
  else if (!line.Detail.PONumber.empty())
    GoToLineField(partNo, k);
  else
    GoToField(kFirstFieldOfLine[k]);
}

// A payment reference field (85, 87, 89) was left: no later payment amount applies.
bool NoLaterPayment(int16_t field) {
  const ReceiptBody& h = CurHeader.Receipt;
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
  if (CurField == kFReceiptDate && CurHeader.Receipt.ReceiptDate == PrevHeader.Receipt.ReceiptDate)
    return;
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
    if (CurHeader.Receipt.VendorNo > 0) GoToField(kFLocation);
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
    if (CurHeader.Receipt.VendorNo > 0 || CurHeader.Receipt.VendorName.empty())
      GoToField(kFLocation);
  } else if (key == kRKDown && screen == 2 && LineOneField(f) == kFLineDescription) {
    if (LinePage[CurLine].Detail.PONumber.empty()) PageMove(false);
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
        GoToPageLine(1, kFLineReceived, kFLinePartNo);
      }
      break;
    case 2:
      WritePage();
      if (back) {
        if (FirstLine > 1) {
          ShowPageOf(static_cast<int16_t>(FirstLine - 1));
          GoToPageLine(3, kFLineExtension, kFLinePartNo);
        }
      } else if (FirstEmptyLine() == 0 && FirstLine < 997) {
        ShowPageOf(static_cast<int16_t>(FirstLine + kPageLines));
        GoToPageLine(1, kFLineReceived, kFLinePartNo);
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
      if (CurHeader.Receipt.ReceiptNo == 0) {
        GoToField(FirstField);
        ok = false;
      } else if (CurHeader.Receipt.ReceiptDate == 0) {
        GoToField(kFReceiptDate);
        ok = false;
      } else if (CurHeader.Receipt.Location.empty()) {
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
