// TAVRODST: rows 4 and 5 of the ticket screens and the engine of the distribution screens.
#include "tavro/tavrodst.h"

#include <cstring>

#include "frame/frame.h"
#include "frame/icmath.h"
#include "host/forms.h"
#include "host/messages.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavroa.h"
#include "tavro/tavrol.h"

using namespace host;

Decimal10 TotalDistributed{};

namespace {

constexpr uint16_t kShown = kFieldDisplayOnly;

LabelEntry Label(uint8_t column, uint8_t row, uint8_t formNo, const char* text) {
  return {column, row, 1, 1, static_cast<uint8_t>(std::strlen(text)), formNo, text};
}

FieldEntry Field(uint8_t column, uint8_t row, uint8_t width, uint16_t code, uint16_t flags,
                 uint8_t format) {
  FieldEntry f{column, row, 1, width, code, flags, format, 0, {}};
  if (format == kFmtAmount || format == kFmtPrice) f.Param.Places = 2;
  return f;
}

void* At(void* record, size_t offset) { return static_cast<uint8_t*>(record) + offset; }

int16_t PerLine(const DistLayout& layout) { return static_cast<int16_t>(2 + layout.RefCount); }

int16_t DistributedField(const DistLayout& layout) {
  return static_cast<int16_t>(kDistFirstLine + kDistLines * PerLine(layout));
}

// The line position (1..10) of field, 0 for a field outside the lines; k is the field's
// place in its line (0 the number, 1..RefCount the references, RefCount + 1 the amount).
int16_t PositionOf(const DistLayout& layout, int16_t field, int& k) {
  k = 0;
  if (field < kDistFirstLine || field >= DistributedField(layout)) return 0;
  k = (field - kDistFirstLine) % PerLine(layout);
  return static_cast<int16_t>((field - kDistFirstLine) / PerLine(layout) + 1);
}

// The first field of position p the cursor stops on (its first reference).
int16_t EntryFieldOf(const DistLayout& layout, int16_t p) {
  if (p < 1) p = 1;
  if (p > kDistLines) p = kDistLines;
  return static_cast<int16_t>(DistLineField(layout, p) + 1);
}

int16_t AmountFieldOf(const DistLayout& layout, int16_t p) {
  return static_cast<int16_t>(DistLineField(layout, p) + layout.RefCount + 1);
}

// Builds the form of layout into form, once.
ScreenBlock& BuildForm(const DistLayout& layout, DistForm& form) {
  if (form.Block.LabelTable != nullptr) return form.Block;
  TicketTopRows(form.Labels, form.Fields, form.Values, layout.FormNo, layout.NameColumn);
  int labels = kTopLabelCount;
  for (int i = 0; i < layout.LabelCount && labels < kDistMaxLabels; ++i)
    form.Labels[labels++] = layout.Labels[i];

  uint16_t code = static_cast<uint16_t>(layout.FormNo * 100);
  auto put = [&](int16_t f, FieldEntry entry, void* current, void* previous) {
    entry.Code = static_cast<uint16_t>(code + f);
    form.Fields[f] = entry;
    form.Values[f] = {current, previous};
  };
  put(kDistCustomerNo, Field(layout.CustomerNoColumn, 7, 6, 0, 0, kFmtLimitedNumber),
      &CurTicket.CustomerNo, &PrevTicket.CustomerNo);
  form.Fields[kDistCustomerNo].Param.Limit32 = 999999;
  put(kDistCustomerName, Field(layout.CustomerNameColumn, 7, 40, 0, 0, kFmtText),
      &CurTicket.CustomerName, &PrevTicket.CustomerName);
  put(kDistDescription, Field(layout.DescriptionColumn, 8, 40, 0, 0, kFmtText),
      &CurTicket.Description, &PrevTicket.Description);
  put(kDistTotalAmount, Field(layout.TotalAmountColumn, 9, 12, 0, 0, kFmtAmount),
      &CurTicket.TicketAmount, &PrevTicket.TicketAmount);
  for (int16_t p = 1; p <= kDistLines; ++p) {
    uint8_t row = static_cast<uint8_t>(11 + p);
    int16_t f = DistLineField(layout, p);
    put(f, Field(layout.LineNoColumn, row, 3, 0, kShown, kFmtShownNumber), &LineNo[p],
        &LineNo[p]);
    for (int k = 1; k <= layout.RefCount; ++k) {
      const DistRefColumn& ref = layout.Refs[k - 1];
      put(static_cast<int16_t>(f + k), Field(ref.Column, row, ref.Width, 0, 0, ref.Format),
          At(&LinePage[p], ref.Offset), At(&PrevLinePage[p], ref.Offset));
    }
    put(AmountFieldOf(layout, p), Field(layout.AmountColumn, row, 12, 0, 0, kFmtAmount),
        &LineAmountOf(LinePage[p]), &LineAmountOf(PrevLinePage[p]));
  }
  int16_t total = DistributedField(layout);
  put(total, Field(layout.DistributedColumn, 23, 12, 0, kShown, kFmtAmount), &TotalDistributed,
      &TotalDistributed);
  form.FieldCount = static_cast<int16_t>(total + 1);

  form.Block = ScreenBlockOf(form.Labels, labels, form.Fields, form.Values, form.FieldCount);
  return form.Block;
}

void RemoveFromTotal(const CTLine& removed) {
  CTLine copy = removed;
  TotalDistributed = SubDec(TotalDistributed, LineAmountOf(copy));
}

// The running state of the screen on view.
const DistLayout* Layout = nullptr;
ScreenBlock* Screen = nullptr;

// Opening: the first page and the total of every line of the ticket.
void OpenLines() {
  PageFirst = 1;
  PageSize = kDistLines;
  CurLine = 1;
  PrevTicket = CurTicket;
  TotalDistributed = SumOfTicketLines([](CTLine& line) { return LineAmountOf(line); });
  LoadLinePage(nullptr);
}

// The end of the lines (a zero amount on an empty line, or key 12): the lines must add up
// to the total amount (message 87) and a ticket that needs a customer must have one; then
// the ticket is saved. True when saved.
bool EndLines(int16_t& field) {
  if (!(TotalDistributed == CurTicket.TicketAmount)) {
    TicketMessage(87, Layout->Where);
    FieldOK = 0;
    return false;
  }
  if (Layout->CustomerLeft != nullptr &&
      !Layout->CustomerLeft(*Screen, PrevTicket.CustomerName, PrevTicket.CustomerNo)) {
    FieldOK = 0;
    field = kDistCustomerName;
    return false;
  }
  SaveTicket();
  FieldPut(*Screen, 0);
  return true;
}

// The line amount at position p.
bool EnterLineAmount(int16_t p, int16_t& field) {
  CTLine& line = LinePage[p];
  Decimal10& amount = LineAmountOf(line);
  Decimal10& previous = LineAmountOf(PrevLinePage[p]);
  if (!(amount == previous)) {
    TotalDistributed = AddDec(TotalDistributed, SubDec(amount, previous));
    previous = amount;
    line.Dirty = 1;
    line.InUse = 1;
    FieldPut(*Screen, DistributedField(*Layout));
  }
  if (!IsZeroDec(amount)) return false;
  bool backwards = KeyCode == kTKUp || KeyCode == kTKFirstPage || KeyCode == kTKPrevPage;
  if (Layout->HasReference(line)) {
    if (!backwards) {
      TicketMessage(18, Layout->Where);
      FieldOK = 0;
    }
    return false;
  }
  if (backwards) return false;
  return EndLines(field);
}

// Validates the field the cursor is on. True when the ticket was saved (the payment screen
// follows) or the screen must give way (another ticket type, another batch).
bool ValidateField(int16_t& field) {
  ScreenBlock& block = *Screen;
  const char* where = Layout->Where;
  switch (field) {
    case kTopTicketNo: {
      PStr<8> before = PrevTicket.TicketNo;
      EnterTicketNo(block, field, where);
      if (!FieldOK || BackToBatch || RestartTicket) return BackToBatch || RestartTicket;
      if (StrEqual(CurTicket.TicketNo, before) && !before.empty()) return false;
      // Another ticket was opened: its own type's screen takes over, or this one starts
      // again with it.
      if (CurTicket.TicketType.empty() || CurTicket.TicketType[0] != Layout->Type) {
        TypeChanged = 1;
        return true;
      }
      OpenLines();
      FieldPut(block, 0);
      return false;
    }
    case kTopTicketType:
      EnterTicketType(block, field, where);
      return TypeChanged != 0;
    case kDistCustomerNo:
      EnterCustomerNo(block, kDistCustomerNo, kDistCustomerName, where);
      return false;
    case kDistCustomerName: {
      PStr<40> prevName = PrevTicket.CustomerName;
      int32_t prevNo = PrevTicket.CustomerNo;
      EnterCustomerName(block, kDistCustomerNo, kDistCustomerName, where);
      if (FieldOK && KeyCode != kTKUp && Layout->CustomerLeft != nullptr &&
          !Layout->CustomerLeft(block, prevName, prevNo))
        FieldOK = 0;
      return false;
    }
    case kDistDescription:
      if (StrDiffer(CurTicket.Description, PrevTicket.Description)) {
        TicketChanged = 1;
        PrevTicket.Description = CurTicket.Description;
      }
      return false;
    case kDistTotalAmount:
      if (!(CurTicket.TicketAmount == PrevTicket.TicketAmount)) {
        TicketChanged = 1;
        PrevTicket.TicketAmount = CurTicket.TicketAmount;
      }
      return false;
    default:
      break;
  }
  int k = 0;
  int16_t p = PositionOf(*Layout, field, k);
  if (p == 0) return false;
  CurLine = p;
  if (k == Layout->RefCount + 1) return EnterLineAmount(p, field);
  if (k >= 1) Layout->EnterReference(block, field, p, k);
  return false;
}

}  // namespace

Decimal10& LineAmountOf(CTLine& line) { return line.Expense.LineAmount; }

int16_t DistLineField(const DistLayout& layout, int16_t p) {
  return static_cast<int16_t>(kDistFirstLine + (p - 1) * PerLine(layout));
}

void TicketTopRows(LabelEntry* labels, FieldEntry* fields, ValueEntry* values, uint8_t formNo,
                   uint8_t nameColumn) {
  labels[0] = Label(6, 4, formNo, "Location");
  labels[1] = Label(59, 4, formNo, "Date");
  labels[2] = Label(4, 5, formNo, "*");
  labels[3] = Label(6, 5, formNo, "Ticket Number");
  labels[4] = Label(29, 5, formNo, "*");
  labels[5] = Label(31, 5, formNo, "Ticket Type");
  uint16_t code = static_cast<uint16_t>(formNo * 100);
  fields[kTopLocation] = Field(15, 4, 1, code, kShown, kFmtText);
  fields[kTopLocationName] = Field(nameColumn, 4, 40, code + 1, kShown, kFmtText);
  fields[kTopDate] = Field(64, 4, 8, code + 2, kShown, kFmtDate);
  fields[kTopNumberLocation] = Field(20, 5, 1, code + 3, kShown, kFmtText);
  fields[kTopTicketNo] = Field(21, 5, 6, code + 4, 0, kFmtText);
  fields[kTopTicketType] = Field(43, 5, 20, code + 5, kFieldFlag80, kFmtChoice);
  fields[kTopTicketType].Param.ChoiceText = kTicketTypeChoices;
  values[kTopLocation] = {&BatchLocation, &BatchLocation};
  values[kTopLocationName] = {&BatchLocationName, &BatchLocationName};
  values[kTopDate] = {&CurTicket.TicketDate, &CurTicket.TicketDate};
  values[kTopNumberLocation] = {&BatchLocation, &BatchLocation};
  values[kTopTicketNo] = {&CurTicket.TicketNo, &PrevTicket.TicketNo};
  values[kTopTicketType] = {&CurTicket.TicketType, &PrevTicket.TicketType};
}

void TicketMessage(int16_t number, PStrArg where) {
  MsgParams params{};
  MsgShow(number, 3, params, where);
}

void RunDistributionScreen(const DistLayout& layout, DistForm& form) {
  ScreenBlock& block = BuildForm(layout, form);
  Layout = &layout;
  Screen = &block;
  OpenLines();
  TavroScreenBegin(block);

  int16_t field = kDistCustomerNo;
  if (PaymentVisited) field = EntryFieldOf(layout, FirstFreeLine());
  for (;;) {
    LineScreenKeyLine();
    int k = 0;
    if (int16_t p = PositionOf(layout, field, k)) CurLine = p;
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    TicketKeyAnswer answer = AnswerTicketKey(block);
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    switch (KeyCode) {
      case kTKEscape:
        TavroEscape();
        continue;
      case kTKDelLine:
        if (PositionOf(layout, field, k) == 0) continue;
        DeleteLine(&block, RemoveFromTotal);
        FieldPut(block, DistributedField(layout));
        if (!LinePage[CurLine].InUse) field = EntryFieldOf(layout, CurLine);
        continue;
      case kTKReview:
        if (ReviewLine(&block) > 0) field = EntryFieldOf(layout, CurLine);
        continue;
      default:
        break;
    }
    bool done = ValidateField(field);
    if (done) return;
    if (!FieldOK) continue;
    int16_t p = PositionOf(layout, field, k);
    switch (KeyCode) {
      case kTKFinish:
        if (EndLines(field)) return;
        continue;
      case kTKFirstPage:
        ScrollLines(0, 1, &block);
        field = EntryFieldOf(layout, 1);
        continue;
      case kTKNextPage:
        // Only a full page has lines after it.
        if (FirstFreeLine() <= PageSize) continue;
        ScrollLines(1, 0, &block);
        field = EntryFieldOf(layout, CurLine);
        continue;
      case kTKPrevPage:
        if (PageFirst <= 1) continue;
        ScrollLines(-1, 0, &block);
        field = EntryFieldOf(layout, CurLine);
        continue;
      case kTKUp:
        if (p == 1 && k == 1 && PageFirst > 1) {
          ScrollLines(-1, 0, &block);
          field = AmountFieldOf(layout, CurLine);
          continue;
        }
        FieldNext(block, field, KeyCode);
        continue;
      case kTKEnter:
      case kTKDown:
        // Past the amount of the last position the next page follows.
        if (p == kDistLines && k == layout.RefCount + 1) {
          ScrollLines(1, 0, &block);
          field = EntryFieldOf(layout, CurLine);
          continue;
        }
        FieldNext(block, field, KeyCode);
        continue;
      default:
        FieldNext(block, field, KeyCode);
        continue;
    }
  }
}
