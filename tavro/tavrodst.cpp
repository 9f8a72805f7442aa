// TAVRODST: the engine of the distribution screens.
#include "tavro/tavrodst.h"

#include "frame/frame.h"
#include "frame/icmath.h"
#include "host/forms.h"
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

int16_t RefCount(const DistLayout& layout) { return static_cast<int16_t>(layout.Refs.size()); }

int16_t PerLine(const DistLayout& layout) { return static_cast<int16_t>(2 + RefCount(layout)); }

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
  return static_cast<int16_t>(DistLineField(layout, p) + RefCount(layout) + 1);
}

void* At(void* record, size_t offset) { return static_cast<uint8_t*>(record) + offset; }

// Declares the form of layout.
void DeclareDistribution(const DistLayout& layout, ScreenForm& form) {
  DeclareTicketTop(form, {});
  AddLabels(form, layout.Labels);
  DeclareTypeCustomer(form, {.Row = 7,
                             .NumberColumn = layout.CustomerNoColumn,
                             .NameColumn = layout.CustomerNameColumn});
  AddFields(form, {{.No = kDistDescription, .Column = layout.DescriptionColumn, .Row = 8,
                    .Width = 40, .Format = kFmtText, .Current = &CurTicket.Description,
                    .Previous = &PrevTicket.Description},
                   {.No = kDistTotalAmount, .Column = layout.TotalAmountColumn, .Row = 9,
                    .Width = 12, .Format = kFmtAmount, .Places = 2,
                    .Current = &CurTicket.TicketAmount, .Previous = &PrevTicket.TicketAmount}});
  for (int16_t p = 1; p <= kDistLines; ++p) {
    uint8_t row = static_cast<uint8_t>(11 + p);
    AddFields(form, {{.No = DistLineField(layout, p), .Column = layout.LineNoColumn, .Row = row,
                      .Width = 3, .Format = kFmtShownNumber, .Flags = kFieldDisplayOnly,
                      .Current = &LineNo[p]}});
    for (const DistRefColumn& ref : layout.Refs)
      AddFields(form, {{.Column = ref.Column, .Row = row, .Width = ref.Width, .Format = ref.Format,
                        .Current = At(&LinePage[p], ref.Offset),
                        .Previous = At(&PrevLinePage[p], ref.Offset)}});
    AddFields(form, {{.No = AmountFieldOf(layout, p), .Column = layout.AmountColumn, .Row = row,
                      .Width = 12, .Format = kFmtAmount, .Places = 2,
                      .Current = &LineAmountOf(LinePage[p]),
                      .Previous = &LineAmountOf(PrevLinePage[p])}});
  }
  AddFields(form, {{.No = DistributedField(layout), .Column = layout.DistributedColumn,
                    .Row = 23, .Width = 12, .Format = kFmtAmount, .Places = 2,
                    .Flags = kFieldDisplayOnly, .Current = &TotalDistributed}});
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
    field = kTypeCustomerName;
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
    line.Detail.Dirty = 1;
    line.Detail.InUse = 1;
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
  // What the customer was before the name is edited: CustomerLeft may restore it.
  PStr<40> prevName = PrevTicket.CustomerName;
  int32_t prevNo = PrevTicket.CustomerNo;
  switch (EnterSharedField(block, field, Layout->Type, where)) {
    case SharedField::kLeave:
      return true;
    case SharedField::kReopened:
      OpenLines();
      FieldPut(block, 0);
      return false;
    case SharedField::kDone:
      if (field == kTypeCustomerName && FieldOK && KeyCode != kTKUp &&
          Layout->CustomerLeft != nullptr &&
          !Layout->CustomerLeft(block, prevName, prevNo))
        FieldOK = 0;
      return false;
    case SharedField::kOther:
      break;
  }
  switch (field) {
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
  if (k == RefCount(*Layout) + 1) return EnterLineAmount(p, field);
  if (k >= 1) Layout->EnterReference(block, field, p, k);
  return false;
}

}  // namespace

Decimal10& LineAmountOf(CTLine& line) { return line.Detail.Expense.LineAmount; }

int16_t DistLineField(const DistLayout& layout, int16_t p) {
  return static_cast<int16_t>(kDistFirstLine + (p - 1) * PerLine(layout));
}

void RunDistributionScreen(const DistLayout& layout, ScreenForm& form) {
  ScreenBlock& block =
      FormBlock(form, [&layout](ScreenForm& declared) { DeclareDistribution(layout, declared); });
  Layout = &layout;
  Screen = &block;
  OpenLines();
  TavroScreenBegin(block);

  int16_t field = kTypeCustomerNo;
  if (PaymentVisited) field = EntryFieldOf(layout, FirstFreeLine());
  for (;;) {
    LineScreenKeyLine();
    int k = 0;
    if (int16_t p = PositionOf(layout, field, k)) CurLine = p;
    TicketKeyAnswer answer = EditTicketField(block, field);
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    switch (KeyCode) {
      case kTKDelLine:
        if (PositionOf(layout, field, k) == 0) continue;
        DeleteLine(&block, RemoveFromTotal);
        FieldPut(block, DistributedField(layout));
        if (!LinePage[CurLine].Detail.InUse) field = EntryFieldOf(layout, CurLine);
        continue;
      case kTKReview:
        if (ReviewLine(&block) > 0) field = EntryFieldOf(layout, CurLine);
        continue;
      default:
        break;
    }
    bool done = ValidateField(field);
    if (done) return;
    if (!FieldOK) {
      FieldPut(block, field);
      continue;
    }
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
        if (p == kDistLines && k == RefCount(layout) + 1) {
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
