// TAVRO8: the batch totals screen and storing the batch.
#include "tavro/tavro8.h"

#include "frame/icmath.h"
#include "gls/glstatus.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "host/storage.h"
#include "host/messages.h"
#include "ics/icbatch.h"
#include "ics/icbtchh.h"
#include "ics/icfile.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "tavro/tavro.h"
#include "tavro/tavroa.h"

using namespace host;

namespace {

enum : int16_t {
  kFLocation = 0,
  kFLocationName,
  kFDate,
  kFTotalSales,
  kFTotalDeposit,
  kFShortage,
  kFActualDeposit,
  kFAnswer,
};

Decimal10 PrevShortage{};
Decimal10 ActualDeposit{};
uint8_t Answer = 0;
uint8_t PrevAnswer = 0;

ScreenForm Form{.FormNo = 58, .FirstCode = 390};

void DeclareTotals(ScreenForm& form) {
  AddLabels(form, {
      {.Column = 6, .Row = 4, .Text = "Location"},
      {.Column = 59, .Row = 4, .Text = "Date"},
      {.Column = 34, .Row = 7, .Text = "BATCH TOTALS"},
      {.Column = 11, .Row = 9,
       .Text = "Total Sales   Total Deposit   Register Shortage  Actual Deposit"},
      {.Column = 10, .Row = 10,
       .Text = "------------   -------------   -----------------  --------------"},
      {.Column = 16, .Row = 19, .Text = "Counter Ticket Batch"},
      {.Column = 37, .Row = 19, .Text = "OK? (Y/N)"},
  });
  constexpr uint16_t kShown = kFieldDisplayOnly;
  AddFields(form, {
      {.No = kFLocation, .Column = 15, .Row = 4, .Width = 1, .Format = kFmtText,
       .Flags = kShown, .Current = &BatchLocation},
      {.No = kFLocationName, .Column = 17, .Row = 4, .Width = 40, .Format = kFmtText,
       .Flags = kShown, .Current = &BatchLocationName},
      {.No = kFDate, .Column = 64, .Row = 4, .Width = 8, .Format = kFmtDate, .Flags = kShown,
       .Current = &BatchHeader.BatchDate},
      {.No = kFTotalSales, .Column = 10, .Row = 11, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &BatchHeader.TotalSales},
      {.No = kFTotalDeposit, .Column = 25, .Row = 11, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &BatchHeader.TotalDeposit},
      {.No = kFShortage, .Column = 41, .Row = 11, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Current = &BatchHeader.RegisterShortage, .Previous = &PrevShortage},
      {.No = kFActualDeposit, .Column = 60, .Row = 11, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &ActualDeposit},
      {.No = kFAnswer, .Column = 47, .Row = 19, .Width = 1, .Format = kFmtOkYesNo,
       .Flags = kFieldFlag80, .Current = &Answer, .Previous = &PrevAnswer},
  });
}

// What storing the batch header changes in the status records' counters.
struct BatchHeaderChange {
  int32_t InProcess = 0;  // CTInProcess
  int32_t Pending = 0;    // the ledger's GLPendingCount
};

// The batch header once the batch is posted: while the batch holds tickets it is rewritten,
// or added (a new batch: CTInProcess and the ledger's pending count raised); a batch that
// holds none is not kept (a header on file is deleted and counted out of CTInProcess).
// Returns the counter changes; the caller applies them.
BatchHeaderChange StoreBatchHeader() {
  CTBatchHeader onFile{};
  SetCTBatchKey(onFile, BatchDate, BatchLocation);
  Status status = kStatusOk;
  ReadBatchHdr(status, &onFile, kReadEqual);
  bool found = status == kStatusOk;
  if (!found && status != kStatusNotFound) CheckICStatus(status, "ICBTCHH");
  if (!PostedBatchHasTickets()) {
    if (!found) return {};
    DelBatchHdr(&onFile);
    return {.InProcess = -1};
  }
  if (found) {
    ModBatchHdr(&BatchHeader);
    return {};
  }
  AddBatchHdr(&BatchHeader);
  return {.InProcess = 1, .Pending = 1};
}

}  // namespace

void BatchTotals(ScreenBlock& caller) {
  ScreenBlock& block = FormBlock(Form, DeclareTotals);
  BatchHeader.BatchDate = BatchDate;
  BatchHeader.BatchLocation = BatchLocation;
  PrevShortage = BatchHeader.RegisterShortage;
  ActualDeposit = SubDec(BatchHeader.TotalDeposit, BatchHeader.RegisterShortage);
  Answer = 0;
  PrevAnswer = 0;
  TavroScreenBegin(block);
  KeyLineBegin();
  int16_t field = kFShortage;
  bool notComplete = false;
  while (!BackToBatch && !notComplete) {
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    if (KeyCode == kTKEscape) {
      TavroEscape();
      continue;
    }
    if (field == kFShortage) {
      if (!(BatchHeader.RegisterShortage == PrevShortage)) TicketChanged = 1;
      PrevShortage = BatchHeader.RegisterShortage;
      ActualDeposit = SubDec(BatchHeader.TotalDeposit, BatchHeader.RegisterShortage);
      FieldPut(block, kFActualDeposit);
    } else if (field == kFAnswer && KeyCode == kTKEnter) {
      if (Answer) {
        if (StoreBatch()) {
          BackToBatch = 1;
          // Stored, the batch is no longer this workstation's (its claim went with the
          // posting): the batch screen follows, even after ConfirmLoseEntry.
          StayInBatch = 0;
        }
      } else {
        KeyCode = kTKFirstPage;
        notComplete = true;
      }
      FieldOK = 0;
    }
    if (FieldOK) FieldNext(block, field, KeyCode);
  }
  if (!BackToBatch && !StayInBatch) {
    KeyEnable(2);
    TavroScreenBegin(caller);
    return;
  }
  BackToBatch = 1;
}

namespace {

// What the program holds in memory of the batch when storing begins, put back when the store
// is refused: the store's transaction is abandoned, so the files are as they were too.
struct BeforeStore {
  CTHeader ticket = CurTicket;
  CTTempHeader temp = TempHeader;
  CTBatchHeader batch = BatchHeader;
  ICStatus ic = ICStatusRec;
  GLStatus gl = GLStatusRec;
  uint8_t touched = BatchTouched;
  int16_t claim = ClaimState;
  BatchSlotTable slots = ActiveSlots();

  void Restore() {
    CurTicket = ticket;
    TempHeader = temp;
    BatchHeader = batch;
    ICStatusRec = ic;
    GLStatusRec = gl;
    BatchTouched = touched;
    ClaimState = claim;
    ExchangeBatchSlots(slots);
  }

  // A copy of the library's slot table as it is.
  static BatchSlotTable ActiveSlots() {
    BatchSlotTable table;
    ExchangeBatchSlots(table);
    BatchSlotTable copy = table;
    ExchangeBatchSlots(table);
    return copy;
  }
};

// A status counter, what storing adds to it, and its name in the refusal.
struct CounterChange {
  host::I16& Counter;
  int32_t Delta;
  const char* What;
};

// Message of a counter that cannot take what storing adds (its name in slot 1).
constexpr int16_t kMsgCounterFull = 166;

}  // namespace

bool StoreBatch() {
  BeforeStore before;
  CheckICStatus(ICTransBegin(), "begin");
  CTHeader kept = CurTicket;
  // The status records are read again for what other workstations wrote meanwhile; this
  // run's last ticket number of the batch location goes back into the fresh copy.
  CTDrawerEntry drawer{};
  bool haveDrawer = CTDrawerAt(ICStatusRec, DrawerIndex) != nullptr;
  if (haveDrawer) drawer = *CTDrawerAt(ICStatusRec, DrawerIndex);
  Status status = kStatusOk;
  ReadGLStatus(status, GLStatusRec);
  CheckICStatus(status, "rdicstatus");
  ReadICStatus(status, ICStatusRec);
  CheckICStatus(status, "rdicstatus");
  if (haveDrawer) *CTDrawerAt(ICStatusRec, DrawerIndex) = drawer;

  SetCTBatchKey(BatchHeader, BatchDate, BatchLocation);
  if (BatchHeader.ErrorCount == 0) BatchHeader.BatchFlag = 0;
  const PostedCounts posted = PostBatch();
  const BatchHeaderChange header = StoreBatchHeader();
  CurTicket = kept;

  // A counter that would pass what its 16 bits hold refuses the whole store.
  const CounterChange changes[] = {
      {ICStatusRec.CTHeaderCount, posted.Headers, "counter tickets on file"},
      {ICStatusRec.CTInProcess, header.InProcess, "counter-ticket batches in process"},
      {GLStatusRec.GLPendingCount, header.Pending, kGLPendingCountName},
  };
  for (const CounterChange& c : changes) {
    if (c.Counter + c.Delta <= INT16_MAX) continue;
    ICTransAbort();
    before.Restore();
    MsgParams params{};
    MsgParamText(params, c.What, 1);
    MsgShow(kMsgCounterFull, 3, params, "TAVRO8");
    return false;
  }
  for (const CounterChange& c : changes) c.Counter = static_cast<int16_t>(c.Counter + c.Delta);

  WriteGLStatus(status, GLStatusRec);
  CheckICStatus(status, "rdicstatus");
  WriteICStatus(status, ICStatusRec);
  CheckICStatus(status, "Wricstatus");
  CheckICStatus(ICTransCommit(), "commit");
  return true;
}
