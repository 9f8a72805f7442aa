// RCFORM: the receipt form assembled from the three screens' tables, its masks and the
// cursor's place in it.
#include "brisel/rcform.h"

#include <cstring>

#include "brisel/brisel.h"
#include "brisel/rcinvoice.h"
#include "brisel/rclines.h"
#include "brisel/rcvendor.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "ics/icfile.h"

using namespace host;

namespace {

constexpr int kRowsPerScreen = 24;

LabelEntry Labels[kFormLabels]{};
FieldEntry Fields[kFormFields]{};
ValueEntry Values[kFormFields]{};
uint8_t Skipped[(kFormFields + 7) / 8]{};
uint8_t Hidden[(kFormLabels + 7) / 8]{};
ScreenBlock Block{};
bool Assembled = false;

// The serial-number fields of the three page lines: each line's label field and entry field.
constexpr int16_t kSerialFields[] = {24, 25, 38, 39, 52, 53};

void SetBit(uint8_t* set, int16_t n, bool on) {
  uint8_t bit = static_cast<uint8_t>(0x80 >> (n % 8));
  if (on)
    set[n / 8] |= bit;
  else
    set[n / 8] &= static_cast<uint8_t>(~bit);
}

bool BitSet(const uint8_t* set, int16_t n) { return (set[n / 8] & (0x80 >> (n % 8))) != 0; }

LabelEntry LabelOf(const ReceiptLabel& l, int screen) {
  LabelEntry e{};
  e.Column = l.Column;
  e.Row = static_cast<uint8_t>(l.Row + kRowsPerScreen * (screen - 1));
  e.Flag2 = l.Flag2;
  e.One = 1;
  e.Length = static_cast<uint8_t>(l.Text != nullptr ? std::strlen(l.Text) : 0);
  e.FormNo = kFormNo;
  e.Text = l.Text;
  return e;
}

FieldEntry FieldOf(const ReceiptField& f, int screen) {
  FieldEntry e{};
  e.Column = f.Column;
  e.Row = static_cast<uint8_t>(f.Row + kRowsPerScreen * (screen - 1));
  e.Flag2 = f.Flag2;
  e.Width = f.Width;
  e.Code = f.Code;
  e.Flags = f.Flags;
  e.Format = f.Format;
  if (f.Format == kFmtLimitedNumber)
    e.Param.Limit32 = f.Limit;
  else
    e.Param.Places = f.Places;
  return e;
}

// Adds one screen's tables after the entries so far; false when they do not end at the
// screen's last label and field or an entry stands out of its place.
bool AddScreen(int screen, std::span<const ReceiptLabel> labels,
               std::span<const ReceiptField> fields, int16_t& label, int16_t& field,
               int16_t labelEnd, int16_t fieldEnd) {
  for (const ReceiptLabel& l : labels) {
    if (label >= labelEnd || (l.No >= 0 && l.No != label) || l.Text == nullptr ||
        std::strlen(l.Text) > 255 || l.Row < 1 || l.Row > kRowsPerScreen)
      return false;
    Labels[label++] = LabelOf(l, screen);
  }
  for (const ReceiptField& f : fields) {
    if (field >= fieldEnd || (f.No >= 0 && f.No != field) || f.Current == nullptr ||
        f.Row < 1 || f.Row > kRowsPerScreen)
      return false;
    Fields[field] = FieldOf(f, screen);
    Values[field] = {f.Current, f.Previous != nullptr ? f.Previous : f.Current};
    ++field;
  }
  return label == labelEnd && field == fieldEnd;
}

void Assemble() {
  int16_t label = 0;
  int16_t field = 0;
  bool ok = AddScreen(1, VendorScreenLabels(), VendorScreenFields(), label, field,
                      kScreen2FirstLabel, kScreen2FirstField) &&
            AddScreen(2, LinesScreenLabels(), LinesScreenFields(), label, field,
                      kScreen3FirstLabel, kScreen3FirstField) &&
            AddScreen(3, InvoiceScreenLabels(), InvoiceScreenFields(), label, field,
                      kFormLabels, kFormFields);
  if (!ok) CheckICStatus(kStatusBadArgument, "receipt form");
  Block = ScreenBlockOf(Labels, kFormLabels, Fields, Values, kFormFields);
  Assembled = true;
}

}  // namespace

ScreenBlock& ReceiptForm() {
  if (!Assembled) Assemble();
  return Block;
}

LabelEntry& FormLabel(int16_t n) {
  ReceiptForm();
  return Labels[n];
}

FieldEntry& FormField(int16_t n) {
  ReceiptForm();
  return Fields[n];
}

ValueEntry& FormValue(int16_t n) {
  ReceiptForm();
  return Values[n];
}

void SetDisplayOnly(int16_t field, bool displayOnly) {
  FieldEntry& f = FormField(field);
  if (displayOnly)
    f.Flags = static_cast<uint16_t>(f.Flags | kFieldDisplayOnly);
  else
    f.Flags = static_cast<uint16_t>(f.Flags & ~kFieldDisplayOnly);
}

void SkipField(int16_t field, bool skip) { SetBit(Skipped, field, skip); }
void HideLabel(int16_t label, bool hide) { SetBit(Hidden, label, hide); }
bool FieldSkipped(int16_t field) { return BitSet(Skipped, field); }

void PassFieldMasks() { FieldMask(ReceiptForm(), Skipped, Hidden); }

void SetFieldMasks() {
  std::memset(Skipped, 0, sizeof Skipped);
  std::memset(Hidden, 0, sizeof Hidden);
  for (int16_t f : kSerialFields) SkipField(f, true);
  if (EntryMode) {
    HideLabel(1, true);
  } else {
    HideLabel(7, true);
    HideLabel(8, true);
    SkipField(kFPONumber, true);
  }
  SetDisplayOnly(kFReceiptNo, EntryMode != 0);
  PassFieldMasks();
}

int16_t ScreenOf(int16_t field) {
  if (field < 16) return 1;
  return field > 57 ? 3 : 2;
}

int16_t LineOf(int16_t field) {
  if (field >= 31 && field <= 43) return 2;
  if (field >= 45 && field <= 57) return 3;
  return 1;
}

void GoToField(int16_t n) {
  for (int16_t k = 0; k < kFormFields; ++k) {
    int16_t f = static_cast<int16_t>((n + k) % kFormFields);
    if ((FormField(f).Flags & kFieldDisplayOnly) == 0) {
      CurField = f;
      break;
    }
  }
  KeyCode = kRKStart;
}

void ShowLineKeys(bool on) {
  if ((LineKeysShown != 0) == on) return;
  if (on) {
    KeyLineBegin();
    KeyLabel(5, kRKDelLine, "F5:Del Line");
    KeyLabel(6, kRKReview, "F6:Review");
    KeyEnable(2);
  } else {
    KeyOp13_D(2);
  }
  LineKeysShown = on ? 1 : 0;
}
