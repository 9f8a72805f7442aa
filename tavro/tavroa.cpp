// TAVROA: opening, loading, saving, deleting, posting and discarding tickets; batch totals;
// the ticket list; the customer fields; the warnings.
#include "tavro/tavroa.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "ars/arcust.h"
#include "ars/arselcid.h"
#include "frame/frame.h"
#include "frame/icmath.h"
#include "gls/glgenldg.h"
#include "host/forms.h"
#include "host/lists.h"
#include "host/messages.h"
#include "host/storage.h"
#include "host/windows.h"
#include "ics/icbatch.h"
#include "ics/icbtchh.h"
#include "ics/icdelok.h"
#include "ics/icfile.h"
#include "ics/icmaster.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"
#include "tavro/tavrol.h"

using namespace host;

namespace {

constexpr int16_t kPermanentSlot = 1;
constexpr int16_t kTempSlot = 2;

void ShowMessage(int16_t number, PStrArg where) {
  MsgParams params{};
  MsgShow(number, 3, params, where);
}

// The stored ticket number of the ticket on screen: the batch location and the typed number.
PStr<8> StoredNumber() { return CTStoredTicketNo(BatchLocation, CurTicket.TicketNo.view()); }

void Commit() { CheckICStatus(ICTransCommit(), "commit"); }
void Begin() { CheckICStatus(ICTransBegin(), "begin"); }

// Reads this workstation's temporary header of the batch with the stored number into
// TempHeader (bound to slot 2). True when found; false (TempHeader holds the key, anchor
// empty) when not.
bool ReadTempTicket(const PStr<8>& stored) {
  ClearRecord(TempHeader);
  SetCTTempHeaderKey(TempHeader, BatchDate, BatchLocation, StationNo, stored);
  Status status = kStatusOk;
  ReadTCTHdr(TempHeader, kReadEqual, status);
  if (status == kStatusNotFound) {
    ClearRecord(TempHeader);
    SetCTTempHeaderKey(TempHeader, BatchDate, BatchLocation, StationNo, stored);
    return false;
  }
  CheckICStatus(status, "rdtcthdr");
  return true;
}

// Reads the permanent header with the stored number into CurTicket (bound to slot 1). True
// when found; false leaves CurTicket as it was.
bool ReadPermanentTicket(const PStr<8>& stored, const char* where) {
  CTHeader saved = CurTicket;
  SetCTHeaderKey(CurTicket, BatchDate, BatchLocation, stored);
  Status status = kStatusOk;
  ReadCTHdr(CurTicket, kReadEqual, status);
  if (status == kStatusNotFound) {
    CurTicket = saved;
    return false;
  }
  CheckICStatus(status, where);
  return true;
}

bool OfThisBatch(const CTTempHeader& h) {
  return h.Ticket.TicketDate == BatchDate && StrEqual(h.Ticket.Location, BatchLocation) &&
         h.StationNo == StationNo;
}

// Deletes the claim record of the batch when ClaimState is 1; ClaimState then becomes 2.
// Leaves slot 2 bound to TempHeader.
void RemoveClaimRecord() {
  if (ClaimState != 1) return;
  CTTempHeader claim{};
  SetCTTempHeaderKey(claim, BatchDate, BatchLocation, StationNo, PStr<8>{});
  Status status = kStatusOk;
  KeyedRead(status, ICHandle(kICTCTHdrFile, 1), &claim, kReadEqual);
  if (status == kStatusOk) KeyedDelete(status, ICHandle(kICTCTHdrFile, 1));
  if (status != kStatusNotFound) CheckICStatus(status, "deltcthdr");
  ClaimState = 2;
}

// Deletes the temporary payment record with the key of ticket (stored number) if there is one.
void DeleteTempPayment(const CTHeader& ticket) {
  CTPayment payment{};
  SetCTPaymentKey(payment, ticket);
  Status status = kStatusOk;
  ReadCTtMP(payment, kReadEqual, status);
  if (status == kStatusNotFound) return;
  CheckICStatus(status, "rdcttmp");
  DelCTtMP(payment);
}

// Refreshes the fields of a line loaded from the permanent file from the masters: an
// expense line's account name from the ledger, an item line's description, unit and serial
// flag from the item master.
void RefreshLine(CTLine& line, char type) {
  Status status = kStatusOk;
  if (type == 'E') {
    GLAccount account{};
    account.AccountNo = line.Detail.Expense.GLAccount;
    ReadGLAccount(status, kReadEqual, account);
    if (status == kStatusOk) {
      line.Detail.Expense.AccountName = account.AccountName;
    } else {
      if (status != kStatusNotFound) CheckICStatus(status, " rdglb");
      line.Detail.Expense.AccountName.clear();
    }
  } else if (type == 'I') {
    ICMasterRecord item{};
    item.ItemID = line.Detail.Item.ItemID;
    ReadICMaster(item, kReadEqual, 1, status);
    if (status == kStatusOk) {
      line.ItemDescription = item.ItemDescription;
      line.UnitOfMeasure = item.StockUnit;
      line.Serialized = item.SerialControl > 0 ? 1 : 0;
    } else if (status != kStatusNotFound) {
      CheckICStatus(status, "rdimaster");
    }
  }
}

// Frees the lines of the temporary header bound to slot 2 and deletes it (its current
// record on the handle must be the one last read). Statuses are tested with where unless
// where is null, when they are ignored (the detail file is thrown away at the end anyway).
void FreeAndDeleteTemp(const char* where) {
  Status status = kStatusOk;
  FreeAllDetails(status, kTempSlot);
  if (where != nullptr) CheckICStatus(status, where);
  DelTCTHdr(status);
  if (where != nullptr) CheckICStatus(status, "deltcthdr");
}

// Writes TempHeader to ICTCTHDR under its key: the record on file is modified, or one is
// added when there is none. Reading the key first binds slot 2 to it.
void StoreTempHeader() {
  CTTempHeader record = TempHeader;
  Status status = kStatusOk;
  ReadTCTHdr(TempHeader, kReadEqual, status);
  TempHeader = record;
  if (status == kStatusNotFound) {
    AddTCTHdr();
    return;
  }
  CheckICStatus(status, "rdtcthdr");
  ModTCTHdr();
}

// Adds TempHeader to ICTCTHDR (reading its key first binds slot 2); a record already on file
// under that key ends the program ("add temp CT hdr", duplicate key).
void AddNewTempHeader() {
  Status status = kStatusOk;
  ReadTCTHdr(TempHeader, kReadEqual, status);
  if (status == kStatusOk) {
    CheckICStatus(kStatusDuplicateKey, "add temp CT hdr");
  } else if (status != kStatusNotFound) {
    CheckICStatus(status, "rdtcthdr");
  }
  AddTCTHdr();
}

// Deletes the record of TempHeader's key from ICTCTHDR when there is one.
void RemoveTempHeader() {
  Status status = kStatusOk;
  ReadTCTHdr(TempHeader, kReadEqual, status);
  if (status == kStatusOk) {
    DelTCTHdr(status);
    CheckICStatus(status, "deltcthdr");
  } else if (status != kStatusNotFound) {
    CheckICStatus(status, "rdtcthdr");
  }
}

}  // namespace

// ---- Batch running totals ------------------------------------------------------------------

namespace {

// What a ticket adds to TotalSales: the total of an invoice, nothing for another type.
Decimal10 SalesOf(const CTHeader& ticket) {
  return TicketTypeOf(ticket) == 'I' ? ticket.TicketAmount : DecZero;
}

// total + amount for sign 1, total - amount for sign -1.
Decimal10 MoveBy(const Decimal10& total, const Decimal10& amount, int sign) {
  return sign > 0 ? AddDec(total, amount) : SubDec(total, amount);
}

// Counts a ticket and its payment in BatchHeader (sign 1) or takes them back (sign -1).
void CountTicketTotals(const CTHeader& ticket, const CTPayment& payment, int sign) {
  char type = TicketTypeOf(ticket);
  if (ticket.InError) BatchHeader.ErrorCount += static_cast<int16_t>(sign);
  if (type == 'I')
    BatchHeader.TotalSales = MoveBy(BatchHeader.TotalSales, ticket.TicketAmount, sign);
  if (type != 'V') MoveDeposit(ticket, payment.CashAmount, sign);
}

}  // namespace

void MoveDeposit(const CTHeader& ticket, const Decimal10& cash, int sign) {
  BatchHeader.TotalDeposit =
      MoveBy(BatchHeader.TotalDeposit, cash, TicketTypeOf(ticket) == 'E' ? -sign : sign);
}

void AddTicketTotals(const CTHeader& ticket, const CTPayment& payment) {
  CountTicketTotals(ticket, payment, 1);
}

void RemoveTicketTotals(const CTHeader& ticket, const CTPayment& payment) {
  CountTicketTotals(ticket, payment, -1);
}

void UncountTicket() {
  RemoveTicketTotals(TempHeader.Ticket, PrevPayment);
  TempHeader.Ticket.TicketAmount = DecZero;
  TempHeader.Ticket.InError = 0;
  PrevPayment.CashAmount = DecZero;
}

void TakeNewTicketType() {
  UncountTicket();
  CTHeader keyed = CurTicket;
  keyed.TicketNo = StoredNumber();
  Begin();
  for (const PStr<1>& old : {PrevTicket.TicketType, TempHeader.Ticket.TicketType}) {
    if (old.empty() || StrEqual(old, CurTicket.TicketType)) continue;
    keyed.TicketType = old;
    DeleteTempPayment(keyed);
  }
  Commit();
  ClearRecord(CurPayment);
  ClearRecord(PrevPayment);
  TempHeader.Ticket.TicketType = CurTicket.TicketType;
  // Its InError no longer counts (taken out above); saving it counts nothing again.
  CurTicket.InError = 0;
  PrevTicket.InError = 0;
  // Only an invoice is taxable, and an invoice starts taxable.
  CurTicket.Taxable = TicketTypeOf(CurTicket) == 'I' ? 1 : 0;
  PrevTicket.Taxable = CurTicket.Taxable;
}

// ---- The batch claim -----------------------------------------------------------------------

void ClaimBatch() {
  ClearRecord(TempHeader);
  SetCTTempHeaderKey(TempHeader, BatchDate, BatchLocation, StationNo, PStr<8>{});
  AddNewTempHeader();  // not on file here
  ClaimState = 1;
}

void KeepBatchClaimed() {
  if (ClaimState < 2) return;  // unclaimed, or the claim record is there
  CTTempHeader probe{};
  SetCTTempHeaderKey(probe, BatchDate, BatchLocation, StationNo, PStr<8>{});
  Status status = kStatusOk;
  KeyedRead(status, ICHandle(kICTCTHdrFile, 1), &probe, kReadGreaterOrEqual);
  if (status != kStatusNotFound) CheckICStatus(status, "rdtcthdr");
  if (status == kStatusOk && OfThisBatch(probe)) return;
  ClaimBatch();
}

// ---- Opening and saving --------------------------------------------------------------------

void LoadTicketPayment() {
  ClearRecord(CurPayment);
  CTHeader keyed = CurTicket;
  keyed.TicketNo = StoredNumber();
  SetCTPaymentKey(CurPayment, keyed);
  Status status = kStatusOk;
  ReadCTtMP(CurPayment, kReadEqual, status);
  if (status == kStatusNotFound) ReadCTMP(CurPayment, kReadEqual, status);
  if (status == kStatusNotFound) {
    ClearRecord(CurPayment);
  } else {
    CheckICStatus(status, "rdctmp");
  }
  PrevPayment = CurPayment;
}

void LoadPermanent() {
  // CurTicket holds the permanent header just read (stored number), bound to slot 1.
  char type = TicketTypeOf(CurTicket);
  Begin();
  RemoveClaimRecord();
  TempHeader.Ticket = CurTicket;
  TempHeader.StationNo = StationNo;
  Status status = kStatusOk;
  BeginDetails(status, TempHeader, kTempSlot);  // clears the anchor
  CheckICStatus(status, "init batch file2");
  std::vector<CTLine> lines;
  int32_t recno = 0;
  for (int16_t how = kDetailFirst;; how = kDetailNext) {
    CTDetail detail{};
    ReadCTDtl(status, detail, how, 0, recno);
    if (status == kStatusNotFound) break;
    CheckICStatus(status, "rdctdtl");
    CTLine& line = lines.emplace_back();
    line.Detail = detail;
    RefreshLine(line, type);
    line.Detail.InUse = 1;
    line.Detail.Dirty = 0;
  }
  AddTempLines(lines.data(), lines.size());
  NewTicket = 0;
  // The temporary header: the permanent one with the lines just copied; the permanent
  // anchor in CurTicket stays as read.
  AddNewTempHeader();
  Commit();
}

namespace {

// Turns the ticket now in CurTicket (read with its stored number) to its screen form: the
// location prefix off the number.
void ToScreenNumber() {
  std::string typed(CTTypedTicketNo(CurTicket.TicketNo));
  CurTicket.TicketNo.assign(typed);
}

// Starts a new ticket with the typed number and type ("I" when none).
void StartNewTicket(const PStr<8>& typed, const PStr<1>& type) {
  ClearRecord(CurTicket);
  CurTicket.TicketDate = BatchDate;
  CurTicket.Location = BatchLocation;
  CurTicket.TicketNo = typed;
  CurTicket.TicketType = type.empty() ? PStr<1>::of("I") : type;
  if (CurTicket.TicketType[0] == 'I') CurTicket.Taxable = 1;  // a new invoice is taxable
  ClearRecord(TempHeader);
  TempHeader.Ticket = CurTicket;
  TempHeader.Ticket.TicketNo = StoredNumber();
  TempHeader.StationNo = StationNo;
  Status status = kStatusOk;
  BeginDetails(status, TempHeader, kTempSlot);
  CheckICStatus(status, "init batch file2");
  NewTicket = 1;
  ClearRecord(CurPayment);
  ClearRecord(PrevPayment);
}

}  // namespace

namespace {

// A ticket this run already saved in the temporary files and opened again: the version
// found, kept until another ticket is opened, so that giving up the new changes
// (ConfirmLoseChanges, ConfirmLoseEntry) brings that version back instead of losing it.
struct KeptTicket {
  bool held = false;
  CTTempHeader header{};
  std::vector<CTLine> lines;
  bool paid = false;          // it had a temporary payment record
  CTPayment payment{};        // that record
  CTPayment countedPayment{}; // the payment the batch totals count for it
};
KeptTicket Kept;

// Keeps the temporary ticket just read into TempHeader (bound to slot 2) with its lines and
// temporary payment.
void KeepTempTicket() {
  Kept = KeptTicket{};
  Kept.held = true;
  Kept.header = TempHeader;
  Status status = kStatusOk;
  int32_t recno = 0;
  for (int16_t how = kDetailFirst;; how = kDetailNext) {
    CTLine line{};
    ReadTCTDtl(status, line, how, 0, recno);
    if (status == kStatusNotFound) break;
    CheckICStatus(status, "rdtctdtl");
    Kept.lines.push_back(line);
  }
  SetCTPaymentKey(Kept.payment, TempHeader.Ticket);
  ReadCTtMP(Kept.payment, kReadEqual, status);
  Kept.paid = status == kStatusOk;
  if (!Kept.paid && status != kStatusNotFound) CheckICStatus(status, "rdcttmp");
}

// True when the ticket in TempHeader is the one kept.
bool IsKeptTicket() {
  return Kept.held && StrEqual(TempHeader.Ticket.TicketNo, Kept.header.Ticket.TicketNo);
}

// Writes the kept version back to the temporary files (its own copy there is gone) and
// counts it in the batch totals again; TempHeader is cleared afterwards.
void RestoreKeptTicket() {
  ClearRecord(TempHeader);
  TempHeader = Kept.header;
  Status status = kStatusOk;
  BeginDetails(status, TempHeader, kTempSlot);  // clears the anchor
  CheckICStatus(status, "init batch file2");
  Begin();
  AddTempLines(Kept.lines.data(), Kept.lines.size());
  StoreTempHeader();
  if (Kept.paid) {
    CTPayment onFile = Kept.payment;
    ReadCTtMP(onFile, kReadEqual, status);
    if (status == kStatusOk) {
      ModCTtMP(Kept.payment);
    } else {
      if (status != kStatusNotFound) CheckICStatus(status, "rdcttmp");
      AddCTtMP(Kept.payment);
    }
  }
  Commit();
  AddTicketTotals(Kept.header.Ticket, Kept.countedPayment);
  Kept = KeptTicket{};
  ClearRecord(TempHeader);
  BeginDetails(status, TempHeader, kTempSlot);
}

}  // namespace

void RestoreTicketNo() {
  CurTicket.TicketNo = PrevTicket.TicketNo.empty() ? OfferedTicketNo : PrevTicket.TicketNo;
}

void OpenTicket(PStrArg where) {
  PStr<8> typed = CurTicket.TicketNo;
  PStr<1> type = CurTicket.TicketType;
  if (TicketChanged && !PrevTicket.TicketNo.empty() && !ConfirmLoseChanges()) return;
  Kept = KeptTicket{};
  // The lookups below use TempHeader; a refusal gives the ticket on screen its own back.
  CTTempHeader onScreen = TempHeader;
  TicketChanged = 0;
  PaymentVisited = 0;
  ItemLinesEnded = 0;
  PStr<8> stored = StoredNumber();
  PStr<8> deletion = stored;
  CTMarkDeletion(deletion);

  if (ReadTempTicket(deletion)) {
    // This workstation asked to delete the ticket: the request goes, and the permanent
    // ticket (if any) comes back with its amounts.
    Begin();
    FreeAndDeleteTemp("delalldet");
    KeepBatchClaimed();
    Commit();
    BatchTouched = 1;
    if (ReadPermanentTicket(stored, "rdcth")) {
      LoadPermanent();
      ToScreenNumber();
      LoadTicketPayment();
      AddTicketTotals(CurTicket, CurPayment);
    } else {
      StartNewTicket(typed, type);
    }
  } else if (ReadTempTicket(stored)) {
    if (EntryMode) {
      ShowMessage(89, where);
      FieldOK = 0;
      TempHeader = onScreen;
      RestoreTicketNo();
      return;
    }
    KeepTempTicket();
    CurTicket = TempHeader.Ticket;
    ToScreenNumber();
    NewTicket = 0;
    LoadTicketPayment();
    Kept.countedPayment = PrevPayment;
  } else if (ReadPermanentTicket(stored, "rdcth")) {
    LoadPermanent();
    ToScreenNumber();
    LoadTicketPayment();
  } else {
    StartNewTicket(typed, type);
  }
  PageFirst = 1;
  LoadLinePage(nullptr);
  PrevTicket = CurTicket;
}

void SaveTicket() {
  // The page's lines and the header that anchors them land together.
  Begin();
  WriteDirtyLines();
  CTHeader& temp = TempHeader.Ticket;
  BatchAnchor kept{temp.FirstDetail, temp.LastDetail, temp.DetailCount};
  TempHeader.StationNo = StationNo;
  RemoveClaimRecord();
  if (CurTicket.InError) {
    BatchHeader.ErrorCount -= 1;
    CurTicket.InError = 0;
  }
  // The batch's sales follow the invoice total by difference: TempHeader holds the ticket
  // as last counted (new: nothing; loaded or saved before: its amount then).
  BatchHeader.TotalSales = AddDec(BatchHeader.TotalSales,
                                  SubDec(SalesOf(CurTicket), SalesOf(TempHeader.Ticket)));
  CTTempHeader record = TempHeader;
  record.Ticket = CurTicket;
  record.Ticket.FirstDetail = kept.FirstDetail;
  record.Ticket.LastDetail = kept.LastDetail;
  record.Ticket.DetailCount = kept.DetailCount;
  record.Ticket.TicketNo = StoredNumber();
  TempHeader = record;
  StoreTempHeader();
  Commit();
  if (CTDrawerEntry* entry = CTDrawerAt(ICStatusRec, DrawerIndex)) {
    entry->LastTicketNo = CurTicket.TicketNo;
  }
  PrevTicket = CurTicket;
  // A ticket is complete when its payment is written (a void has none): until then leaving
  // it asks before it is given up, and what its payment counted goes with it.
  TicketChanged = TicketTypeOf(CurTicket) == 'V' ? 0 : 1;
  BatchTouched = 1;
}

void DropTempTicket() {
  // TempHeader is bound to slot 2 and holds the ticket's anchor as the lines were written.
  if (!TempHeader.Ticket.TicketNo.empty()) {
    const CTHeader dropped = TempHeader.Ticket;
    Begin();
    Status status = kStatusOk;
    FreeAllDetails(status, kTempSlot);
    CheckICStatus(status, "delalldet");
    RemoveTempHeader();
    // Its payment goes with it: left behind, it would come back with the ticket's number.
    DeleteTempPayment(dropped);
    KeepBatchClaimed();
    Commit();
  }
  ClearRecord(TempHeader);
  Status status = kStatusOk;
  BeginDetails(status, TempHeader, kTempSlot);
  for (int p = 0; p <= kPageMax; ++p) {
    ClearRecord(LinePage[p]);
    ClearRecord(PrevLinePage[p]);
  }
}

void DeleteTicket() {
  if (CurTicket.TicketNo.empty() || !DeleteOK()) {
    FieldOK = 0;
    return;
  }
  PStr<8> stored = StoredNumber();
  CTTempHeader held = TempHeader;  // its anchor: the ticket's temporary lines
  Begin();
  if (!held.Ticket.TicketNo.empty()) RemoveTempHeader();
  RestartTicket = 1;
  UncountTicket();
  CTHeader keyed = CurTicket;
  keyed.TicketNo = stored;
  DeleteTempPayment(keyed);

  // The deletion request carries the ticket's lines until posting or a restore frees them.
  TempHeader = held;
  if (TempHeader.Ticket.TicketNo.empty()) {
    BatchAnchor anchor{TempHeader.Ticket.FirstDetail, TempHeader.Ticket.LastDetail,
                       TempHeader.Ticket.DetailCount};
    TempHeader.Ticket = CurTicket;
    TempHeader.Ticket.FirstDetail = anchor.FirstDetail;
    TempHeader.Ticket.LastDetail = anchor.LastDetail;
    TempHeader.Ticket.DetailCount = anchor.DetailCount;
    TempHeader.Ticket.TicketNo = stored;
  }
  TempHeader.StationNo = StationNo;
  CTMarkDeletion(TempHeader.Ticket.TicketNo);
  StoreTempHeader();
  Commit();
  BatchTouched = 1;
  TicketChanged = 0;
}

// ---- Posting and discarding ----------------------------------------------------------------

namespace {

// Reads the first temporary header of this batch and workstation into TempHeader.
bool FirstTempOfBatch() {
  ClearRecord(TempHeader);
  SetCTTempHeaderKey(TempHeader, BatchDate, BatchLocation, StationNo, PStr<8>{});
  Status status = kStatusOk;
  ReadTCTHdr(TempHeader, kReadGreaterOrEqual, status);
  if (status == kStatusNotFound) return false;
  CheckICStatus(status, "rdtcthdr");
  return OfThisBatch(TempHeader);
}

bool NextTempOfBatch() {
  Status status = kStatusOk;
  ReadTCTHdr(TempHeader, kReadNext, status);
  if (status == kStatusNotFound) return false;
  CheckICStatus(status, "rdtcthdr");
  return OfThisBatch(TempHeader);
}

// Applies a deletion request (TempHeader): the permanent ticket, its details and payment
// go, and the ticket leaves counts. Whether the batch header goes too is decided once the
// whole batch is posted.
void ApplyDeletion(PostedCounts& counts) {
  CurTicket = TempHeader.Ticket;
  CTUnmarkDeletion(CurTicket.TicketNo);
  PStr<8> stored = CurTicket.TicketNo;
  char type = TicketTypeOf(CurTicket);
  Status status = kStatusOk;
  ReadCTHdr(CurTicket, kReadEqual, status);
  if (status == kStatusNotFound) return;  // never posted: nothing to delete
  CheckICStatus(status, "RdCTH - BAT");
  if (type != 'V') {
    FreeAllDetails(status, kPermanentSlot);
    CheckICStatus(status, "delalldet");
  }
  DelCTHdr(CurTicket);
  counts.Headers -= 1;
  if (type != 'V') {
    CTPayment payment{};
    CTHeader keyed = CurTicket;
    keyed.TicketNo = stored;
    SetCTPaymentKey(payment, keyed);
    ReadCTMP(payment, kReadEqual, status);
    if (status == kStatusOk) {
      DelCTMP(payment);
    } else if (status != kStatusNotFound) {
      CheckICStatus(status, "rdctmp");
    }
  }
}

// The permanent details of the ticket being posted, kept from ticket to ticket.
std::vector<CTDetail>& PostedDetails() {
  static std::vector<CTDetail> details;
  return details;
}

// Posts the temporary ticket in TempHeader to the permanent files; a header added counts in
// counts. True with its last temporary line in lastLine when it read the ticket's lines and the
// last of them is the one the ticket's anchor names.
bool PostTicket(PostedCounts& counts, CTLine& lastLine) {
  bool readLines = false;
  CurTicket = TempHeader.Ticket;
  char type = TicketTypeOf(CurTicket);
  Status status = kStatusOk;
  ReadCTHdr(CurTicket, kReadEqual, status);
  bool found = status == kStatusOk;
  if (!found && status != kStatusNotFound) CheckICStatus(status, "rdcth");
  if (found) {
    FreeAllDetails(status, kPermanentSlot);
    CheckICStatus(status, "delalldet");
    // A ticket of another type now: the payment record of its old type goes with it.
    char oldType = TicketTypeOf(CurTicket);
    if (oldType != type && oldType != 'V') {
      CTHeader keyed = CurTicket;
      keyed.TicketNo = TempHeader.Ticket.TicketNo;
      CTPayment old{};
      SetCTPaymentKey(old, keyed);
      ReadCTMP(old, kReadEqual, status);
      if (status == kStatusOk) {
        DelCTMP(old);
      } else if (status != kStatusNotFound) {
        CheckICStatus(status, "rdctmp");
      }
    }
  }
  CurTicket = TempHeader.Ticket;
  CurTicket.FirstDetail = 0;
  CurTicket.LastDetail = 0;
  CurTicket.DetailCount = 0;
  if (type != 'A' && type != 'V') {
    // The lines go over in one append, their links made in memory.
    std::vector<CTDetail>& details = PostedDetails();
    details.clear();
    CTLine line{};
    int32_t recno = 0;
    for (int16_t how = kDetailFirst;; how = kDetailNext) {
      ReadTCTDtl(status, line, how, 0, recno);
      if (status == kStatusNotFound) break;
      CheckICStatus(status, "rdtctdtl");
      lastLine = line;
      // Only the record the anchor names as the last is handed on as such.
      readLines = recno == TempHeader.Ticket.LastDetail;
      details.push_back(line.Detail);
      details.back().Dirty = 0;
    }
    AppendDetails(status, kPermanentSlot, details.data(), details.size());
    CheckICStatus(status, "add CT dtl");
  }
  if (found) {
    ModCTHdr(CurTicket);
  } else {
    AddCTHdr(CurTicket);
    counts.Headers += 1;
  }
  if (type == 'V') return readLines;
  CTPayment payment{};
  SetCTPaymentKey(payment, TempHeader.Ticket);
  ReadCTtMP(payment, kReadEqual, status);
  if (status == kStatusNotFound) return readLines;
  CheckICStatus(status, "rdcttmp");
  DelCTtMP(payment);
  CTPayment onFile = payment;
  ReadCTMP(onFile, kReadEqual, status);
  if (status == kStatusOk) {
    ModCTMP(payment);
  } else {
    if (status != kStatusNotFound) CheckICStatus(status, "rdctmp");
    AddCTMP(payment);
  }
  return readLines;
}

}  // namespace

PostedCounts PostBatch() {
  PostedCounts counts;
  // The temporary tickets' lines, given back together once the tickets are posted, with the
  // last line of each whose lines were read (haveLast: lastLines[i] holds it).
  std::vector<BatchAnchor> posted;
  std::vector<CTLine> lastLines;
  std::vector<bool> haveLast;
  Status status = kStatusOk;
  // The permanent lines' control record is read and written once for the whole batch.
  Status held = HoldDetailControl(kPermanentSlot, [&] {
    for (bool more = FirstTempOfBatch(); more; more = NextTempOfBatch()) {
      if (!CTIsClaimRecord(TempHeader)) {
        CTLine& last = lastLines.emplace_back();
        if (CTIsDeletionRequest(TempHeader.Ticket.TicketNo)) {
          ApplyDeletion(counts);
          haveLast.push_back(false);
        } else {
          haveLast.push_back(PostTicket(counts, last));
        }
        const CTHeader& t = TempHeader.Ticket;
        posted.push_back(BatchAnchor{t.FirstDetail, t.LastDetail, t.DetailCount});
      }
      DelTCTHdr(status);
      CheckICStatus(status, "deltcthdr");
    }
    return Status{kStatusOk};
  });
  CheckICStatus(held, "add CT dtl");
  std::vector<const void*> lasts(posted.size(), nullptr);
  for (size_t i = 0; i < posted.size(); ++i) {
    if (haveLast[i]) lasts[i] = &lastLines[i];
  }
  FreeDetailChains(status, kTempSlot, posted.data(), lasts.data(), sizeof(CTLine), posted.size());
  CheckICStatus(status, "delalldet");
  ICStatusRec.PendingFlag = 0;
  ClearRecord(TempHeader);
  BeginDetails(status, TempHeader, kTempSlot);
  BatchTouched = 0;
  ClaimState = 0;
  return counts;
}

bool PostedBatchHasTickets() {
  CTHeader probe{};
  SetCTHeaderKey(probe, BatchDate, BatchLocation, PStr<8>{});
  CTTicketKeyForm(probe.TicketNo);
  Status status = kStatusOk;
  KeyedRead(status, ICHandle(kICCTHdrFile, 1), &probe, kReadGreaterOrEqual);
  if (status == kStatusNotFound) return false;
  CheckICStatus(status, "rdcth");
  return probe.TicketDate == BatchDate && StrEqual(probe.Location, BatchLocation);
}

void DiscardTickets() {
  if (BatchDate == 0 || BatchLocation.empty()) return;
  for (bool more = FirstTempOfBatch(); more; more = NextTempOfBatch()) {
    Begin();
    FreeAndDeleteTemp(nullptr);
    if (!CTIsClaimRecord(TempHeader) && !CTIsDeletionRequest(TempHeader.Ticket.TicketNo))
      DeleteTempPayment(TempHeader.Ticket);
    Commit();
  }
  ClearRecord(TempHeader);
  Status status = kStatusOk;
  BeginDetails(status, TempHeader, kTempSlot);
  BatchTouched = 0;
  ClaimState = 0;
}

void RemoveLeftoverTickets() {
  const Handle headers = ICHandle(kICTCTHdrFile, 1);
  const Handle payments = ICHandle(kICCTTmpFile, 1);
  const int16_t station = StationNo;
  CTTempHeader record{};
  Status status = kStatusOk;
  for (int16_t mode = kReadFirst;; mode = kReadNext) {
    KeyedRead(status, headers, &record, mode);
    if (status == kStatusNotFound) break;
    CheckICStatus(status, "rdtcthdr");
    if (record.StationNo != station) continue;
    Begin();
    if (!CTIsClaimRecord(record) && !CTIsDeletionRequest(record.Ticket.TicketNo)) {
      CTPayment payment{};
      SetCTPaymentKey(payment, record.Ticket);
      KeyedRead(status, payments, &payment, kReadEqual);
      if (status == kStatusOk) {
        KeyedDelete(status, payments);
        CheckICStatus(status, "DelCTtMP");
      } else if (status != kStatusNotFound) {
        CheckICStatus(status, "rdcttmp");
      }
    }
    // The header's lines were in this workstation's detail file, which starts empty.
    KeyedDelete(status, headers);
    CheckICStatus(status, "deltcthdr");
    Commit();
  }
}

// ---- Ticket list ---------------------------------------------------------------------------

void PickTicket(PStrArg where) {
  std::string typed(CurTicket.TicketNo.view());
  typed = typed.substr(0, typed.find('*'));
  CTHeader low{};
  SetCTHeaderKey(low, BatchDate, BatchLocation, CTStoredTicketNo(BatchLocation, typed));
  CTTicketKeyForm(low.TicketNo);
  CTHeader high{};
  SetCTHeaderKey(high, BatchDate, BatchLocation, PStr<8>::of("zzzzzzzz"));
  const ListColumn cols[5] = {
      ListColumnOf(offsetof(CTHeader, TicketDate), 2, 10, kListDate),
      ListColumnOf(offsetof(CTHeader, Location), 12, 8, kListText),
      ListColumnOf(offsetof(CTHeader, TicketNo), 20, 10, kListText),
      ListColumnOf(offsetof(CTHeader, TicketType), 33, 1, kListText),
      ListColumnOf(offsetof(CTHeader, InError), 50, 1, kListFlag),
  };
  PStr<81> path;
  ICFilePath(kICCTHdrFile, path);
  uint8_t result = kListEscape;
  ListPick(path, 1, 5, " Date     Location  Ticket No. Ticket Type  In Error", cols, 2, 2, 79,
           22, &low, &high, result);
  if (result != kListPicked) {
    RestoreTicketNo();
    FieldOK = 0;
    return;
  }
  CTTicketDisplayForm(low.TicketNo);
  std::string number(CTTypedTicketNo(low.TicketNo));
  CurTicket.TicketNo.assign(number);
  if (PrevTicket.TicketNo.empty() || StrDiffer(CurTicket.TicketNo, PrevTicket.TicketNo))
    OpenTicket(where);
}

// ---- Customer fields -----------------------------------------------------------------------

void EnterCustomerNo(ScreenBlock& block, int16_t numberField, int16_t nameField,
                     PStrArg where) {
  if (KeyCode == kTKList) {
    ARCustomer picked{};
    uint8_t result = kListEscape;
    SelectCustNum(result, picked);
    if (result != kListPicked) {
      FieldOK = 0;
      return;
    }
    CurTicket.CustomerNo = picked.CustomerNo;
  }
  if (CurTicket.CustomerNo != PrevTicket.CustomerNo) {
    TicketChanged = 1;
    if (CurTicket.CustomerNo == 0) {
      CurTicket.CustomerName.clear();
    } else {
      ARCustomer customer{};
      customer.CustomerNo = CurTicket.CustomerNo;
      Status status = kStatusOk;
      ReadCustomer(customer, kReadEqual, status);
      if (status == kStatusNotFound) {
        ShowMessage(14, where);
        FieldOK = 0;
        CurTicket.CustomerNo = PrevTicket.CustomerNo;
        CurTicket.CustomerName = PrevTicket.CustomerName;
      } else {
        CheckICStatus(status, "rdcust");
        CurTicket.CustomerName = customer.CustName;
      }
    }
    FieldPut(block, numberField);
    FieldPut(block, nameField);
  }
  if (FieldOK) {
    PrevTicket.CustomerNo = CurTicket.CustomerNo;
    PrevTicket.CustomerName = CurTicket.CustomerName;
  }
}

void EnterCustomerName(ScreenBlock& block, int16_t numberField, int16_t nameField,
                       PStrArg where) {
  PStr<40>& name = CurTicket.CustomerName;
  if (!name.empty() && StrEqual(name, PrevTicket.CustomerName)) return;
  TicketChanged = 1;
  if (name.empty()) name = "@CASH";
  if (name[0] == '@') {
    if (name.size() == 1) {
      ShowMessage(122, where);
      FieldOK = 0;
      name = PrevTicket.CustomerName;
      FieldPut(block, nameField);
      return;
    }
    std::string rest(name.view().substr(1));
    name.assign(rest);
    CurTicket.CustomerNo = 0;
  } else {
    ARCustomer picked{};
    uint8_t result = kListEscape;
    Str80 text = Str80::of(name.view());
    SelectCustByName(result, text, picked);
    if (result != kListPicked) {
      FieldOK = 0;
      name = PrevTicket.CustomerName;
      FieldPut(block, nameField);
      return;
    }
    CurTicket.CustomerNo = picked.CustomerNo;
    name = picked.CustName;
  }
  FieldPut(block, numberField);
  FieldPut(block, nameField);
  PrevTicket.CustomerNo = CurTicket.CustomerNo;
  PrevTicket.CustomerName = CurTicket.CustomerName;
}

// ---- Warnings ------------------------------------------------------------------------------

namespace {

// A warning window at row 10, column 5, 68 wide and rows high: the heading (when given)
// centred on its first line, the lines from the third inner row on, the Y/N answer at
// answerColumn of the last line. True for Yes ended with Enter; otherwise FieldOK is
// cleared.
bool Warn(int16_t rows, const char* heading, std::initializer_list<std::string> lines,
          int16_t answerColumn) {
  ScreenSave();
  WinOpen(5, 10, 72, static_cast<int16_t>(10 + rows - 1));
  int16_t row = 2;
  if (heading != nullptr) {
    WinGoto(2, row);
    WinWriteCentred(heading);
    row += 2;
  }
  for (const std::string& line : lines) {
    WinGoto(5, row++);
    WinWrite(line);
  }
  uint8_t answer = 0;
  int16_t key = 0;
  do {
    WinGoto(answerColumn, static_cast<int16_t>(row - 1));
    InputYesNo(' ', answer, key);
  } while (key != kTKEnter && key != kTKEscape);
  WinClose();
  ScreenRestore();
  bool yes = key == kTKEnter && answer == 1;
  if (!yes) FieldOK = 0;
  return yes;
}

}  // namespace

bool ConfirmLoseBatch() {
  std::string second = "the ";
  second += EditMode ? "changes" : "data";
  second += " entered for this counter ticket batch.";
  return Warn(8, nullptr,
              {"If you escape at this point you will lose all of", second,
               "Are You Sure? (Y/N) "},
              25);
}

bool ConfirmTypeChange() {
  if (!Warn(10, "Warning",
            {"If you change the ticket type any changes made",
             "for this counter ticket will not be saved.", "Do you want to continue? (Y/N)"},
            37))
    return false;
  TakeNewTicketType();
  DropTempTicket();
  // The ticket starts again under its number with the new type.
  TempHeader.Ticket = CurTicket;
  TempHeader.Ticket.FirstDetail = 0;
  TempHeader.Ticket.LastDetail = 0;
  TempHeader.Ticket.DetailCount = 0;
  TempHeader.Ticket.TicketNo = StoredNumber();
  TempHeader.Ticket.TicketAmount = DecZero;  // nothing of it is counted now
  TempHeader.StationNo = StationNo;
  PageFirst = 1;
  return true;
}

namespace {

// A ticket whose temporary copy is thrown away leaves the batch totals as it found them:
// what was counted for it here (its header as last saved, its cash as the payment screen
// counted it) goes, and the ticket as the permanent files hold it, if they do, counts again.
void UncountDroppedTicket() {
  if (TempHeader.Ticket.TicketNo.empty()) return;
  UncountTicket();
  CTHeader permanent{};
  SetCTHeaderKey(permanent, BatchDate, BatchLocation, TempHeader.Ticket.TicketNo);
  CTTicketKeyForm(permanent.TicketNo);
  Status status = kStatusOk;
  KeyedRead(status, ICHandle(kICCTHdrFile, 1), &permanent, kReadEqual);
  if (status == kStatusNotFound) return;
  CheckICStatus(status, "rdcth");
  CTTicketDisplayForm(permanent.TicketNo);
  CTPayment payment{};
  SetCTPaymentKey(payment, permanent);
  ReadCTMP(payment, kReadEqual, status);
  if (status == kStatusNotFound) ClearRecord(payment);
  else CheckICStatus(status, "rdctmp");
  AddTicketTotals(permanent, payment);
}

// The ticket's changes are given up: its temporary copy goes and the batch totals count it
// as it was before it was opened (the version this run saved, or the permanent one).
void GiveUpTicket() {
  if (IsKeptTicket()) {
    UncountTicket();
    DropTempTicket();
    RestoreKeptTicket();
    return;
  }
  UncountDroppedTicket();
  DropTempTicket();
}

}  // namespace

bool ConfirmLoseChanges() {
  if (!Warn(10, "Warning",
            {"You have made changes to the current Counter Ticket", "and have not saved them.",
             "", "OK to lose changes? (Y/N) "},
            31)) {
    RestoreTicketNo();
    return false;
  }
  GiveUpTicket();
  TicketChanged = 0;
  return true;
}

bool ConfirmLoseEntry() {
  if (!Warn(10, "Warning",
            {"You have made an entry but have not saved it", "OK to lose this entry? (Y/N) "},
            35))
    return false;
  GiveUpTicket();
  TicketChanged = 0;
  StayInBatch = 1;
  return true;
}
