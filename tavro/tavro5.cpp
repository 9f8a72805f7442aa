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
#include "tavro/tavro4.h"
#include "tavro/tavroa.h"
#include "tavro/tavrodst.h"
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
  return Rounded(MulDec(LongToDec(line.Item.QtySold), line.Item.UnitPrice), 0);
}

bool IsApproximate(const CTLine& line) {
  return !(line.Item.Extension == MulDec(LongToDec(line.Item.QtySold), line.Item.UnitPrice));
}

bool DeriveUnitPrice(CTLine& line) {
  int32_t qty = line.Item.QtySold;
  if (qty == 0) return false;
  Decimal10 price = Rounded(DivDec(line.Item.Extension, LongToDec(qty)), 1);
  Decimal10 product = Rounded(MulDec(LongToDec(qty), price), 1);
  bool raised = !(product == line.Item.Extension);
  if (raised) price = AddDec(price, Cents());
  line.Item.UnitPrice = price;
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
    line.Item.ItemID = item.ItemID;
    line.Item.ItemTaxable = item.ItemTaxable ? 1 : 0;
    line.Item.QtySold = WholeNumber(MulDec(parts[i].ComponentQty, LongToDec(sold)));
    line.ItemDescription = item.ItemDescription;
    line.UnitOfMeasure = item.StockUnit;
    line.Serialized = item.SerialControl > 0 ? 1 : 0;
    line.InUse = 1;
    line.Dirty = 1;
    weights[i] = MulDec(item.SellingPrice, LongToDec(line.Item.QtySold));
    sum = AddDec(sum, weights[i]);
  }
  if (IsZeroDec(sum)) {
    for (size_t i = 0; i < parts.size(); ++i) {
      weights[i] = LongToDec(lines[i].Item.QtySold);
      sum = AddDec(sum, weights[i]);
    }
  }
  Decimal10 spread = DecZero;
  for (size_t i = 0; i < parts.size(); ++i) {
    CTLine& line = lines[i];
    if (i + 1 == parts.size()) {
      line.Item.Extension = SubDec(total, spread);
    } else if (IsZeroDec(sum)) {
      line.Item.Extension = DecZero;
    } else {
      line.Item.Extension = Rounded(DivDec(MulDec(total, weights[i]), sum), 0);
    }
    spread = AddDec(spread, line.Item.Extension);
    DeriveUnitPrice(line);
  }
  return lines;
}

// ---- The screen ----------------------------------------------------------------------------

namespace {

constexpr const char* kWhere = "TAVRO5";
constexpr uint8_t kFormNo = 75;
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
constexpr int16_t kFieldCount = kExpectedField + 1;
constexpr int kTopLabels = 4;
constexpr int kLabelCount = kTopLabels + kGroups * 7 + 1 + 3;

// What the item ID fields edit (an ID is typed in up to 21 characters; the line keeps 20),
// and the "(app.)" mark of each position.
PStr<21> ItemIDText[kPageMax + 1]{};
PStr<21> PrevItemIDText[kPageMax + 1]{};
PStr<6> ApproxMark[kPageMax + 1]{};
Decimal10 ExpectedTotal{};

LabelEntry Labels[kLabelCount];
FieldEntry Fields[kFieldCount];
ValueEntry Values[kFieldCount];
ScreenBlock Block{};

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

LabelEntry Label(uint8_t column, uint8_t row, const char* text) {
  return LabelEntry{column, row, 1, 1, static_cast<uint8_t>(std::char_traits<char>::length(text)),
                    kFormNo, text};
}

ScreenBlock& LinesBlock() {
  if (Block.LabelTable != nullptr) return Block;
  LabelEntry top[kTopLabelCount];
  TicketTopRows(top, Fields, Values, kFormNo, 18);
  Fields[kTopLocationName].Width = 30;
  // Rows 4 and 5 are shown only here: no list marks.
  Fields[kTopTicketNo].Flags = kFieldDisplayOnly;
  Fields[kTopTicketType].Flags = kFieldDisplayOnly;
  int l = 0;
  for (int i : {0, 1, 3, 5}) Labels[l++] = top[i];
  for (int16_t p = 1; p <= kGroups; ++p) {
    uint8_t r = kGroupRow[p];
    if (p < kGroups) {
      Labels[l++] = Label(6, r, "* Item ID");
    } else {
      Labels[l++] = Label(6, r, "*");
      Labels[l++] = Label(8, r, "Item ID");
    }
    Labels[l++] = Label(8, r + 1, "Taxable?");
    Labels[l++] = Label(41, r + 1, "Unit of Measure");
    Labels[l++] = Label(63, r + 1, "Qty Sold");
    Labels[l++] = Label(41, r + 2, "Serial Number");
    Labels[l++] = Label(41, r + 3, "Unit Price");
    Labels[l++] = Label(41, r + 4, "Extension");
  }
  Labels[l++] = Label(50, 23, "Total");
  Labels[l++] = Label(56, 23, "Extensions");
  Labels[l++] = Label(44, 24, "Expected Invoice Total");

  auto put = [](int16_t f, uint8_t column, uint8_t row, uint8_t width, uint16_t flags,
                uint8_t format, void* current, void* previous) {
    Fields[f] = FieldEntry{column, row, 1, width, static_cast<uint16_t>(kFormNo * 100 + f),
                           flags, format, 0, {}};
    Values[f] = {current, previous};
  };
  constexpr uint16_t kShown = kFieldDisplayOnly;
  for (int16_t p = 1; p <= kGroups; ++p) {
    uint8_t r = kGroupRow[p];
    CTLine& line = LinePage[p];
    CTLine& prev = PrevLinePage[p];
    put(LineField(p, kLLineNo), 1, r, 3, kShown, kFmtShownNumber, &LineNo[p], &LineNo[p]);
    put(LineField(p, kLItemID), 18, r, 21, 0, kFmtText, &ItemIDText[p], &PrevItemIDText[p]);
    put(LineField(p, kLDescription), 41, r, 40, 0, kFmtText, &line.ItemDescription,
        &prev.ItemDescription);
    put(LineField(p, kLTaxable), 18, r + 1, 1, 0, kFmtYesNo, &line.Item.ItemTaxable,
        &prev.Item.ItemTaxable);
    put(LineField(p, kLUnit), 57, r + 1, 4, kShown, kFmtText, &line.UnitOfMeasure,
        &line.UnitOfMeasure);
    put(LineField(p, kLQtySold), 72, r + 1, 4, 0, kFmtQuantity, &line.Item.QtySold,
        &prev.Item.QtySold);
    put(LineField(p, kLSerialNo), 57, r + 2, 20, 0, kFmtText, &line.Item.SerialNo,
        &prev.Item.SerialNo);
    put(LineField(p, kLUnitPrice), 55, r + 3, 10, 0, kFmtPrice, &line.Item.UnitPrice,
        &prev.Item.UnitPrice);
    Fields[LineField(p, kLUnitPrice)].Param.Places = 2;
    put(LineField(p, kLApprox), 66, r + 3, 6, kShown, kFmtText, &ApproxMark[p], &ApproxMark[p]);
    put(LineField(p, kLExtension), 54, r + 4, 12, 0, kFmtAmount, &line.Item.Extension,
        &prev.Item.Extension);
    Fields[LineField(p, kLExtension)].Param.Places = 2;
  }
  put(kTotalField, 67, 23, 12, kShown, kFmtAmount, &TotalExtensions, &TotalExtensions);
  Fields[kTotalField].Param.Places = 2;
  put(kExpectedField, 67, 24, 12, kShown, kFmtAmount, &ExpectedTotal, &ExpectedTotal);
  Fields[kExpectedField].Param.Places = 2;

  Block = ScreenBlockOf(Labels, l, Fields, Values, kFieldCount);
  return Block;
}

void ShowMessage(int16_t number) { TicketMessage(number, kWhere); }

void Refuse(int16_t number) {
  if (number != 0) ShowMessage(number);
  FieldOK = 0;
}

void ShowMark(int16_t p) {
  ApproxMark[p].assign(LinePage[p].InUse && IsApproximate(LinePage[p]) ? "(app.)" : "");
  FieldPut(Block, LineField(p, kLApprox));
}

// The edit texts and marks of the page just loaded.
void MarkPage() {
  for (int16_t p = 1; p <= kGroups; ++p) {
    ItemIDText[p] = LinePage[p].Item.ItemID;
    PrevItemIDText[p] = ItemIDText[p];
    ApproxMark[p].assign(LinePage[p].InUse && IsApproximate(LinePage[p]) ? "(app.)" : "");
  }
}

// MarkPage, and the page shown again.
void ShowPage() {
  MarkPage();
  FieldPut(Block, 0);
}

void RemoveFromTotal(const CTLine& removed) {
  TotalExtensions = SubDec(TotalExtensions, removed.Item.Extension);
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
  TotalExtensions = AddDec(TotalExtensions, SubDec(extension, line.Item.Extension));
  line.Item.Extension = extension;
  PrevLinePage[p].Item.Extension = extension;
  line.InUse = 1;
  line.Dirty = 1;
  FieldPut(Block, LineField(p, kLExtension));
  FieldPut(Block, kTotalField);
  ShowMark(p);
}

// The number the ticket's last line will have once the page is written.
int16_t LastLineAfterWrite(int16_t p) {
  int16_t last = TempHeader.Ticket.DetailCount;
  for (int16_t q = 1; q <= PageSize; ++q)
    if (LinePage[q].InUse || q == p) last = std::max<int16_t>(last, LineNo[q]);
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
  int32_t sold = line.Item.QtySold != 0 ? static_cast<int32_t>(line.Item.QtySold) : 1;
  Decimal10 price = IsZeroDec(line.Item.UnitPrice) ? assembly.SellingPrice : line.Item.UnitPrice;
  std::vector<CTLine> lines = SpreadAssembly(parts, sold, price);
  Decimal10 added = DecZero;
  for (const CTLine& component : lines) added = AddDec(added, component.Item.Extension);
  TotalExtensions = AddDec(TotalExtensions, SubDec(added, line.Item.Extension));

  // The first component keeps the links of the line it replaces.
  CTLine first = lines[0];
  first.NextDetail = line.NextDetail;
  first.PrevDetail = line.PrevDetail;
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
  line.Item.ItemID = item.ItemID;
  line.Item.ItemTaxable = item.ItemTaxable ? 1 : 0;
  line.ItemDescription = item.ItemDescription;
  line.UnitOfMeasure = item.StockUnit;
  line.Serialized = item.SerialControl > 0 ? 1 : 0;
  line.InUse = 1;
  line.Dirty = 1;
  CTLine& prev = PrevLinePage[p];
  prev.Item.ItemID = line.Item.ItemID;
  prev.Item.ItemTaxable = line.Item.ItemTaxable;
  prev.ItemDescription = line.ItemDescription;
  ItemIDText[p] = line.Item.ItemID;
  PrevItemIDText[p] = ItemIDText[p];
  for (int16_t k = kLItemID; k <= kLExtension; ++k) FieldPut(Block, LineField(p, k));
  ShowMark(p);
  return true;
}

// The item ID of position p. Returns true when the lines were ended (and saved).
bool EnterItemID(int16_t p, int16_t& field) {
  CTLine& line = LinePage[p];
  PStr<21>& typed = ItemIDText[p];
  bool listAsked = KeyCode == kTKList;
  if (!listAsked && StrEqual(typed, PrevItemIDText[p])) {
    if (typed.empty() && !line.InUse && KeyCode == kTKEnter) return FinishLines();
    return false;
  }
  if (typed.empty() && !listAsked) {
    if (!line.InUse) return KeyCode == kTKEnter && FinishLines();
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
  int32_t qty = line.Item.QtySold;
  bool changed = qty != static_cast<int32_t>(prev.Item.QtySold);
  if (!changed && (Backwards() || !line.InUse)) return;
  if (line.Serialized && qty != 1 && qty != -1) {
    line.Item.QtySold = prev.Item.QtySold;
    Refuse(112);
    return;
  }
  if (!changed) return;
  prev.Item.QtySold = line.Item.QtySold;
  SetExtension(p, LineExtension(line));
}

// Unit price of position p.
void EnterUnitPrice(int16_t p) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  if (line.Item.UnitPrice == prev.Item.UnitPrice) return;
  prev.Item.UnitPrice = line.Item.UnitPrice;
  SetExtension(p, LineExtension(line));
}

// Extension of position p, typed over: the unit price is derived from it.
void EnterExtension(int16_t p) {
  CTLine& line = LinePage[p];
  CTLine& prev = PrevLinePage[p];
  if (line.Item.Extension == prev.Item.Extension) return;
  if (!ExtensionSignAgrees(line.Item.QtySold, line.Item.Extension)) {
    line.Item.Extension = prev.Item.Extension;
    Refuse(170);
    return;
  }
  TicketChanged = 1;
  Decimal10 extension = line.Item.Extension;
  DeriveUnitPrice(line);
  prev.Item.UnitPrice = line.Item.UnitPrice;
  line.Item.Extension = prev.Item.Extension;  // SetExtension moves the total by the change
  FieldPut(Block, LineField(p, kLUnitPrice));
  SetExtension(p, extension);
}

// A field taken as typed: a change marks the line.
template <typename T>
void TakeAsTyped(int16_t p, T& current, T& previous) {
  if (std::memcmp(&current, &previous, sizeof(T)) == 0) return;
  previous = current;
  LinePage[p].Dirty = 1;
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
      TakeAsTyped(p, line.Item.ItemTaxable, PrevLinePage[p].Item.ItemTaxable);
      return false;
    case kLQtySold:
      EnterQtySold(p);
      return false;
    case kLSerialNo:
      TakeAsTyped(p, line.Item.SerialNo, PrevLinePage[p].Item.SerialNo);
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
  TotalExtensions = SumOfTicketLines([](CTLine& line) { return line.Item.Extension; });
  ExpectedTotal = SubDec(CurTicket.TicketAmount, CurTicket.TaxAmount);
  LoadLinePage(nullptr);
  MarkPage();
  return FirstFreeField();
}

}  // namespace

void ItemLinesScreen() {
  ScreenBlock& block = LinesBlock();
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
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    CursorPlaced = false;
    TicketKeyAnswer answer = AnswerTicketKey(block);
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    switch (KeyCode) {
      case kTKEscape:
        TavroEscape();
        FieldPut(block, 0);
        continue;
      case kTKDelLine:
        if (PositionOf(field, k) == 0) continue;
        DeleteLine(nullptr, RemoveFromTotal);
        ShowPage();
        if (!LinePage[CurLine].InUse) field = LineField(CurLine, kLItemID);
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
        if (p != 0 && !LinePage[p].InUse && k >= kLDescription) {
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
