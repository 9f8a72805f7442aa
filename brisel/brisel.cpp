// BRISEL: the main body, start-up and clean-up, the loop over a receipt's fields and the
// receipt number and "Receipt OK? (Y/N)" fields.
//
// Calls into the other modules of the program: the receipt files
// (InitTRC, AddClaimRecord, CheckReceiptFree, ClaimReceipt, ReleaseReceipt, NextReceiptNo,
// SaveReceipt, LoadReceiptLines, FreeTRCDtls, DelTRCHdr, DropTRCFile, DropSerialFile), the
// order files (OpenOrderFiles), the lines (LoadPage, DeleteLine, RefreshLoadedLine) and
// screen 3 (RecomputeInvoiceTotals).
#include "brisel/brisel.h"

#include <cstring>

#include "aps/apnetpar.h"
#include "aps/apstatus.h"
#include "aps/apvendes.h"
#include "brisel/rcclaim.h"
#include "brisel/rcfill.h"
#include "brisel/rcform.h"
#include "brisel/rcinvoice.h"
#include "brisel/rclist.h"
#include "brisel/rcmove.h"
#include "brisel/rcorder.h"
#include "brisel/rcpage.h"
#include "brisel/rcsave.h"
#include "brisel/rcvendor.h"
#include "brisel/rcwarn.h"
#include "frame/frame.h"
#include "gls/glays.h"
#include "gls/glgenldg.h"
#include "host/forms.h"
#include "host/lists.h"
#include "host/station.h"
#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icmisc.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"

using namespace host;

namespace {

constexpr const char* kWhere = "BRISEL";

// This run added its workstation's claim record (EditMode), which the clean-up removes.
bool ClaimAdded = false;

// The keys of the inventory files the screens read, each with the where-text of its open.
struct InventoryKey {
  int16_t File;
  int16_t Key;
  const char* Where;
};
constexpr InventoryKey kInventoryKeys[] = {
    {.File = kICLocFile, .Key = 2, .Where = "fLO"},
    {.File = kICMasterFile, .Key = 1, .Where = "fMaster"},
    {.File = kICMasterFile, .Key = 2, .Where = "fMaster"},
    {.File = kICAuxFile, .Key = 1, .Where = "fAux"},
};

void ShowMessage(int16_t number) {
  MsgParams params{};
  MsgShow(number, 3, params, kWhere);
}

void BeginTransaction() { CheckICStatus(ICTransBegin(), "begin"); }
void CommitTransaction() { CheckICStatus(ICTransCommit(), "commit"); }

void ReceiptFields();

}  // namespace

// ---- Main body, start-up and clean-up -------------------------------------------------------

void BriselMain() {
  InitReceiptEntry();
  if (EditMode) {
    if (ICStatusRec.ReceiptsInProcess > 0) {
      MainState = 0;
    } else {
      ShowMessage(64);
      MainState = 2;
    }
  } else {
    MainState = 1;
  }
  while (MainState != 2) {
    if (MainState == 0) {
      if (ICStatusRec.ReceiptsInProcess > 0)
        PickReceiptToChange();
      else
        MainState = 2;
    } else {
      EditReceipt();
    }
  }
  ICFatalStop();
}

void InitReceiptEntry() {
  if (!ICLockKind0()) ICFatalStop();
  if (!LockPayables()) ICFatalStop();
  InitIC(4);
  StrUpper(8, SysInfoRec.RunMode);
  EntryMode = SysInfoRec.RunMode.view() == "N" ? 1 : 0;
  EditMode = EntryMode ? 0 : 1;
  StationNo = StationNumber();
  ClearRecord(CurHeader);
  ClearRecord(PermHeader);
  ClearRecord(OrderBuffer);

  Status status = kStatusOk;
  InitTRC(EditMode != 0, status, PermHeader, CurHeader);
  CheckICStatus(status, "inittrc");
  OpenOrderFiles(status, OrderBuffer);
  CheckICStatus(status, "initpo");
  for (const InventoryKey& k : kInventoryKeys) {
    OpenICFile(status, k.File, k.Key);
    CheckICStatus(status, k.Where);
  }
  OpenVendors(VendOpenMode, status);
  CheckICStatus(status, "vldes");
  OpenGLFiles(status, kICOpenMode);
  CheckICStatus(status, "gl");
  OpenAPStatus(status);
  CheckICStatus(status, "apst");
  APStatus payables{};
  ReadAPStatus(payables, status);
  APDiscountAccount = status == kStatusOk ? payables.APDiscountAccount
                                          : GLAccountOfSys(SysInfoRec.SysGLAccount);
  CloseAPStatus(status);

  ClearReceipt();
  NewReceiptDefaults();
  if (EditMode) {
    AddClaimRecord(CurHeader);
    ClaimAdded = true;
  }
}

void BriselCleanUp() {
  // Work of a failed transaction is abandoned, never committed by what follows.
  ICTransAbort();
  DropTRCFile();
  if (ClaimAdded) {
    Status ignored = kStatusOk;
    DelTRCHdr(ignored);
    ClaimAdded = false;
  }
  DropSerialFile();
  Status ignored = kStatusOk;
  CloseVendors(ignored);
  UnlockPayables();
  ICUnlockAll();
}

// ---- One receipt ----------------------------------------------------------------------------

void EditReceipt() {
  ReceiptAccepted = 0;
  ReceiptChanged = 0;
  LeaveReceipt = 0;
  PrepareForm();
  OrigHeader = CurHeader;
  ReceiptScreens();
  // A receipt that could not be stored (SaveReceipt has said why) stays on the screens as it
  // was keyed, its lines in the temporary files: the clerk goes on from "Receipt OK? (Y/N)",
  // answered N, and may store it again or leave it.
  while (ReceiptAccepted && !SaveReceipt(EditMode != 0, CurHeader, PermHeader)) {
    ReceiptAccepted = 0;
    CurWork.OKAnswer[0] = 0;
    PrevWork.OKAnswer[0] = 0;
    FieldPut(ReceiptForm(), 0);
    ReceiptFields();
  }
  if (EditMode) {
    BeginTransaction();
    ReleaseReceipt(CurHeader);
    CommitTransaction();
  }
  ClearReceipt();
  NewReceiptDefaults();
  if (LeaveReceipt) MainState = EntryMode ? 2 : 0;
}

void PrepareForm() {
  ScreenBlock& form = ReceiptForm();
  FormForget(form);  // a receipt starts on screen 1
  TitleShow(1, "Date");
  ShowLineKeys(false);
  Status ignored = kStatusOk;
  ScreenBegin(ignored, form);
  FirstField = EntryMode ? kFReceiptDate : kFReceiptNo;
  SetFieldMasks();
}

void ReceiptScreens() {
  FirstLine = 1;
  LoadPage();
  GoToField(FirstField);
  FieldPut(ReceiptForm(), 0);
  ReceiptFields();
}

namespace {

// The fields of the receipt on the screens, edited one after the other from CurField until
// the receipt is accepted or left.
void ReceiptFields() {
  ScreenBlock& form = ReceiptForm();
  do {
    if (ScreenOf(CurField) == 2) {
      CurLine = LineOf(CurField);
      if (LinePage[1].InUse)
        ShowLineKeys(true);
      else if (CurHeader.DetailCount == 0)
        ShowLineKeys(false);
    } else {
      ShowLineKeys(false);
    }
    FieldEdit(form, CurField, KeyCode);
    FieldOK = 1;
    MessageNo = 0;
    MessageParam = MsgParams{};
    bool lineDeleted = false;
    if (KeyCode == kRKEscape) {
      uint8_t answer = 3;
      if (ReceiptChangedCheck()) AreYouSure(answer);
      LeaveReceipt = answer == 3 ? 1 : 0;
    } else if (KeyCode == kRKDelLine) {
      DeleteLine(lineDeleted);
    } else {
      AfterField();
    }
    if (EntryMode) ReceiptChanged = 1;
    if (ReceiptAccepted || LeaveReceipt || lineDeleted) continue;
    int16_t screen = ScreenOf(CurField);
    if (!FieldOK) {
      ScreenFields(form, CurField);
      continue;
    }
    AfterMove();
    if (ScreenOf(CurField) == screen) FieldPut(form, 0);
    if (KeyCode != kRKStart) FieldNext(form, CurField, KeyCode);
  } while (!ReceiptAccepted && !LeaveReceipt);
}

}  // namespace

// ---- The receipt's buffers -------------------------------------------------------------------

void ClearReceipt() {
  ClearRecord(OrderBuffer);
  ClearRecord(OrderLineBuffer);
  for (int k = 1; k <= kPageLines; ++k) {
    ClearRecord(LinePage[k]);
    ClearRecord(PrevLinePage[k]);
  }
  ClearRecord(CurWork);
  ClearRecord(PrevWork);
  LocationName.clear();
  // The anchor stays: the header is bound to the temporary chain for the whole run.
  constexpr size_t kAnchor = offsetof(ReceiptTempHeader, StationNo);
  std::memset(reinterpret_cast<uint8_t*>(&CurHeader) + kAnchor, 0, sizeof CurHeader - kAnchor);
  CurHeader.StationNo = StationNo;
  PrevHeader = CurHeader;
  DetailRecordCount = 0;
}

void NewReceiptDefaults() {
  CurWork.AsOfDate = ICStatusRec.ProcessingDate;
  CurHeader.StationNo = StationNo;
  if (EntryMode) {
    CurHeader.Receipt.ReceiptDate =
        LastReceiptDate != 0 ? LastReceiptDate : static_cast<int32_t>(ICStatusRec.ProcessingDate);
    CurHeader.Receipt.Location = ICStatusRec.DefaultLocation;
    int16_t result = kLookupNothing;
    LookupLocation(PStr<1>{}, CurHeader.Receipt.Location, result);
    if (result == kLookupRejected) CheckICStatus(kStatusNotFound, "rd dflt loc");
    CurHeader.Receipt.ReceiptNo = NextReceiptNo();
  }
  PrevHeader = CurHeader;
  PrevWork = CurWork;
  FirstLine = 0;
  SetFieldMasks();
}

bool ReceiptChangedCheck() {
  if (ReceiptChanged) return true;
  if (EntryMode) return false;
  const ReceiptBody& c = CurHeader.Receipt;
  const ReceiptBody& o = OrigHeader.Receipt;
  auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  bool unchanged =
      c.ReceiptDate == o.ReceiptDate && StrEqual(c.Location, o.Location) &&
      c.VendorNo == o.VendorNo && StrEqual(c.VendorName, o.VendorName) &&
      StrEqual(c.Address1, o.Address1) && StrEqual(c.Address2, o.Address2) &&
      StrEqual(c.Address3, o.Address3) && StrEqual(c.InvoiceNo, o.InvoiceNo) &&
      c.InvoiceDate == o.InvoiceDate && same(c.DistAccount, o.DistAccount) &&
      same(c.DistAmount, o.DistAmount) && c.CODCheckAmount == o.CODCheckAmount &&
      StrEqual(c.CODCheckRef, o.CODCheckRef) && c.CODCashAmount == o.CODCashAmount &&
      StrEqual(c.CODCashRef, o.CODCashRef) && c.PrepaidAmount == o.PrepaidAmount &&
      StrEqual(c.PrepaidRef, o.PrepaidRef) && c.APVoucherAmount == o.APVoucherAmount &&
      c.DueDate == o.DueDate && c.DiscountDate == o.DiscountDate &&
      c.DiscountPercent == o.DiscountPercent && c.DiscountAmount == o.DiscountAmount &&
      StrEqual(c.APVoucherRef, o.APVoucherRef) && CurHeader.DetailCount == OrigHeader.DetailCount &&
      c.ReceiptsAmount == o.ReceiptsAmount && c.ReturnsAmount == o.ReturnsAmount;
  return !unchanged;
}

// ---- A stored receipt onto the screens ---------------------------------------------------------

void LoadStoredReceipt() {
  LoadReceiptHeader();
  bool lost = false;
  LoadReceiptLines(LinePage[1], PrevLinePage[1], RefreshLoadedLine, lost, DetailRecordCount);
  LostOrder = lost ? 1 : 0;
  RecomputeInvoiceTotals();
  PrevHeader = CurHeader;
  PrevWork = CurWork;
}

// ---- Receipt number and "Receipt OK? (Y/N)" ----------------------------------------------------

int16_t ReadLookup(Status status, int16_t notFound, PStrArg where) {
  if (status == kStatusOk) return kLookupChanged;
  if (status != kStatusNotFound) CheckICStatus(status, where);
  MessageNo = notFound;
  return kLookupRejected;
}

void ReceiptNoField() {
  const int32_t previous = PrevHeader.Receipt.ReceiptNo;
  if (CurHeader.Receipt.ReceiptNo == previous && previous > 0) return;
  PermHeader.Receipt.ReceiptNo = CurHeader.Receipt.ReceiptNo;
  int16_t result = kLookupNothing;
  Status status = kStatusOk;
  if (KeyCode == kRKList) {
    uint8_t picked = 0;
    PickReceipt(false, PermHeader, picked);
    if (picked != kListPicked)
      result = kLookupRejected;
    else
      result = PermHeader.Receipt.ReceiptNo != previous ? kLookupChanged : kLookupPrevious;
  } else {
    ReadRCHdr(PermHeader, kReadEqual, status);
    result = ReadLookup(status, 123, "rd item id");
  }
  // The stored receipt on the form stays the one bound for saving when another is refused or
  // not found: the read or the list has moved the handle that saving modifies through.
  auto keepPrevious = [&] {
    CurHeader.Receipt.ReceiptNo = previous;
    PermHeader.Receipt.ReceiptNo = previous;
    if (previous > 0) ReadRCHdr(PermHeader, kReadEqual, status);
  };
  LookupResult = result;
  if (result != kLookupChanged) {
    keepPrevious();
    return;
  }

  const int32_t wanted = PermHeader.Receipt.ReceiptNo;
  if (ReceiptChangedCheck() && wanted > 0 && previous > 0 && !ConfirmLoseChanges()) {
    FieldOK = 0;
    keepPrevious();
    return;
  }
  BeginTransaction();
  if (!CheckReceiptFree(wanted, PermHeader)) {
    LookupResult = kLookupRejected;
    keepPrevious();
    return;
  }
  ClaimReceipt(CurHeader, wanted);
  CommitTransaction();
  LoadStoredReceipt();
  ReceiptChanged = 0;
  FirstLine = 1;
  LoadPage();
  OrigHeader = CurHeader;
}

void ReceiptOKField() {
  bool yes = KeyCode == kRKEnter && CurWork.OKAnswer[0] == 1;
  // Only a complete receipt is stored: the field is also reached with Up from the first one,
  // past the checks that moving through the screens makes.
  for (int16_t screen = 1; yes && screen <= 3; ++screen) yes = CheckScreenComplete(screen);
  MessageNo = 0;  // the checks have shown theirs
  ReceiptAccepted = yes ? 1 : 0;
  if (ReceiptAccepted && EditMode && CurHeader.DetailCount == 0 && !ConfirmDeleteAllLines())
    ReceiptAccepted = 0;
  if (!ReceiptAccepted) CurWork.OKAnswer[0] = 0;
}
