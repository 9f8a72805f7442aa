// TAVRO8: the batch totals screen and storing the batch.
#include "tavro/tavro8.h"

#include <iterator>

#include "frame/icmath.h"
#include "gls/glstatus.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "ics/icbtchh.h"
#include "ics/icfile.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "tavro/tavro.h"
#include "tavro/tavroa.h"

using namespace host;

namespace {

constexpr uint8_t kFormNo = 58;

enum : int16_t {
  kFLocation = 0,
  kFLocationName,
  kFDate,
  kFTotalSales,
  kFTotalDeposit,
  kFShortage,
  kFActualDeposit,
  kFAnswer,
  kFieldCount
};

Decimal10 PrevShortage{};
Decimal10 ActualDeposit{};
uint8_t Answer = 0;
uint8_t PrevAnswer = 0;

LabelEntry Labels[] = {
    {6, 4, 1, 1, 8, kFormNo, "Location"},
    {59, 4, 1, 1, 4, kFormNo, "Date"},
    {34, 7, 1, 1, 12, kFormNo, "BATCH TOTALS"},
    {11, 9, 1, 1, 63, kFormNo,
     "Total Sales   Total Deposit   Register Shortage  Actual Deposit"},
    {10, 10, 1, 1, 64, kFormNo,
     "------------   -------------   -----------------  --------------"},
    {16, 19, 1, 1, 20, kFormNo, "Counter Ticket Batch"},
    {37, 19, 1, 1, 9, kFormNo, "OK? (Y/N)"},
};

FieldEntry Fields[kFieldCount] = {
    {15, 4, 1, 1, 390, kFieldDisplayOnly, kFmtText, 0, {}},
    {17, 4, 1, 40, 391, kFieldDisplayOnly, kFmtText, 0, {}},
    {64, 4, 1, 8, 392, kFieldDisplayOnly, kFmtDate, 0, {}},
    {10, 11, 1, 12, 393, kFieldDisplayOnly, kFmtAmount, 0, {}},
    {25, 11, 1, 12, 394, kFieldDisplayOnly, kFmtAmount, 0, {}},
    {41, 11, 1, 12, 395, 0, kFmtAmount, 0, {}},
    {60, 11, 1, 12, 396, kFieldDisplayOnly, kFmtAmount, 0, {}},
    {47, 19, 1, 1, 397, kFieldFlag80, kFmtOkYesNo, 0, {}},
};

ValueEntry Values[kFieldCount] = {
    {&BatchLocation, &BatchLocation},
    {&BatchLocationName, &BatchLocationName},
    {&BatchHeader.BatchDate, &BatchHeader.BatchDate},
    {&BatchHeader.TotalSales, &BatchHeader.TotalSales},
    {&BatchHeader.TotalDeposit, &BatchHeader.TotalDeposit},
    {&BatchHeader.RegisterShortage, &PrevShortage},
    {&ActualDeposit, &ActualDeposit},
    {&Answer, &PrevAnswer},
};

ScreenBlock Block{};

ScreenBlock& TotalsBlock() {
  if (Block.LabelTable == nullptr) {
    for (int16_t f : {kFTotalSales, kFTotalDeposit, kFShortage, kFActualDeposit})
      Fields[f].Param.Places = 2;
    Block = ScreenBlockOf(Labels, std::size(Labels), Fields, Values, kFieldCount);
  }
  return Block;
}

}  // namespace

void BatchTotals(ScreenBlock& caller) {
  ScreenBlock& block = TotalsBlock();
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
        BackToBatch = 1;
        StoreBatch();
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

void StoreBatch() {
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
  CTBatchHeader onFile{};
  SetCTBatchKey(onFile, BatchDate, BatchLocation);
  ReadBatchHdr(status, &onFile, 0);
  if (status == kStatusNotFound) {
    AddBatchHdr(&BatchHeader);
    GLStatusRec.GLPendingCount += 1;
    ICStatusRec.CTInProcess += 1;
  } else {
    CheckICStatus(status, "ICBTCHH");
    ModBatchHdr(&BatchHeader);
  }
  PostBatch();
  CurTicket = kept;
  WriteGLStatus(status, GLStatusRec);
  CheckICStatus(status, "rdicstatus");
  WriteICStatus(status, ICStatusRec);
  CheckICStatus(status, "Wricstatus");
  CheckICStatus(ICTransCommit(), "commit");
}
