// TAVRO1: the ticket header screen, rows 4 and 5 of every ticket screen and the fields the
// screens of every ticket type share.
#include "tavro/tavro1.h"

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

// Fields of the header screen, in order of entry, after rows 4 and 5.
enum : int16_t {
  // The first two fields keep the numbers of the shared top rows, so EnterTicketNo and
  // EnterTicketType work on this form as they do on the ticket type screens.
  kFTicketNo = kTopTicketNo,
  kFTicketType = kTopTicketType,
  kFDescription = kTopFieldCount,
  kFAnswer,
};

// The form's entries hold the addresses of these two, so they live at file level and
// TicketHeaderScreen resets them at each opening.
uint8_t Answer = 0;
uint8_t PrevAnswer = 0;

ScreenForm Form{.FormNo = 69, .FirstCode = 370};

void DeclareHeader(ScreenForm& form) {
  DeclareTicketTop(form, {});
  AddLabels(form, {{.Column = 6, .Row = 6, .Text = "Description"},
                   {.Column = 34, .Row = 22, .Text = "OK? (Y/N)"}});
  AddFields(form, {{.No = kFDescription, .Column = 18, .Row = 6, .Width = 40, .Format = kFmtText,
                    .Current = &CurTicket.Description, .Previous = &PrevTicket.Description},
                   {.No = kFAnswer, .Column = 44, .Row = 22, .Width = 1, .Format = kFmtOkYesNo,
                    .Flags = kFieldFlag80, .Current = &Answer, .Previous = &PrevAnswer}});
}

bool AllDigits(std::string_view text) {
  // Without this test an empty text would pass as a number, and ProposeTicketNo would offer 1
  // where it now offers nothing.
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
      // Keys other than Enter accept nothing here; FieldOK stays 1, so the caller can still move
      // the cursor with them.
      if (KeyCode != kTKEnter) return false;
      if (!Answer) {
        // N becomes the Home key. FieldOK is still 1, so the caller hands that key to FieldNext,
        // which places the cursor.
        KeyCode = kTKFirstPage;
        return false;
      }
      if (CurTicket.TicketNo.empty() || CurTicket.TicketType.empty()) {
        TicketMessage(18, kWhere);
        FieldOK = 0;
        // The cursor goes to the first of the two that is missing; with both empty that is the
        // ticket number.
        field = CurTicket.TicketNo.empty() ? kFTicketNo : kFTicketType;
        return false;
      }
      // Other types leave unsaved, since their own screens follow. A void has no further screen,
      // so it is saved here and this screen stays open for the next ticket.
      if (CurTicket.TicketType[0] != 'V') return true;
      SaveTicket();
      // This must come before StartFreshTicket, whose SetProposedTicketNo reads the flag: after
      // 1041 it would otherwise offer 1041 again instead of 1042.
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

void TicketMessage(int16_t number, PStrArg where) {
  MsgParams params{};
  MsgShow(number, 3, params, where);
}

std::string ProposeTicketNo(std::string_view last) {
  // A number of digits alone counts up without leading zeros: 0099 gives 100, and 999999 starts
  // over at 1.
  if (AllDigits(last)) {
    long n = 0;
    for (char c : last) n = n * 10 + (c - '0');
    n += 1;
    if (n > 999999) n = 1;
    return std::to_string(n);
  }
  // Other numbers need at least one character before four final digits. A0041 splits into A and
  // 0041 and gives A0042, while A12 is too short and gives no proposal.
  if (last.size() <= 4) return std::string();
  std::string_view prefix = last.substr(0, last.size() - 4);
  std::string_view tail = last.substr(last.size() - 4);
  if (!AllDigits(tail)) return std::string();
  int n = (tail[0] - '0') * 1000 + (tail[1] - '0') * 100 + (tail[2] - '0') * 10 + (tail[3] - '0');
  n += 1;
  // The prefix does not take part in the carry: A9999 becomes A0001.
  if (n > 9999) n = 1;
  std::string result(prefix);
  // The four digits are written one by one to keep their leading zeros; 42 gives 0, 0, 4, 2.
  result += static_cast<char>('0' + n / 1000);
  result += static_cast<char>('0' + n / 100 % 10);
  result += static_cast<char>('0' + n / 10 % 10);
  result += static_cast<char>('0' + n % 10);
  if (result.size() > 8) result.resize(8);
  return result;
}

void SetProposedTicketNo() {
  // An empty previous number tells EnterTicketNo that no ticket is open, so it opens even an
  // offered number the user accepts unchanged.
  PrevTicket.TicketNo.clear();
  OfferedTicketNo.clear();
  CTDrawerEntry* entry = EditMode ? nullptr : CTDrawerAt(ICStatusRec, DrawerIndex);
  // In the middle of a type change the last number is offered as it stands, not the one after it.
  // In EditMode entry is null and the field stays blank.
  if (entry != nullptr && TypeChanged) {
    OfferedTicketNo = entry->LastTicketNo;
  } else if (entry != nullptr) {
    OfferedTicketNo.assign(ProposeTicketNo(entry->LastTicketNo.view()));
  }
  CurTicket.TicketNo = OfferedTicketNo;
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
  // The copy gets the same date and location, so a fresh ticket does not differ from its previous
  // values in these fields.
  PrevTicket.TicketDate = BatchDate;
  PrevTicket.Location = BatchLocation;
  TicketChanged = 0;
  NewTicket = 1;  // nothing is opened yet
  RestartTicket = 0;
  TicketDone = 0;
  PaymentVisited = 0;
  ItemLinesEnded = 0;
  // The proposal comes last because it writes into CurTicket, which was cleared above. It also
  // depends on TypeChanged, which this procedure leaves as the caller set it.
  SetProposedTicketNo();
}

void EnterTicketNo(ScreenBlock& block, int16_t field, PStrArg where) {
  PStr<8>& number = CurTicket.TicketNo;
  // Blanks around the number mean nothing.
  std::string_view v = number.view();
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  // v views the characters of number itself, so they are copied before the assignment overwrites
  // them.
  std::string trimmed(v);
  number.assign(trimmed);
  if (KeyCode == kTKList) {  // F2: the ticket list from what is typed
    // F2 on an empty field gives "*", which passes the empty test below and reaches PickTicket.
    // Typing 12 gives "12*". trimmed is read again because the search for the star uses it.
    ListPattern(number);
    trimmed = std::string(number.view());
  }
  if (number.empty()) {
    TicketMessage(18, where);
    FieldOK = 0;
    RestoreTicketNo();
    FieldPut(block, field);
    return;
  }
  if (trimmed.find('*') != std::string::npos) {
    PickTicket(where);
  } else if (PrevTicket.TicketNo.empty() || StrDiffer(number, PrevTicket.TicketNo)) {
    OpenTicket(where);
  }
  // Opening or picking a ticket can replace the whole working buffer, so the entire block is shown
  // again, not just the number.
  FieldPut(block, 0);
}

void EnterTicketType(ScreenBlock& block, int16_t field, PStrArg where) {
  if (CurTicket.TicketType.empty()) {
    TicketMessage(18, where);
    FieldOK = 0;
    CurTicket.TicketType = PrevTicket.TicketType;
    FieldPut(block, field);
    return;
  }
  // An unchanged type returns before TypeChanged is set; otherwise passing over the field would
  // restart the type's screens.
  if (StrEqual(CurTicket.TicketType, PrevTicket.TicketType)) return;
  // Lines count whether they are stored, as DetailCount tells, or so far exist just on the page in
  // memory. Either kind makes the type change a question to the user.
  bool hasLines = TempHeader.Ticket.DetailCount > 0;
  for (int p = 1; p <= kPageMax && !hasLines; ++p) hasLines = LinePage[p].Detail.InUse != 0;
  if (hasLines) {
    if (!ConfirmTypeChange()) {
      CurTicket.TicketType = PrevTicket.TicketType;
      FieldPut(block, field);
      return;
    }
  } else {
    TakeNewTicketType();
  }
  // The new type becomes the one to compare with, so the next pass over the field is no change;
  // TypeChanged carries the news to ShowTypeScreens.
  PrevTicket.TicketType = CurTicket.TicketType;
  TypeChanged = 1;
  TicketChanged = 1;
}

void DeclareTicketTop(ScreenForm& form, const TicketTopDecl& top) {
  // The asterisks stand before the number and the type, the two fields that can be typed in when
  // Entered is set; otherwise both are display only.
  if (top.Entered) {
    AddLabels(form, {{.Column = 6, .Row = 4, .Text = "Location"},
                     {.Column = 59, .Row = 4, .Text = "Date"},
                     {.Column = 4, .Row = 5, .Text = "*"},
                     {.Column = 6, .Row = 5, .Text = "Ticket Number"},
                     {.Column = 29, .Row = 5, .Text = "*"},
                     {.Column = 31, .Row = 5, .Text = "Ticket Type"}});
  } else {
    AddLabels(form, {{.Column = 6, .Row = 4, .Text = "Location"},
                     {.Column = 59, .Row = 4, .Text = "Date"},
                     {.Column = 6, .Row = 5, .Text = "Ticket Number"},
                     {.Column = 31, .Row = 5, .Text = "Ticket Type"}});
  }
  constexpr uint16_t kShown = kFieldDisplayOnly;
  // The location at column 20 and the number at column 21 read as one: location 2 with ticket 1041
  // shows as 21041, though CurTicket holds 1041 alone.
  AddFields(form, {{.No = kTopLocation, .Column = 15, .Row = 4, .Width = 1, .Format = kFmtText,
                    .Flags = kShown, .Current = &BatchLocation},
                   {.No = kTopLocationName, .Column = top.NameColumn, .Row = 4,
                    .Width = top.NameWidth, .Format = kFmtText, .Flags = kShown,
                    .Current = &BatchLocationName},
                   {.No = kTopDate, .Column = 64, .Row = 4, .Width = 8, .Format = kFmtDate,
                    .Flags = kShown, .Current = &CurTicket.TicketDate},
                   {.No = kTopNumberLocation, .Column = 20, .Row = 5, .Width = 1,
                    .Format = kFmtText, .Flags = kShown, .Current = &BatchLocation},
                   {.No = kTopTicketNo, .Column = 21, .Row = 5, .Width = 6, .Format = kFmtText,
                    .Flags = top.Entered ? uint16_t{0} : kShown, .Current = &CurTicket.TicketNo,
                    .Previous = &PrevTicket.TicketNo},
                   {.No = kTopTicketType, .Column = 43, .Row = 5, .Width = kTicketTypeWidth,
                    .Format = kFmtChoice, .Choices = kTicketTypeChoices,
                    .Flags = top.Entered ? kFieldFlag80 : kShown, .Current = &CurTicket.TicketType,
                    .Previous = &PrevTicket.TicketType}});
}

void DeclareTypeCustomer(ScreenForm& form, const TypeCustomerDecl& at) {
  AddFields(form, {{.No = kTypeCustomerNo, .Column = at.NumberColumn, .Row = at.Row, .Width = 6,
                    .Format = kFmtLimitedNumber, .Limit = 999999,
                    .Current = &CurTicket.CustomerNo, .Previous = &PrevTicket.CustomerNo},
                   {.No = kTypeCustomerName, .Column = at.NameColumn, .Row = at.Row,
                    .Width = 40, .Format = kFmtText, .Current = &CurTicket.CustomerName,
                    .Previous = &PrevTicket.CustomerName}});
}

namespace {

// The ticket number on the screen of ticket type `type`.
SharedField EnterTypeTicketNo(ScreenBlock& block, char type, PStrArg where) {
  // The number is copied first because opening another ticket replaces PrevTicket, and the
  // comparison below needs the number that was open before.
  PStr<8> before = PrevTicket.TicketNo;
  EnterTicketNo(block, kTopTicketNo, where);
  // Leaving is tested before FieldOK, since these flags end the screen whether or not the number
  // was accepted.
  if (BackToBatch || RestartTicket) return SharedField::kLeave;
  if (!FieldOK || (!before.empty() && StrEqual(CurTicket.TicketNo, before)))
    return SharedField::kDone;
  // Another ticket was opened: its own type's screens take over, or this one shows it.
  if (CurTicket.TicketType.empty() || CurTicket.TicketType[0] != type) {
    // On the expense screen, opening a ticket of type R sets this flag; ShowTypeScreens then
    // resets the key and PaymentVisited and runs the screen for R.
    TypeChanged = 1;
    return SharedField::kLeave;
  }
  return SharedField::kReopened;
}

}  // namespace

SharedField EnterSharedField(ScreenBlock& block, int16_t field, char type, PStrArg where) {
  switch (field) {
    case kTopTicketNo:
      return EnterTypeTicketNo(block, type, where);
    case kTopTicketType:
      EnterTicketType(block, field, where);
      // A refused or unchanged type leaves TypeChanged clear, so the screen stays and FieldOK
      // tells it whether to move on.
      return TypeChanged ? SharedField::kLeave : SharedField::kDone;
    case kTypeCustomerNo:
      EnterCustomerNo(block, kTypeCustomerNo, kTypeCustomerName, where);
      return SharedField::kDone;
    case kTypeCustomerName:
      EnterCustomerName(block, kTypeCustomerNo, kTypeCustomerName, where);
      return SharedField::kDone;
    default:
      return SharedField::kOther;
  }
}

void TicketHeaderScreen(bool freshTicket) {
  ScreenBlock& block = FormBlock(Form, DeclareHeader);
  // Without a fresh start the screen shows the ticket as it is, which is how ShowTypeScreens
  // returns a void to it.
  if (freshTicket) StartFreshTicket();
  Answer = 0;
  PrevAnswer = 0;
  int16_t field = kFTicketNo;
  KeyCode = kTKStart;
  TavroScreenBegin(block);
  // The continue statements below come back to this test, so a batch left through F7 closes the
  // screen without validating the field.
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
          // The deletion stays on this screen, so the next ticket is started here; that also
          // clears the RestartTicket flag DeleteTicket has set.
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
        // End and PgDn jump to the question once the current field is accepted. They cannot answer
        // it, because ValidateField takes Y from Enter alone.
        if (FieldOK) field = kFAnswer;
        break;
      case kTKBatch:
        TavroBatchKey(block);
        continue;
      default:
        accepted = ValidateField(block, field);
        // ValidateField may have moved field itself and cleared FieldOK to say so; FieldNext is
        // skipped then, or it would move the cursor away again.
        if (FieldOK) FieldNext(block, field, KeyCode);
        break;
    }
    if (accepted) return;
  }
}
