// TAVRO1: the ticket header screen and the shared ticket number and type fields.
#include "tavro/tavro1.h"

#include <iterator>

#include "frame/frame.h"
#include "host/forms.h"
#include "host/messages.h"
#include "ics/icfile.h"
#include "ics/icstatus.h"
#include "tavro/tavro.h"
#include "tavro/tavro8.h"
#include "tavro/tavroa.h"
#include "tavro/tavrol.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO1";
constexpr uint8_t kFormNo = 69;

// Fields of the header screen, in order of entry.
enum : int16_t {
  kFLocation = 0,
  kFLocationName,
  kFDate,
  kFNumberLocation,
  kFTicketNo,
  kFTicketType,
  kFDescription,
  kFAnswer,
  kFieldCount
};

uint8_t Answer = 0;
uint8_t PrevAnswer = 0;

LabelEntry Labels[] = {
    {6, 4, 1, 1, 8, kFormNo, "Location"},    {59, 4, 1, 1, 4, kFormNo, "Date"},
    {4, 5, 1, 1, 1, kFormNo, "*"},           {6, 5, 1, 1, 13, kFormNo, "Ticket Number"},
    {29, 5, 1, 1, 1, kFormNo, "*"},          {31, 5, 1, 1, 11, kFormNo, "Ticket Type"},
    {6, 6, 1, 1, 11, kFormNo, "Description"}, {34, 22, 1, 1, 9, kFormNo, "OK? (Y/N)"},
};

FieldEntry Fields[kFieldCount] = {
    {15, 4, 1, 1, 370, kFieldDisplayOnly, kFmtText, 0, {}},
    {17, 4, 1, 40, 371, kFieldDisplayOnly, kFmtText, 0, {}},
    {64, 4, 1, 8, 372, kFieldDisplayOnly, kFmtDate, 0, {}},
    {20, 5, 1, 1, 373, kFieldDisplayOnly, kFmtText, 0, {}},
    {21, 5, 1, 6, 374, 0, kFmtText, 0, {}},
    {43, 5, 1, 20, 375, kFieldFlag80, kFmtChoice, 0, {}},
    {18, 6, 1, 40, 376, 0, kFmtText, 0, {}},
    {44, 22, 1, 1, 377, kFieldFlag80, kFmtOkYesNo, 0, {}},
};

ValueEntry Values[kFieldCount] = {
    {&BatchLocation, &BatchLocation},
    {&BatchLocationName, &BatchLocationName},
    {&CurTicket.TicketDate, &CurTicket.TicketDate},
    {&BatchLocation, &BatchLocation},
    {&CurTicket.TicketNo, &PrevTicket.TicketNo},
    {&CurTicket.TicketType, &PrevTicket.TicketType},
    {&CurTicket.Description, &PrevTicket.Description},
    {&Answer, &PrevAnswer},
};

ScreenBlock Block{};

ScreenBlock& HeaderBlock() {
  if (Block.LabelTable == nullptr) {
    Fields[kFTicketType].Param.ChoiceText = kTicketTypeChoices;
    Block = ScreenBlockOf(Labels, std::size(Labels), Fields, Values, kFieldCount);
  }
  return Block;
}

void ShowMessage(int16_t number, PStrArg where) {
  MsgParams params{};
  MsgShow(number, 3, params, where);
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Validates the field the cursor is on; FieldOK tells the result. Returns true when the
// header was accepted with Y (a void ticket has been saved then and the next one started).
bool ValidateField(ScreenBlock& block, int16_t& field) {
  switch (field) {
    case kFTicketNo:
      EnterTicketNo(block, field, kWhere);
      return false;
    case kFTicketType:
      EnterTicketType(block, field, kWhere);
      return false;
    case kFDescription:
      if (StrDiffer(CurTicket.Description, PrevTicket.Description)) TicketChanged = 1;
      return false;
    case kFAnswer:
      if (KeyCode != kTKEnter) return false;
      if (!Answer) {
        KeyCode = kTKFirstPage;
        return false;
      }
      if (CurTicket.TicketNo.empty() || CurTicket.TicketType.empty()) {
        ShowMessage(18, kWhere);
        FieldOK = 0;
        field = CurTicket.TicketNo.empty() ? kFTicketNo : kFTicketType;
        return false;
      }
      if (CurTicket.TicketType[0] != 'V') return true;
      SaveTicket();
      TypeChanged = 0;  // the void is done; the next ticket is a new one
      StartFreshTicket();
      Answer = 0;
      field = kFTicketNo;
      FieldOK = 0;  // the cursor goes to the ticket number, not on by FieldNext
      FieldPut(block, 0);
      return false;
    default:
      return false;
  }
}

}  // namespace

std::string ProposeTicketNo(std::string_view last) {
  if (AllDigits(last)) {
    long n = 0;
    for (char c : last) n = n * 10 + (c - '0');
    n += 1;
    if (n > 999999) n = 1;
    return std::to_string(n);
  }
  if (last.size() <= 4) return std::string();
  std::string_view prefix = last.substr(0, last.size() - 4);
  std::string_view tail = last.substr(last.size() - 4);
  if (!AllDigits(tail)) return std::string();
  int n = (tail[0] - '0') * 1000 + (tail[1] - '0') * 100 + (tail[2] - '0') * 10 + (tail[3] - '0');
  n += 1;
  if (n > 9999) n = 1;
  std::string result(prefix);
  result += static_cast<char>('0' + n / 1000);
  result += static_cast<char>('0' + n / 100 % 10);
  result += static_cast<char>('0' + n / 10 % 10);
  result += static_cast<char>('0' + n % 10);
  if (result.size() > 8) result.resize(8);
  return result;
}

void SetProposedTicketNo() {
  // The proposal is what the number field offers: Enter takes it. The previous number stays
  // empty, so that taking it opens the ticket like a typed one.
  PrevTicket.TicketNo.clear();
  CurTicket.TicketNo.clear();
  if (EditMode) return;
  CTDrawerEntry* entry = CTDrawerAt(ICStatusRec, DrawerIndex);
  if (entry == nullptr) return;
  if (TypeChanged) {
    CurTicket.TicketNo = entry->LastTicketNo;
    return;
  }
  CurTicket.TicketNo = ProposeTicketNo(entry->LastTicketNo.view());
}

void StartFreshTicket() {
  ClearRecord(CurTicket);
  ClearRecord(PrevTicket);
  ClearRecord(CurPayment);
  ClearRecord(PrevPayment);
  // TempHeader stays bound to slot 2; only its contents go.
  ClearRecord(TempHeader);
  for (int p = 0; p <= kPageMax; ++p) {
    ClearRecord(LinePage[p]);
    ClearRecord(PrevLinePage[p]);
  }
  PageFirst = 1;
  CurLine = 1;
  CurTicket.TicketDate = BatchDate;
  CurTicket.Location = BatchLocation;
  PrevTicket.TicketDate = BatchDate;
  PrevTicket.Location = BatchLocation;
  TicketChanged = 0;
  NewTicket = 1;  // nothing is opened yet
  RestartTicket = 0;
  TicketDone = 0;
  PaymentVisited = 0;
  ItemLinesEnded = 0;
  SetProposedTicketNo();
}

void EnterTicketNo(ScreenBlock& block, int16_t field, PStrArg where) {
  PStr<8>& number = CurTicket.TicketNo;
  // Blanks around the number mean nothing.
  std::string_view v = number.view();
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  std::string trimmed(v);
  number.assign(trimmed);
  if (number.empty()) {
    ShowMessage(18, where);
    FieldOK = 0;
    number = PrevTicket.TicketNo;
    FieldPut(block, field);
    return;
  }
  if (trimmed.find('*') != std::string::npos) {
    PickTicket(where);
  } else if (PrevTicket.TicketNo.empty() || StrDiffer(number, PrevTicket.TicketNo)) {
    OpenTicket(where);
  }
  FieldPut(block, 0);
}

void EnterTicketType(ScreenBlock& block, int16_t field, PStrArg where) {
  if (CurTicket.TicketType.empty()) {
    ShowMessage(18, where);
    FieldOK = 0;
    CurTicket.TicketType = PrevTicket.TicketType;
    FieldPut(block, field);
    return;
  }
  if (StrEqual(CurTicket.TicketType, PrevTicket.TicketType)) return;
  bool hasLines = TempHeader.Ticket.DetailCount > 0;
  for (int p = 1; p <= kPageMax && !hasLines; ++p) hasLines = LinePage[p].InUse != 0;
  if (hasLines) {
    if (!ConfirmTypeChange()) {
      CurTicket.TicketType = PrevTicket.TicketType;
      FieldPut(block, field);
      return;
    }
  } else {
    TakeNewTicketType();
  }
  PrevTicket.TicketType = CurTicket.TicketType;
  TypeChanged = 1;
  TicketChanged = 1;
}

void TicketHeaderScreen(bool freshTicket) {
  ScreenBlock& block = HeaderBlock();
  if (freshTicket) StartFreshTicket();
  Answer = 0;
  PrevAnswer = 0;
  int16_t field = kFTicketNo;
  KeyCode = kTKStart;
  TavroScreenBegin(block);
  while (!BackToBatch) {
    HeaderKeyLine(field > kFTicketNo);
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    bool accepted = false;
    switch (KeyCode) {
      case kTKEscape:
        TavroEscape();
        FieldPut(block, 0);
        continue;
      case kTKDelTicket:
        DeleteTicket();
        if (FieldOK) {
          StartFreshTicket();
          field = kFTicketNo;
          FieldPut(block, 0);
        }
        continue;
      case kTKPrevPage:
        continue;
      case kTKFinish:
      case kTKNextPage:
        accepted = ValidateField(block, field);
        if (FieldOK) field = kFAnswer;
        break;
      case kTKBatch:
        TavroBatchKey(block);
        continue;
      default:
        accepted = ValidateField(block, field);
        if (FieldOK) FieldNext(block, field, KeyCode);
        break;
    }
    if (accepted) return;
  }
}
