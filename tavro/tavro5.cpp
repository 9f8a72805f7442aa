// TAVRO5: the invoice item lines screen.
#include "tavro/tavro5.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <string_view>

#include "frame/frame.h"
#include "frame/icmath.h"
#include "host/forms.h"
#include "host/storage.h"
#include "ics/icassm.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/icgetiid.h"
#include "ics/icselit2.h"
#include "ics/ictrans.h"
#include "ics/ictct.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavro4.h"
#include "tavro/tavroa.h"
#include "tavro/tavrol.h"

using namespace host;

Decimal10 TotalExtensions{};

// ---- Line rules ----------------------------------------------------------------------------

namespace {

Decimal10 Cents() {
  Decimal10 cent{};
  DecFromStr(".01", cent);
  return cent;
}

Decimal10 Rounded(Decimal10 value, int16_t mode) {
  DecRound(2, value, mode);
  return value;
}

int32_t WholeNumber(Decimal10 value) {
  DecRound(0, value, 0);
  int64_t units = 0;
  if (!DecimalToScaled(value, 0, units)) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(units, INT32_MIN, INT32_MAX));
}

}  // namespace

Decimal10 ExpectedExtensions(const CTHeader& ticket) {
  if (IsZeroDec(ticket.TaxAmount)) return ticket.TicketAmount;
  return SubDec(ticket.TicketAmount, ticket.TaxAmount);
}

bool ExtensionSignAgrees(int32_t qtySold, const Decimal10& extension) {
  return IsNegDec(extension) == (qtySold < 0);
}

Decimal10 LineExtension(const CTLine& line) {
  return Rounded(MulDec(LongToDec(line.Detail.Item.QtySold), line.Detail.Item.UnitPrice), 0);
}

bool IsApproximate(const CTLine& line) {
  const CTItemBody& item = line.Detail.Item;
  return !(item.Extension == MulDec(LongToDec(item.QtySold), item.UnitPrice));
}

bool DeriveUnitPrice(CTLine& line) {
  int32_t qty = line.Detail.Item.QtySold;
  if (qty == 0) return false;
  Decimal10 price = Rounded(DivDec(line.Detail.Item.Extension, LongToDec(qty)), 1);
  Decimal10 product = Rounded(MulDec(LongToDec(qty), price), 1);
  bool raised = !(product == line.Detail.Item.Extension);
  if (raised) price = AddDec(price, Cents());
  line.Detail.Item.UnitPrice = price;
  return raised;
}

std::vector<CTLine> SpreadAssembly(const std::vector<AssemblyPart>& parts, int32_t sold,
                                   const Decimal10& price) {
  std::vector<CTLine> lines(parts.size());
  if (parts.empty()) return lines;
  Decimal10 total = Rounded(MulDec(LongToDec(sold), price), 0);
  std::vector<Decimal10> weights(parts.size());
  Decimal10 sum = DecZero;
  for (size_t i = 0; i < parts.size(); ++i) {
    CTLine& line = lines[i];
    ClearRecord(line);
    const ICMasterRecord& item = parts[i].Item;
    line.Detail.Item.ItemID = item.ItemID;
    line.Detail.Item.ItemTaxable = item.ItemTaxable ? 1 : 0;
    line.Detail.Item.QtySold = WholeNumber(MulDec(parts[i].ComponentQty, LongToDec(sold)));
    line.ItemDescription = item.ItemDescription;
    line.UnitOfMeasure = item.StockUnit;
    line.Serialized = item.SerialControl > 0 ? 1 : 0;
    line.Detail.InUse = 1;
    line.Detail.Dirty = 1;
    weights[i] = MulDec(item.SellingPrice, LongToDec(line.Detail.Item.QtySold));
    sum = AddDec(sum, weights[i]);
  }
  if (IsZeroDec(sum)) {
    for (size_t i = 0; i < parts.size(); ++i) {
      weights[i] = LongToDec(lines[i].Detail.Item.QtySold);
      sum = AddDec(sum, weights[i]);
    }
  }
  Decimal10 spread = DecZero;
  for (size_t i = 0; i < parts.size(); ++i) {
    CTLine& line = lines[i];
    if (i + 1 == parts.size()) {
      line.Detail.Item.Extension = SubDec(total, spread);
    } else if (IsZeroDec(sum)) {
      line.Detail.Item.Extension = DecZero;
    } else {
      line.Detail.Item.Extension = Rounded(DivDec(MulDec(total, weights[i]), sum), 0);
    }
    spread = AddDec(spread, line.Detail.Item.Extension);
    DeriveUnitPrice(line);
  }
  return lines;
}

// ---- The screen ----------------------------------------------------------------------------

namespace {

constexpr const char* kWhere = "TAVRO5";
constexpr int16_t kGroups = 3;
constexpr uint8_t kGroupRow[kGroups + 1] = {0, 7, 12, 17};

// The fields of a line group, as offsets from its first field.
enum : int16_t {
  kLLineNo = 0,
  kLItemID,
  kLDescription,
  kLTaxable,
  kLUnit,
  kLQtySold,
  kLSerialNo,
  kLUnitPrice,
  kLApprox,
  kLExtension,
  kPerLine
};

constexpr int16_t kFirstLineField = kTopFieldCount;
constexpr int16_t kTotalField = kFirstLineField + kGroups * kPerLine;
constexpr int16_t kExpectedField = kTotalField + 1;

// What the item ID fields edit (an ID is typed in up to 21 characters; the line keeps 20),
// and the "(app.)" mark of each position.
PStr<21> ItemIDText[kPageMax + 1]{};
PStr<21> PrevItemIDText[kPageMax + 1]{};
PStr<6> ApproxMark[kPageMax + 1]{};
Decimal10 ExpectedTotal{};

ScreenForm Form{.FormNo = 75, .FirstCode = 7500};

// Set by a rule that has put the cursor where it must go next.
bool CursorPlaced = false;

int16_t LineField(int16_t p, int16_t offset) {
  return static_cast<int16_t>(kFirstLineField + (p - 1) * kPerLine + offset);
}

// The position (1..3) of a line field, with its offset; 0 for the other fields.
int16_t PositionOf(int16_t field, int16_t& offset) {
  if (field < kFirstLineField || field >= kTotalField) return 0;
  offset = static_cast<int16_t>((field - kFirstLineField) % kPerLine);
  return static_cast<int16_t>((field - kFirstLineField) / kPerLine + 1);
}

// The row of a line group's first row + offset.
uint8_t GroupRow(int16_t p, int offset) { return static_cast<uint8_t>(kGroupRow[p] + offset); }

void DeclareLines(ScreenForm& form) {
  // Rows 4 and 5 are shown only here: no list marks.
  DeclareTicketTop(form, {.NameColumn = 18, .NameWidth = 30, .Entered = false});
  for (int16_t p = 1; p <= kGroups; ++p) {
    if (p < kGroups) {
      AddLabels(form, {{.Column = 6, .Row = GroupRow(p, 0), .Text = "* Item ID"}});
    } else {
      AddLabels(form, {{.Column = 6, .Row = GroupRow(p, 0), .Text = "*"},
                       {.Column = 8, .Row = GroupRow(p, 0), .Text = "Item ID"}});
    }
    AddLabels(form, {{.Column = 8, .Row = GroupRow(p, 1), .Text = "Taxable?"},
                     {.Column = 41, .Row = GroupRow(p, 1), .Text = "Unit of Measure"},
                     {.Column = 63, .Row = GroupRow(p, 1), .Text = "Qty Sold"},
                     {.Column = 41, .Row = GroupRow(p, 2), .Text = "Serial Number"},
                     {.Column = 41, .Row = GroupRow(p, 3), .Text = "Unit Price"},
                     {.Column = 41, .Row = GroupRow(p, 4), .Text = "Extension"}});
  }
  AddLabels(form, {{.Column = 50, .Row = 23, .Text = "Total"},
                   {.Column = 56, .Row = 23, .Text = "Extensions"},
                   {.Column = 44, .Row = 24, .Text = "Expected Invoice Total"}});

  constexpr uint16_t kShown = kFieldDisplayOnly;
  for (int16_t p = 1; p <= kGroups; ++p) {
    CTLine& line = LinePage[p];
    CTLine& prev = PrevLinePage[p];
    AddFields(form, {
        {.No = LineField(p, kLLineNo), .Column = 1, .Row = GroupRow(p, 0), .Width = 3,
         .Format = kFmtShownNumber, .Flags = kShown, .Current = &LineNo[p]},
        {.No = LineField(p, kLItemID), .Column = 18, .Row = GroupRow(p, 0), .Width = 21,
         .Format = kFmtText, .Current = &ItemIDText[p], .Previous = &PrevItemIDText[p]},
        {.No = LineField(p, kLDescription), .Column = 41, .Row = GroupRow(p, 0), .Width = 40,
         .Format = kFmtText, .Current = &line.ItemDescription, .Previous = &prev.ItemDescription},
        {.No = LineField(p, kLTaxable), .Column = 18, .Row = GroupRow(p, 1),
         .Width = 1, .Format = kFmtYesNo, .Current = &line.Detail.Item.ItemTaxable,
         .Previous = &prev.Detail.Item.ItemTaxable},
        {.No = LineField(p, kLUnit), .Column = 57, .Row = GroupRow(p, 1), .Width = 4,
         .Format = kFmtText, .Flags = kShown, .Current = &line.UnitOfMeasure},
        {.No = LineField(p, kLQtySold), .Column = 72, .Row = GroupRow(p, 1),
         .Width = 4, .Format = kFmtQuantity, .Current = &line.Detail.Item.QtySold,
         .Previous = &prev.Detail.Item.QtySold},
        {.No = LineField(p, kLSerialNo), .Column = 57, .Row = GroupRow(p, 2),
         .Width = 20, .Format = kFmtText, .Current = &line.Detail.Item.SerialNo,
         .Previous = &prev.Detail.Item.SerialNo},
        {.No = LineField(p, kLUnitPrice), .Column = 55, .Row = GroupRow(p, 3),
         .Width = 10, .Format = kFmtPrice, .Places = 2, .Current = &line.Detail.Item.UnitPrice,
         .Previous = &prev.Detail.Item.UnitPrice},
        {.No = LineField(p, kLApprox), .Column = 66, .Row = GroupRow(p, 3),
         .Width = 6, .Format = kFmtText, .Flags = kShown, .Current = &ApproxMark[p]},
        {.No = LineField(p, kLExtension), .Column = 54, .Row = GroupRow(p, 4),
         .Width = 12, .Format = kFmtAmount, .Places = 2, .Current = &line.Detail.Item.Extension,
         .Previous = &prev.Detail.Item.Extension},
    });
  }
  AddFields(form, {{.No = kTotalField, .Column = 67, .Row = 23, .Width = 12, .Format = kFmtAmount,
                    .Places = 2, .Flags = kShown, .Current = &TotalExtensions},
                   {.No = kExpectedField, .Column = 67, .Row = 24, .Width = 12,
                    .Format = kFmtAmount, .Places = 2, .Flags = kShown,
                    .Current = &ExpectedTotal}});
}

void ShowMessage(int16_t number) { TicketMessage(number, kWhere); }

void Refuse(int16_t number) {
  if (number != 0) ShowMessage(number);
  FieldOK = 0;
}

void ShowMark(int16_t p) {
  ApproxMark[p].assign(LinePage[p].Detail.InUse && IsApproximate(LinePage[p]) ? "(app.)" : "");
  FieldPut(Form.Block, LineField(p, kLApprox));
}

// The edit texts and marks of the page just loaded.
void MarkPage() {
  for (int16_t p = 1; p <= kGroups; ++p) {
    ItemIDText[p] = LinePage[p].Detail.Item.ItemID;
    PrevItemIDText[p] = ItemIDText[p];
    ApproxMark[p].assign(LinePage[p].Detail.InUse && IsApproximate(LinePage[p]) ? "(app.)" : "");
  }
}

// MarkPage, and the page shown again.
void ShowPage() {
  MarkPage();
  FieldPut(Form.Block, 0);
}

void RemoveFromTotal(const CTLine& removed) {
  TotalExtensions = SubDec(TotalExtensions, removed.Detail.Item.Extension);
}

// The field of the first free position, or the last field of the screen when the page is full.
int16_t FirstFreeField() {
  int16_t p = FirstFreeLine();
  if (p > PageSize) return LineField(PageSize, kLExtension);
  return LineField(p, kLItemID);
}

// Moves the page (ScrollLines) and shows it. Returns the field the cursor goes to.
int16_t Scroll(int direction, int16_t n) {
  ScrollLines(direction, n, nullptr);
  ShowPage();
  if (direction > 0) return FirstFreeField();
  if (CurLine < 1 || CurLine > PageSize) CurLine = 1;
  return LineField(CurLine, kLItemID);
}

// Saves the invoice whose lines were ended: the payment screen follows.
void SaveInvoice() {
  SaveTicket();
  ItemLinesEnded = 1;
}

// The end of the lines: the extensions must add up to the expected total (156); then the
// ticket is saved and the payment screen follows. True when saved.
bool FinishLines() {
  if (!(TotalExtensions == ExpectedExtensions(CurTicket))) {
    Refuse(156);
    return false;
  }
  SaveInvoice();
  return true;
}

// Moves the Total Extensions figure and the line's extension to extension.
void SetExtension(int16_t p, const Decimal10& extension) {
  CTLine& line = LinePage[p];
  TotalExtensions = AddDec(TotalExtensions, SubDec(extension, line.Detail.Item.Extension));
  line.Detail.Item.Extension = extension;
  PrevLinePage[p].Detail.Item.Extension = extension;
  line.Detail.InUse = 1;
  line.Detail.Dirty = 1;
  FieldPut(Form.Block, LineField(p, kLExtension));
  FieldPut(Form.Block, kTotalField);
  ShowMark(p);
}

// The number the ticket's last line will have once the page is written.
int16_t LastLineAfterWrite(int16_t p) {
  int16_t last = TempHeader.Ticket.DetailCount;
  for (int16_t q = 1; q <= PageSize; ++q)
    if (LinePage[q].Detail.InUse || q == p) last = std::max<int16_t>(last, LineNo[q]);
  return last;
}

// The components of the assembly `assembly` with their item records. False (message 50
// shown) when a component is not on file.
bool ReadAssemblyParts(const ICMasterRecord& assembly, std::vector<AssemblyPart>& parts) {
  ICAssmRecord record{};
  record.AssemblyID = assembly.ItemID;
  Status status = kStatusOk;
  ReadICAssm(record, kReadGreaterOrEqual, 1, status);
  while (status == kStatusOk && StrEqual(record.AssemblyID, assembly.ItemID)) {
    AssemblyPart part{};
    part.Item.ItemID = record.ComponentID;
    part.ComponentQty = record.ComponentQty;
    Status read = kStatusOk;
    ReadICMaster(part.Item, kReadEqual, 1, read);
    if (read == kStatusNotFound) {
      ShowMessage(50);
      return false;
    }
    CheckICStatus(read, " rdicmaster");
    parts.push_back(part);
    ReadICAssm(record, kReadNext, 1, status);
  }
  if (status != kStatusOk && status != kStatusNotFound) CheckICStatus(status, "rdicassm");
  return true;
}

// Replaces the line at position p by the components of the assembly: the first takes the
// line's place, the others follow after the ticket's last line. The assembly is sold in
// the line's quantity (1 when it has none) at the line's unit price (the assembly's selling
// price when it has none). Refused with 275 when the lines would pass kMaxInvoiceLines.
bool ExplodeAssembly(int16_t p, const ICMasterRecord& assembly) {
  std::vector<AssemblyPart> parts;
  if (!ReadAssemblyParts(assembly, parts)) return false;
  int16_t last = LastLineAfterWrite(p);
  if (last + static_cast<int>(parts.size()) - 1 > kMaxInvoiceLines) {
    ShowMessage(275);
    return false;
  }
  CTLine& line = LinePage[p];
  const CTItemBody& typed = line.Detail.Item;
  int32_t sold = typed.QtySold != 0 ? static_cast<int32_t>(typed.QtySold) : 1;
  Decimal10 price = IsZeroDec(typed.UnitPrice) ? assembly.SellingPrice : typed.UnitPrice;
  std::vector<CTLine> lines = SpreadAssembly(parts, sold, price);
  Decimal10 added = DecZero;
  for (const CTLine& component : lines) added = AddDec(added, component.Detail.Item.Extension);
  TotalExtensions = AddDec(TotalExtensions, SubDec(added, line.Detail.Item.Extension));

  // The first component keeps the links of the line it replaces.
  CTLine first = lines[0];
  first.Detail.NextDetail = line.Detail.NextDetail;
  first.Detail.PrevDetail = line.Detail.PrevDetail;
  line = first;
  CheckICStatus(ICTransBegin(), "begin");
  WriteDirtyLines();
  for (size_t i = 1; i < lines.size(); ++i) AddTCTDtl(lines[i]);
  CheckICStatus(ICTransCommit(), "commit");
  TicketChanged = 1;
  // On to the line after the components.
  CursorPlaced = true;
  return true;
}

// Fills the line at position p from the item just found (or explodes an assembly).
bool TakeItem(int16_t p, int16_t& field, ICMasterRecord item) {
  Status status = kStatusOk;
  ReadICMaster(item, kReadEqual, 1, status);
  if (status == kStatusNotFound) {
    Refuse(50);
    return false;
  }
  CheckICStatus(status, "rdicmaster");
  int16_t components = 0;
  CountICAssm(item.ItemID, components);
  if (components > 0) {
    if (!ExplodeAssembly(p, item)) {
      FieldOK = 0;
      return false;
    }
    field = Scroll(0, static_cast<int16_t>(TempHeader.Ticket.DetailCount + 1));
    return true;
  }
  if (LastLineAfterWrite(p) > kMaxInvoiceLines) {
    Refuse(275);
    return false;
  }
  CTLine& line = LinePage[p];
  line.Detail.Item.ItemID = item.ItemID;
  line.Detail.Item.ItemTaxable = item.ItemTaxable ? 1 : 0;
  line.ItemDescription = item.ItemDescription;
  line.UnitOfMeasure = item.StockUnit;
  line.Serialized = item.SerialControl > 0 ? 1 : 0;
  line.Detail.InUse = 1;
  line.Detail.Dirty = 1;
  CTLine& prev = PrevLinePage[p];
  prev.Detail.Item.ItemID = line.Detail.Item.ItemID;
  prev.Detail.Item.ItemTaxable = line.Detail.Item.ItemTaxable;
  prev.ItemDescription = line.ItemDescription;
  ItemIDText[p] = line.Detail.Item.ItemID;
  PrevItemIDText[p] = ItemIDText[p];
  for (int16_t k = kLItemID; k <= kLExtension; ++k) FieldPut(Form.Block, LineField(p, k));
  ShowMark(p);
  return true;
}

// The item ID of position p. Returns true when the lines were ended (and saved).
bool EnterItemID(int16_t p, int16_t& field) {
  CTLine& line = LinePage[p];
  PStr<21>& typed = ItemIDText[p];
  bool listAsked = KeyCode == kTKList;
  if (!listAsked && StrEqual(typed, PrevItemIDText[p])) {
    if (typed.empty() && !line.Detail.InUse && KeyCode == kTKEnter) return FinishLines();
    return false;
  }
  if (typed.empty() && !listAsked) {
    if (!line.Detail.InUse) return KeyCode == kTKEnter && FinishLines();
    typed = PrevItemIDText[p];
    Refuse(18);
    return false;
  }
  ICMasterRecord item{};
  item.ItemID = typed;
  if (listAsked) ListPattern(item.ItemID);
  Status status = kStatusOk;
  uint8_t pick = 0;
  GetItemID(item, status, pick);
  int16_t message = 0;
  bool found = false;
  if (status == 1) {
    message = 12;
  } else if (status == kStatusNotFound) {
    message = 50;
  } else if (status != kStatusOk) {
    CheckICStatus(status, "getitemid");
  } else if (pick == 0 || pick == kNoListShown) {
    found = true;
  } else if (pick != 3) {
    message = 50;
  }
  if (!found) {
    typed = PrevItemIDText[p];
    Refuse(message);
    return false;
  }
  if (!TakeItem(p, field, item)) typed = PrevItemIDText[p];
  return false;
}

// The description of position p: a changed description opens the item list by
// description there.
void EnterDescription(int16_t p, int16_t& field) {
  CTLine& line = LinePage[p];
  PStr<40>& previous = PrevLinePage[p].ItemDescription;
  bool listAsked = KeyCode == kTKList;
  if (!listAsked && StrEqual(line.ItemDescription, previous)) return;
  if (line.ItemDescription.empty() && !listAsked) {
    line.ItemDescription = previous;
    return;
  }
  ICMasterRecord item{};
  item.ItemDescription = line.ItemDescription;
  ListPattern(item.ItemDescription);
  uint8_t result = 0;
  SelectItemByDesc(result, item);
  if (result != 0) {
    line.ItemDescription = previous;
    Refuse(result == 3 ? 0 : 50);
    return;
  }
  if (!TakeItem(p, field, item)) line.ItemDescription = previous;
}

bool Backwards() {
  return KeyCode == kTKUp || KeyCode == kTKPrevPage || KeyCode == kTKFirstPage;
}

// Quantity sold of position p.
void EnterQtySold(int16_t p) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  int32_t qty = line.Detail.Item.QtySold;
  bool changed = qty != static_cast<int32_t>(prev.Detail.Item.QtySold);
  if (!changed && (Backwards() || !line.Detail.InUse)) return;
  if (line.Serialized && qty != 1 && qty != -1) {
    line.Detail.Item.QtySold = prev.Detail.Item.QtySold;
    Refuse(112);
    return;
  }
  if (!changed) return;
  prev.Detail.Item.QtySold = line.Detail.Item.QtySold;
  SetExtension(p, LineExtension(line));
}

// Unit price of position p.
void EnterUnitPrice(int16_t p) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  if (line.Detail.Item.UnitPrice == prev.Detail.Item.UnitPrice) return;
  prev.Detail.Item.UnitPrice = line.Detail.Item.UnitPrice;
  SetExtension(p, LineExtension(line));
}

// Extension of position p, typed over: the unit price is derived from it.
void EnterExtension(int16_t p) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  if (line.Detail.Item.Extension == prev.Detail.Item.Extension) return;
  if (!ExtensionSignAgrees(line.Detail.Item.QtySold, line.Detail.Item.Extension)) {
    line.Detail.Item.Extension = prev.Detail.Item.Extension;
    Refuse(170);
    return;
  }
  TicketChanged = 1;
  Decimal10 extension = line.Detail.Item.Extension;
  DeriveUnitPrice(line);
  prev.Detail.Item.UnitPrice = line.Detail.Item.UnitPrice;
  // SetExtension moves the total by the change
  line.Detail.Item.Extension = prev.Detail.Item.Extension;
  FieldPut(Form.Block, LineField(p, kLUnitPrice));
  SetExtension(p, extension);
}

// A field taken as typed: a change marks the line.
template <typename T>
void TakeAsTyped(int16_t p, T& current, T& previous) {
  if (std::memcmp(&current, &previous, sizeof(T)) == 0) return;
  previous = current;
  LinePage[p].Detail.Dirty = 1;
}

// Validates the field the cursor is on; FieldOK tells the result. True when the screen is
// done: the lines were ended and saved.
bool ValidateField(int16_t& field) {
  int16_t k = 0;
  int16_t p = PositionOf(field, k);
  if (p == 0) return false;
  CurLine = p;
  CTLine& line = LinePage[p];
  switch (k) {
    case kLItemID:
      return EnterItemID(p, field);
    case kLDescription:
      EnterDescription(p, field);
      return false;
    case kLTaxable:
      TakeAsTyped(p, line.Detail.Item.ItemTaxable, PrevLinePage[p].Detail.Item.ItemTaxable);
      return false;
    case kLQtySold:
      EnterQtySold(p);
      return false;
    case kLSerialNo:
      TakeAsTyped(p, line.Detail.Item.SerialNo, PrevLinePage[p].Detail.Item.SerialNo);
      return false;
    case kLUnitPrice:
      EnterUnitPrice(p);
      return false;
    case kLExtension:
      EnterExtension(p);
      return false;
    default:
      return false;
  }
}

// The opening of the screen: the first page, the two totals, the marks and the cursor on
// the first free line.
int16_t OpenLines() {
  ItemLinesEnded = 0;
  PageFirst = 1;
  PageSize = kGroups;
  CurLine = 1;
  TotalExtensions = SumOfTicketLines([](CTLine& line) { return line.Detail.Item.Extension; });
  ExpectedTotal = SubDec(CurTicket.TicketAmount, CurTicket.TaxAmount);
  LoadLinePage(nullptr);
  MarkPage();
  return FirstFreeField();
}

}  // namespace

void ItemLinesScreen() {
  ScreenBlock& block = FormBlock(Form, DeclareLines);
  bool finishing = KeyCode == kTKFinish;
  int16_t field = OpenLines();
  if (finishing && TotalExtensions == ExpectedExtensions(CurTicket)) {
    SaveInvoice();
    return;
  }
  TavroScreenBegin(block);
  for (;;) {
    LineScreenKeyLine();
    int16_t k = 0;
    if (int16_t p = PositionOf(field, k)) CurLine = p;
    TicketKeyAnswer answer = EditTicketField(block, field);
    CursorPlaced = false;
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    switch (KeyCode) {
      case kTKDelLine:
        if (PositionOf(field, k) == 0) continue;
        DeleteLine(nullptr, RemoveFromTotal);
        ShowPage();
        if (!LinePage[CurLine].Detail.InUse) field = LineField(CurLine, kLItemID);
        continue;
      case kTKReview:
        if (ReviewLine(nullptr) > 0) {
          ShowPage();
          field = LineField(CurLine, kLItemID);
        }
        continue;
      default:
        break;
    }
    if (ValidateField(field)) return;
    if (!FieldOK) {
      FieldPut(block, field);
      continue;
    }
    if (CursorPlaced) continue;
    int16_t p = PositionOf(field, k);
    switch (KeyCode) {
      case kTKFinish:
        if (FinishLines()) return;
        continue;
      case kTKFirstPage:
        field = Scroll(0, 1);
        continue;
      case kTKNextPage:
        // Only a full page has lines after it.
        if (FirstFreeLine() <= PageSize) continue;
        field = Scroll(1, 0);
        continue;
      case kTKPrevPage:
        if (PageFirst <= 1) continue;
        field = Scroll(-1, 0);
        continue;
      case kTKUp:
        if (p == 1 && k == kLItemID) {
          if (PageFirst > 1) {
            Scroll(-1, 0);
            field = LineField(PageSize, kLExtension);
          } else if (!PaymentVisited) {
            // Back to the invoice header, the page kept in the temporary ticket.
            WriteDirtyLines();
            return;
          }
          continue;
        }
        FieldNext(block, field, KeyCode);
        continue;
      case kTKEnter:
      case kTKDown:
        if (p == PageSize && k == kLExtension) {
          field = Scroll(1, 0);
          continue;
        }
        // A line without an item goes no further than its description.
        if (p != 0 && !LinePage[p].Detail.InUse && k >= kLDescription) {
          field = LineField(p, kLItemID);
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
