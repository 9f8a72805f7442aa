// TAVROb: the batch screen and the program's start-up.
#include "tavro/tavrob.h"

#include "ars/arcust.h"
#include "ars/arnetpar.h"
#include "frame/frame.h"
#include "gls/glgenldg.h"
#include "host/dates.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "host/messages.h"
#include "host/station.h"
#include "host/storage.h"
#include "host/windows.h"
#include "ics/icbtchh.h"
#include "ics/icfile.h"
#include "ics/icloc.h"
#include "ics/icmisc.h"
#include "ics/icselloc.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"
#include "tavro/tavroa.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVROb";

enum : int16_t { kFDate = 0, kFLocation, kFLocationName, kFAnswer };

bool FirstTime = true;
uint8_t Answer = 0;
uint8_t PrevAnswer = 0;

ScreenForm Form{.FormNo = 58, .FirstCode = 370};

void DeclareBatch(ScreenForm& form) {
  AddLabels(form, {{.Column = 33, .Row = 8, .Text = "Date"},
                   {.Column = 24, .Row = 10, .Text = "*"},
                   {.Column = 26, .Row = 10, .Text = "Location ID"},
                   {.Column = 35, .Row = 18, .Text = "OK? (Y/N)"}});
  AddFields(form, {
      {.No = kFDate, .Column = 38, .Row = 8, .Width = 8, .Format = kFmtDate,
       .Flags = kFieldFlag80, .Current = &CurTicket.TicketDate,
       .Previous = &PrevTicket.TicketDate},
      {.No = kFLocation, .Column = 38, .Row = 10, .Width = 1, .Format = kFmtText,
       .Flags = kFieldFlag80, .Current = &CurTicket.Location, .Previous = &PrevTicket.Location},
      {.No = kFLocationName, .Column = 41, .Row = 10, .Width = 40, .Format = kFmtText,
       .Flags = kFieldDisplayOnly, .Current = &BatchLocationName},
      {.No = kFAnswer, .Column = 45, .Row = 18, .Width = 1, .Format = kFmtOkYesNo,
       .Flags = kFieldFlag80, .Current = &Answer, .Previous = &PrevAnswer},
  });
}

void ShowMessage(int16_t number) {
  MsgParams params{};
  MsgShow(number, 3, params, kWhere);
}

// Characters 1-2 (month) and 7-8 (year) of a date's text.
bool SameMonth(int32_t a, int32_t b) {
  PStr<8> ta;
  PStr<8> tb;
  DateToStr(a, ta);
  DateToStr(b, tb);
  if (ta.size() < 8 || tb.size() < 8) return false;
  return ta.view().substr(0, 2) == tb.view().substr(0, 2) &&
         ta.view().substr(6, 2) == tb.view().substr(6, 2);
}

void CheckDate(ScreenBlock& block) {
  int32_t date = CurTicket.TicketDate;
  int32_t processing = ICStatusRec.ProcessingDate;
  int16_t message = 0;
  if (date > processing)
    message = 85;
  else if (!SameMonth(date, processing))
    message = 86;
  if (message == 0) return;
  ShowMessage(message);
  FieldOK = 0;
  CurTicket.TicketDate = PrevTicket.TicketDate;
  FieldPut(block, kFDate);
}

void RejectLocation(ScreenBlock& block) {
  FieldOK = 0;
  CurTicket.Location = PrevTicket.Location;
  FieldPut(block, kFLocation);
}

void CheckLocation(ScreenBlock& block) {
  if (KeyCode == kTKList) CurTicket.Location.assign("*");  // F2: the location list
  if (CurTicket.Location.empty()) {
    // A batch belongs to a location: there is no batch without one.
    ShowMessage(18);
    FieldOK = 0;
    return;
  }
  if (StrEqual(CurTicket.Location, PrevTicket.Location)) return;
  ICLocRecord location{};
  location.LocationID = CurTicket.Location;
  if (CurTicket.Location[0] == '*') {
    uint8_t result = 0;
    SelectLocation(result, location);
    if (result != 0) {
      RejectLocation(block);
      return;
    }
  } else {
    Status status = kStatusOk;
    ReadICLoc(location, kReadEqual, 2, status);
    if (status == kStatusNotFound) {
      ShowMessage(22);
      RejectLocation(block);
      return;
    }
    CheckICStatus(status, "rdloc");
  }
  if (location.LocationDeleted) {
    ShowMessage(158);
    RejectLocation(block);
    return;
  }
  CurTicket.Location = location.LocationID;
  BatchLocationName = location.LocationName;
  DrawerIndex = location.LocationNo;
  // Accepted: a location refused later gives way to this one, whose name is on the screen.
  PrevTicket.Location = CurTicket.Location;
  FieldPut(block, kFLocation);
  FieldPut(block, kFLocationName);
}

// The station of another workstation's record of this batch in the temporary header file,
// or 0 when there is none.
int16_t ClaimedElsewhere() {
  const Handle headers = ICHandle(kICTCTHdrFile, 1);
  CTTempHeader record{};
  Status status = kStatusOk;
  for (int16_t mode = kReadFirst;; mode = kReadNext) {
    KeyedRead(status, headers, &record, mode);
    if (status == kStatusNotFound) return 0;
    CheckICStatus(status, "rdtcthdr");
    if (record.Ticket.TicketDate == BatchDate && StrEqual(record.Ticket.Location, BatchLocation))
      return record.StationNo;
  }
}

// Accepting the batch: the claim test, the batch header, the claim record. The test and
// the claim are made inside one transaction, so that two workstations cannot both claim a
// batch; messages are shown after it has ended.
void AcceptBatch() {
  StationNo = StationNumber();
  BatchDate = CurTicket.TicketDate;
  BatchLocation = CurTicket.Location;
  CheckICStatus(ICTransBegin(), "begin");
  int16_t holder = ClaimedElsewhere();
  int16_t message = 0;
  if (holder != 0) {
    message = 83;
  } else {
    CTBatchHeader record{};
    SetCTBatchKey(record, BatchDate, BatchLocation);
    Status status = kStatusOk;
    ReadBatchHdr(status, &record, kReadEqual);
    bool onFile = status == kStatusOk;
    if (!onFile) {
      if (status != kStatusNotFound) CheckICStatus(status, "rdbtchhdr");
      ClearRecord(record);
      SetCTBatchKey(record, BatchDate, BatchLocation);
    }
    if (!BatchTouched) {
      BatchHeader = record;
      BatchHeaderCopy = record;
    }
    if (EditMode && !onFile) message = 88;
    if (EntryMode && onFile) message = 145;
  }
  if (message == 0 && ClaimState < 1) ClaimBatch();
  if (message == 0) {
    CheckICStatus(ICTransCommit(), "commit");
  } else {
    ICTransAbort();
  }
  ClearRecord(TempHeader);
  if (message == 0) {
    PrevTicket.TicketDate = CurTicket.TicketDate;
    PrevTicket.Location = CurTicket.Location;
    return;
  }
  FieldOK = 0;
  MsgParams params{};
  if (message == 83) {
    MsgParamNumber(params, holder, 1);
    MsgParamText(params, "Counter Ticket Batch", 2);
  }
  MsgShow(message, 3, params, kWhere);
}

}  // namespace

void OpenTavroFiles() {
  if (!ICLockKind0()) TavroExit();
  if (!LockReceivables()) TavroExit();
  InitIC(4);
  bool edit = SysInfoRec.RunMode.size() >= 1 && SysInfoRec.RunMode[0] == 'E';
  EditMode = edit ? 1 : 0;
  EntryMode = edit ? 0 : 1;
  StationNo = StationNumber();
  if (ICStatusRec.CTSetupWord == 0) ShowMessage(24);
  Status status = kStatusOk;
  OpenICFile(status, kICLocFile, 2);
  CheckICStatus(status, "open location file");
  OpenICFile(status, kICBtchHdrFile, 1);
  CheckICStatus(status, "open batch header");
  OpenICFile(status, kICCTmpFile, 1);
  CheckICStatus(status, "open method of payment");
  OpenICFile(status, kICCTTmpFile, 1);
  CheckICStatus(status, "open temp method of payment");
  OpenGLFiles(status, kICOpenMode);
  CheckICStatus(status, "open GL");
  OpenCustomers(kICOpenMode, status);
  CheckICStatus(status, "openCust");
  OpenICFile(status, kICSalespFile, 1);
  CheckICStatus(status, "open salesperson");
  OpenICFile(status, kICMasterFile, 1);
  CheckICStatus(status, "open item master");
  OpenICFile(status, kICAuxFile, 1);
  CheckICStatus(status, "open item auxillary");
  OpenICFile(status, kICAsmFile, 1);
  OpenICFile(status, kICSOHdrFile, 1);
  CheckICStatus(status, "open item auxillary");

  // A run of this workstation that did not end (power cut, killed process) left its
  // temporary tickets and payments behind, pointing into a detail file that InitTCT now
  // replaces by an empty one: they go before anything reads them.
  OpenICFile(status, kICTCTHdrFile, 1);
  CheckICStatus(status, "inittct open files");
  if (StationFileCheck() & 1) RemoveLeftoverTickets();

  InitTCT(status, CurTicket, TempHeader);
  CheckICStatus(status, " inittct");
  TavroFilesOpen = 1;
  // Nothing to change ends the run, after what an earlier run of this workstation left
  // behind is gone (its claim would keep other workstations off a batch).
  if (ICStatusRec.CTInProcess == 0 && EditMode) {
    ShowMessage(91);
    TavroExit();
  }
  ScreenMode(3);
  FirstTime = false;
}

void BatchScreen() {
  if (FirstTime) OpenTavroFiles();
  ScreenBlock& block = FormBlock(Form, DeclareBatch);
  ClearRecord(TempHeader);
  ClearRecord(CurTicket);
  ClearRecord(PrevTicket);
  CurTicket.TicketDate = ICStatusRec.ProcessingDate;
  PrevTicket.TicketDate = ICStatusRec.ProcessingDate;
  int16_t field = kFDate;
  BatchLocationName.clear();
  Answer = 0;
  PrevAnswer = 0;
  bool accepted = false;
  KeyCode = kTKStart;
  TitleShow(1, "Date");
  KeyDisable(2);
  TavroScreenBegin(block);
  while (!accepted) {
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    if (KeyCode == kTKEscape) {
      if (field == kFDate && CurTicket.Location.empty()) TavroExit();
      TavroEscape();
      continue;
    }
    if (KeyCode == kTKFinish || KeyCode == kTKNextPage || KeyCode == kTKPrevPage) continue;
    switch (field) {
      case kFDate:
        CheckDate(block);
        break;
      case kFLocation:
        CheckLocation(block);
        break;
      case kFAnswer:
        if (KeyCode != kTKEnter) break;
        if (!Answer) {
          KeyCode = kTKFirstPage;
          break;
        }
        if (CurTicket.Location.empty()) {
          ShowMessage(18);
          FieldOK = 0;
          field = kFLocation;
          break;
        }
        AcceptBatch();
        if (FieldOK) accepted = true;
        break;
      default:
        break;
    }
    if (FieldOK && !accepted) FieldNext(block, field, KeyCode);
  }
  TicketChanged = 0;
}
