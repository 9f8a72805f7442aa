// RCVENDOR: screen 1 of the receipt form, vendor information.
//
// Calls into the order access (ReadOrderHeader, SelectPO), the receipt files (FreeTRCDtls,
// ReadTRCDtl, DropSerialFile), the lines (FillLinesFromOrder, LoadPage) and screen 3
// (LookupDistAccount, TakeVendorTerms, TakeOneTimeVendorTerms).
#include "brisel/rcvendor.h"

#include <iterator>

#include "aps/apselm2.h"
#include "aps/apvendes.h"
#include "ars/armiscf.h"
#include "brisel/brisel.h"
#include "brisel/rcfill.h"
#include "brisel/rcinvoice.h"
#include "brisel/rcorder.h"
#include "brisel/rcpage.h"
#include "brisel/rcwarn.h"
#include "host/messages.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/icloc.h"
#include "ics/icmisc.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "ics/icselloc.h"
#include "ics/icselpo.h"
#include "ics/icstatus.h"

using namespace host;

namespace {

constexpr const char* kWhere = "BRISEL";

// The labels that carry a No (1, 7 and 8) have their own position in this table, counted from 0,
// so a row inserted above them breaks that match.
const ReceiptLabel kLabels[] = {
    {.Column = 22, .Row = 3, .Text = "Screen 1 of 3: Vendor Information"},
    {.No = 1, .Column = 1, .Row = 5, .Text = "*"},
    {.Column = 3, .Row = 5, .Text = "Receipt"},
    {.Column = 58, .Row = 5, .Text = "As-of Date"},
    {.Column = 3, .Row = 7, .Text = "Receipt Date"},
    {.Column = 3, .Row = 9, .Text = "Invoice....."},
    {.Column = 3, .Row = 10, .Text = "Invoice Date"},
    {.No = 7, .Column = 1, .Row = 13, .Text = "*"},
    {.No = 8, .Column = 3, .Row = 13, .Text = "PO Number...."},
    {.Column = 1, .Row = 14, .Text = "* Vendor ID...."},
    {.Column = 29, .Row = 14, .Text = "Name..."},
    {.Column = 29, .Row = 15, .Text = "Address"},
    {.Column = 1, .Row = 19, .Text = "* Receiving"},
    {.Column = 3, .Row = 20, .Text = "Location......."},
};

// The rows stand in the order of the field numbers in rcvendor.h; the second address row is
// position 9, which has no name there. The two display-only fields have no Previous. The PO number
// lives in CurWork and not in the receipt header, so code that saves or restores the screen's
// values must handle both records.
const ReceiptField kFields[] = {
    {.No = kFReceiptNo, .Column = 11, .Row = 5, .Width = 8, .Format = kFmtLimitedNumber,
     .Code = 268, .Flags = kFieldFlag80, .Current = &CurHeader.Receipt.ReceiptNo,
     .Previous = &PrevHeader.Receipt.ReceiptNo},
    {.No = kFAsOfDate, .Column = 69, .Row = 5, .Width = 8, .Format = kFmtDate, .Code = 3,
     .Flags = kFieldDisplayOnly, .Current = &CurWork.AsOfDate},
    {.No = kFReceiptDate, .Column = 19, .Row = 7, .Width = 8, .Format = kFmtDate, .Code = 277,
     .Flags = kFieldFlag80, .Current = &CurHeader.Receipt.ReceiptDate,
     .Previous = &PrevHeader.Receipt.ReceiptDate},
    {.No = kFInvoiceNo, .Column = 19, .Row = 9, .Width = 8, .Format = kFmtText, .Code = 284,
     .Current = &CurHeader.Receipt.InvoiceNo, .Previous = &PrevHeader.Receipt.InvoiceNo},
    {.No = kFInvoiceDate, .Column = 19, .Row = 10, .Width = 8, .Format = kFmtDate,
     .Code = 285, .Current = &CurHeader.Receipt.InvoiceDate,
     .Previous = &PrevHeader.Receipt.InvoiceDate},
    {.No = kFPONumber, .Column = 19, .Row = 13, .Width = 8, .Format = kFmtText, .Code = 287,
     .Current = &CurWork.PONumber, .Previous = &PrevWork.PONumber},
    {.No = kFVendorNo, .Column = 19, .Row = 14, .Width = 8, .Format = kFmtLimitedNumber,
     .Code = 275, .Current = &CurHeader.Receipt.VendorNo,
     .Previous = &PrevHeader.Receipt.VendorNo},
    {.No = kFVendorName, .Column = 37, .Row = 14, .Width = 40, .Format = kFmtText,
     .Code = 275, .Current = &CurHeader.Receipt.VendorName,
     .Previous = &PrevHeader.Receipt.VendorName},
    {.No = kFAddress1, .Column = 37, .Row = 15, .Width = 29, .Format = kFmtText, .Code = 283,
     .Current = &CurHeader.Receipt.Address1, .Previous = &PrevHeader.Receipt.Address1},
    {.Column = 37, .Row = 16, .Width = 29, .Format = kFmtText, .Code = 283,
     .Current = &CurHeader.Receipt.Address2, .Previous = &PrevHeader.Receipt.Address2},
    {.No = kFAddress3, .Column = 37, .Row = 17, .Width = 29, .Format = kFmtText, .Code = 283,
     .Current = &CurHeader.Receipt.Address3, .Previous = &PrevHeader.Receipt.Address3},
    {.No = kFLocation, .Column = 19, .Row = 20, .Width = 1, .Format = kFmtText, .Code = 276,
     .Flags = kFieldFlag80, .Current = &CurHeader.Receipt.Location,
     .Previous = &PrevHeader.Receipt.Location},
    {.No = kFLocationName, .Column = 21, .Row = 20, .Width = 40, .Format = kFmtText,
     .Code = 17, .Flags = kFieldFlag80 | kFieldDisplayOnly, .Current = &LocationName},
};

void ClearVendor() {
  CurHeader.Receipt.VendorNo = 0;
  CurHeader.Receipt.VendorName.clear();
  CurHeader.Receipt.Address1.clear();
  CurHeader.Receipt.Address2.clear();
  CurHeader.Receipt.Address3.clear();
}

// A receipt without terms: the due date is the invoice date, no discount.
void NoTerms() {
  // Copies the invoice date as it stands now, so the caller must have that date in place first;
  // TakeOrder puts it back before it gets here.
  CurHeader.Receipt.DueDate = CurHeader.Receipt.InvoiceDate;
  CurHeader.Receipt.DiscountDate = 0;
  CurHeader.Receipt.DiscountPercent = ZeroAmount;
  CurHeader.Receipt.DiscountAmount = ZeroAmount;
}

// LookupLocation, with the location's default accounts taken into the distribution lines
// only when withDefaults.
void FindLocation(const PStr<1>& previous, PStr<1>& location, int16_t& result,
                  bool withDefaults) {
  LocationWork.LocationID = location;
  if (StrPos("*", location) > 0) {
    uint8_t picked = 0;
    SelectLocation(picked, LocationWork);
    // A nonzero picked means that no location was taken from the list. Picking the location the
    // receipt already had counts as kLookupPrevious, so the accounts are not filled in again.
    if (picked != 0)
      result = kLookupRejected;
    else
      result = SameText(LocationWork.LocationID, previous) ? kLookupPrevious : kLookupChanged;
  } else if (SameText(location, previous)) {
    result = kLookupNothing;
  } else {
    Status status = kStatusOk;
    ReadICLoc(LocationWork, kReadEqual, 2, status);
    result = ReadLookup(status, 24, "rd loc");
  }
  // Both results undo the typed value. An unchanged location (kLookupNothing) needs no undoing and
  // leaves at the next test, with name and accounts untouched.
  if (result == kLookupPrevious || result == kLookupRejected) {
    location = previous;
    return;
  }
  if (result != kLookupChanged) return;
  // After a pick from the list, location still holds "*", so the ID has to come from the record.
  location = LocationWork.LocationID;
  LocationName = LocationWork.LocationName;
  if (!withDefaults) return;
  const GLAccountNo defaults[] = {LocationWork.LocAccount1, LocationWork.LocAccount2,
                                  ICStatusRec.ReceiptGLAccount, LocationWork.LocAccount3};
  int line = 0;
  for (const GLAccountNo& account : defaults)
    if (HasAccount(account)) CurHeader.Receipt.DistAccount[line++] = account;
  // The copied accounts are looked up like typed ones, and a rejected one gives way to the line's
  // previous account. Its result is kept in named, so that the location's own result still reaches
  // the caller.
  for (int k = 0; k < 4; ++k) {
    int16_t named = kLookupNothing;
    LookupDistAccount(kRKEnter, PrevHeader.Receipt.DistAccount[k], CurHeader.Receipt.DistAccount[k],
                      PrevWork.DistDescription[k], CurWork.DistDescription[k], named);
    if (named == kLookupRejected)
      CurHeader.Receipt.DistAccount[k] = PrevHeader.Receipt.DistAccount[k];
  }
}

}  // namespace

std::span<const ReceiptLabel> VendorScreenLabels() { return kLabels; }
std::span<const ReceiptField> VendorScreenFields() { return kFields; }

// ---- Purchase order ---------------------------------------------------------------------------

void POField() {
  // Leaves LookupResult as it was when the number did not change. Otherwise LookupPO works on
  // OrderBuffer, and the receipt is replaced only on kLookupChanged and, when it has lines, after
  // the user's consent. An emptied number also counts as changed and leads to a fresh receipt
  // without an order.
  if (SameText(CurWork.PONumber, PrevWork.PONumber)) return;
  OrderBuffer.PONumber = CurWork.PONumber;
  LookupPO(PrevWork.PONumber, KeyCode, OrderBuffer, LookupResult);
  // A number refused or not chosen gives way to the previous one, which the buffer holds.
  CurWork.PONumber = OrderBuffer.PONumber;
  if (LookupResult != kLookupChanged) return;
  if (CurHeader.DetailCount > 0 && !ConfirmPOChange()) {
    FieldOK = 0;
    CurWork.PONumber = PrevWork.PONumber;
    return;
  }
  DropSerialFile();
  // ApplyOrderTerms does nothing while TermsTaken holds a text, so without this the terms of the
  // new order would never be applied.
  TermsTaken.clear();
  TakeOrder();
  FirstLine = 1;
  LoadPage();
  ReceiptChanged = 1;
}

void LookupPO(const PStr<8>& previous, int16_t key, POHeaderRecord& buffer,
              int16_t& result) {
  (void)key;
  // A "*" anywhere in the number opens the list, so "12*" does too. As with the other lists, a
  // nonzero picked means that nothing was taken.
  if (StrPos("*", buffer.PONumber) > 0) {
    uint8_t picked = 0;
    SelectPO(false, false, buffer, picked);
    if (picked != 0)
      result = kLookupRejected;
    else
      result = SameText(buffer.PONumber, previous) ? kLookupPrevious : kLookupChanged;
  } else {
    // An empty number is accepted as a change without a read, because it means a receipt without
    // an order. A number that is read and turns out to equal previous is reported as
    // kLookupNothing.
    result = kLookupChanged;
    if (!buffer.PONumber.empty()) {
      Status status = kStatusOk;
      ReadOrderHeader(buffer, kReadEqual, status);
      result = ReadLookup(status, 144, "rd item id");
      if (result == kLookupChanged && SameText(buffer.PONumber, previous))
        result = kLookupNothing;
    }
  }
  if (result == kLookupPrevious || result == kLookupRejected) buffer.PONumber = previous;
}

void TakeOrder() {
  Status status = kStatusOk;
  // The old lines are freed while CurHeader still counts them, before ClearReceipt empties the
  // receipt's buffers.
  if (CurHeader.DetailCount > 0) {
    FreeTRCDtls(status);
    CheckICStatus(status, "delalltrc");
  }
  // These values are the user's own entries and not the order's, so they are held in locals across
  // ClearReceipt and put back after the defaults.
  const int32_t receiptDate = CurHeader.Receipt.ReceiptDate;
  const PStr<8> invoiceNo = CurHeader.Receipt.InvoiceNo;
  const int32_t invoiceDate = CurHeader.Receipt.InvoiceDate;
  const PStr<8> poNumber = CurWork.PONumber;
  // The order being taken outlives the clearing of the receipt's buffers.
  const POHeaderRecord order = OrderBuffer;
  ClearReceipt();
  NewReceiptDefaults();
  OrderBuffer = order;
  CurHeader.Receipt.ReceiptDate = receiptDate;
  CurHeader.Receipt.InvoiceNo = invoiceNo;
  CurHeader.Receipt.InvoiceDate = invoiceDate;
  CurWork.PONumber = poNumber;
  // Without an order the receipt stays empty but for the defaults and the values just put back.
  if (poNumber.empty()) return;

  CurHeader.Receipt.Location = OrderBuffer.POLocation;
  int16_t result = kLookupNothing;
  // The empty previous value makes a location on the order count as changed, so it is read and its
  // default accounts are taken. If it is rejected, the receipt goes on without a location.
  LookupLocation(PStr<1>{}, CurHeader.Receipt.Location, result);
  if (result == kLookupRejected) {
    CurHeader.Receipt.Location.clear();
    LocationName.clear();
  }
  CurHeader.Receipt.VendorNo = OrderBuffer.POVendorNo;
  result = kLookupNothing;
  if (CurHeader.Receipt.VendorNo > 0) {
    // With 0 as the previous number, an order's vendor number above 0 is never taken for
    // unchanged, so the vendor is read from file.
    VendorByNumber(0, kRKEnter, result);
  } else {
    // An order without a vendor number carries its vendor as text. While the receipt's name is
    // empty, VendorByName returns at once and result stays kLookupNothing, so the order's name and
    // address are copied.
    VendorByName(PStr<40>{}, kRKEnter, result);
    if (result != kLookupRejected) {
      CurHeader.Receipt.VendorName = OrderBuffer.POVendorName;
      CurHeader.Receipt.Address1 = OrderBuffer.POVendorAddress[0];
      CurHeader.Receipt.Address2 = OrderBuffer.POVendorAddress[1];
      CurHeader.Receipt.Address3 = OrderBuffer.POVendorAddress[2];
    }
  }
  if (result == kLookupRejected) {
    ClearVendor();
    NoTerms();
  }
  // What the order brought in becomes the previous state, so the field handlers do not take it for
  // a change by the user. This comes after the lookups, which still alter the current values.
  PrevHeader = CurHeader;
  PrevWork = CurWork;
  FillLinesFromOrder();
}

// ---- Vendor -----------------------------------------------------------------------------------

bool AnyLineOnOrder() {
  // Walks the temporary chain from its first line until a line has a PO number. Any status other
  // than kStatusOk ends the walk with false, be it the end of the chain or a failed read.
  ReceiptLine line{};
  int32_t recno = 0;
  Status status = kStatusOk;
  for (int16_t how = kDetailFirst;; how = kDetailNext) {
    ReadTRCDtl(status, line, how, 0, recno);
    if (status != kStatusOk) return false;
    if (!line.Detail.PONumber.empty()) return true;
  }
}

void VendorNoField() {
  // The list key goes on even with an unchanged number, since it asks for the list and not for a
  // check of the number.
  if (CurHeader.Receipt.VendorNo == PrevHeader.Receipt.VendorNo && KeyCode != kRKList) return;
  // Only a warning, shown before the lookup; the change goes ahead after it.
  if (AnyLineOnOrder()) MsgShow(149, 3, MsgParams{}, kWhere);
  if (CurHeader.Receipt.VendorNo == 0 && KeyCode != kRKList) {
    ClearVendor();
    LookupResult = kLookupChanged;
    return;
  }
  VendorByNumber(PrevHeader.Receipt.VendorNo, KeyCode, LookupResult);
}

void VendorByNumber(int32_t previous, int16_t key, int16_t& result) {
  VendorWork.VendorNo = CurHeader.Receipt.VendorNo;
  if (key == kRKList) {
    uint8_t picked = 0;
    SelectVendor(true, CurHeader.Receipt.VendorName, VendorWork, picked);
    if (picked != 0)
      result = kLookupRejected;
    else
      result = VendorWork.VendorNo != previous ? kLookupChanged : kLookupPrevious;
  } else if (CurHeader.Receipt.VendorNo == previous) {
    result = kLookupNothing;
  } else {
    Status status = kStatusOk;
    ReadVendor(VendorWork, kReadEqual, status);
    result = ReadLookup(status, 80, "rd ap vendor");
  }
  // VendorWork holds the vendor just read or picked, which is where TakeVendor gets its values. In
  // the other cases the previous number comes back; for kLookupNothing it is the same number.
  if (result == kLookupChanged)
    TakeVendor();
  else
    CurHeader.Receipt.VendorNo = previous;
}

void VendorNameField() {
  if (!CurHeader.Receipt.VendorName.empty() &&
      SameText(CurHeader.Receipt.VendorName, PrevHeader.Receipt.VendorName))
    return;
  // Tells whether a vendor on file is being replaced. The warning for that comes after the lookup
  // here, and only if the vendor really changed, while VendorNoField warns beforehand.
  const bool hadVendor = PrevHeader.Receipt.VendorNo > 0;
  VendorByName(PrevHeader.Receipt.VendorName, KeyCode, LookupResult);
  if (LookupResult == kLookupChanged && hadVendor && AnyLineOnOrder())
    MsgShow(150, 3, MsgParams{}, kWhere);
}

void VendorByName(const PStr<40>& previous, int16_t key, int16_t& result) {
  PStr<40>& name = CurHeader.Receipt.VendorName;
  if (SameText(name, previous)) return;
  if (name.empty() && CurHeader.Receipt.VendorNo == 0 && (key == kRKUp || key == kRKFirstPage))
    return;
  bool looked = true;
  if (!name.empty() && name[0] == '@') {
    PStr<40> rest{};
    // Copies from the second character on, so "@ACME" becomes "ACME". The name is overwritten even
    // for "@" alone; the rejection then brings the previous name back below.
    StrCopy(name, 2, 40, rest);
    name = rest;
    if (rest.empty()) {
      result = kLookupRejected;
      MessageNo = 122;
    } else {
      // The zero number is what sends the kLookupChanged branch below to TakeOneTimeVendor instead
      // of TakeVendor.
      CurHeader.Receipt.VendorNo = 0;
      result = kLookupChanged;
    }
  } else if (previous.empty() || CurHeader.Receipt.VendorNo > 0) {
    // Reached when there was no name before or the receipt has a numbered vendor: the typed name
    // then serves to find a vendor in the list, and the number comes from the one picked.
    uint8_t picked = 0;
    SelectVendor(false, name, VendorWork, picked);
    if (picked != 0) {
      result = kLookupRejected;
    } else if (!SameText(VendorWork.VendorName, previous)) {
      result = kLookupChanged;
      CurHeader.Receipt.VendorNo = VendorWork.VendorNo;
    } else {
      result = kLookupPrevious;
    }
  } else {
    looked = false;  // a name typed over a one-time vendor's stays as typed
  }
  if (result == kLookupChanged) {
    if (CurHeader.Receipt.VendorNo > 0)
      TakeVendor();
    else
      TakeOneTimeVendor();
  } else if (looked) {
    name = previous;
  }
}

void TakeVendor() {
  CurHeader.Receipt.VendorNo = VendorWork.VendorNo;
  // Outside EntryMode only the number is set. LoadReceiptHeader relies on this: it checks that the
  // vendor still exists, while the stored name, address and terms stay as they are.
  if (!EntryMode) return;
  BuildCustName(VendorWork.VendorName, VendorWork.VendorName2, CurHeader.Receipt.VendorName, 40);
  CurHeader.Receipt.Address1 = VendorWork.VendorAddress[0];
  CurHeader.Receipt.Address2 = VendorWork.VendorAddress[1];
  CurHeader.Receipt.Address3 = VendorWork.VendorAddress[2];
  TakeVendorTerms();
}

void TakeOneTimeVendor() {
  if (!EntryMode) return;
  CurHeader.Receipt.Address1.clear();
  CurHeader.Receipt.Address2.clear();
  CurHeader.Receipt.Address3.clear();
  NoTerms();
  // Empties the work record so that no terms of a vendor read earlier are left in it when
  // TakeOneTimeVendorTerms runs.
  ClearRecord(VendorWork);
  TakeOneTimeVendorTerms();
}

// ---- Location ---------------------------------------------------------------------------------

void LocationField() {
  LookupLocation(PrevHeader.Receipt.Location, CurHeader.Receipt.Location, LookupResult);
}

void LookupLocation(const PStr<1>& previous, PStr<1>& location, int16_t& result) {
  FindLocation(previous, location, result, true);
}

// ---- A stored receipt -------------------------------------------------------------------------

void LoadReceiptHeader() {
  Status status = kStatusOk;
  if (CurHeader.DetailCount > 0) {
    FreeTRCDtls(status);
    CheckICStatus(status, "delalltrc");
  }
  ClearReceipt();
  NewReceiptDefaults();
  // Copied after the defaults, so that the stored values win over them. The receipt and return
  // amounts are then set to zero instead of keeping the stored totals.
  CopyReceiptFields(PermHeader, CurHeader);
  CurHeader.Receipt.ReceiptsAmount = ZeroAmount;
  CurHeader.Receipt.ReturnsAmount = ZeroAmount;
  int16_t result = kLookupNothing;
  if (CurHeader.Receipt.VendorNo > 0) {
    // The previous number 0 forces a read of the stored vendor. If it is no longer on file, its
    // name and address are cleared along with the number.
    VendorByNumber(0, kRKEnter, result);
    if (result == kLookupRejected) ClearVendor();
  }
  // The receipt keeps the accounts it was stored with: the location's defaults are for
  // receipts being made.
  result = kLookupNothing;
  // The empty previous value forces a read of a stored location here too, and false keeps its
  // default accounts away from the stored ones.
  FindLocation(PStr<1>{}, CurHeader.Receipt.Location, result, false);
  if (result == kLookupRejected) {
    CurHeader.Receipt.Location.clear();
    LocationName.clear();
  }
  for (int k = 0; k < 6; ++k) {
    result = kLookupNothing;
    LookupDistAccount(kRKEnter, PrevHeader.Receipt.DistAccount[k], CurHeader.Receipt.DistAccount[k],
                      PrevWork.DistDescription[k], CurWork.DistDescription[k], result);
  }
  if (result == kLookupRejected) CheckICStatus(kStatusNotFound, "rd acct");
  CurWork.OKAnswer[0] = 0;
  // Taken last, after the lookups have settled vendor, location and descriptions, so that the
  // loaded receipt starts out as unchanged.
  PrevWork = CurWork;
  PrevHeader = CurHeader;
}
