// RCFORM: the receipt form assembled from the three screens' tables, its masks and the
// cursor's place in it.
#include "brisel/rcform.h"

#include <cstring>
#include <span>

#include "brisel/brisel.h"
#include "brisel/rcinvoice.h"
#include "brisel/rclines.h"
#include "brisel/rcvendor.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "ics/icfile.h"

using namespace host;

namespace {

// The three screens' tables are joined into one block on the first call of ReceiptForm, through
// which the entry accessors reach the live entries. Display-only is a flag on such an entry and
// acts on GoToField. Skipping and hiding are bits in two masks kept here, which reach the host
// only when PassFieldMasks is called. Cursor moves and line keys go through the shared CurField,
// KeyCode and LineKeysShown.
constexpr int kRowsPerScreen = 24;

ScreenForm Form{.FormNo = kFormNo};
// One bit for each field, rounded up to whole bytes: 98 fields take 13 bytes, and the 84 labels
// below take 11.
uint8_t Skipped[(kFormFields + 7) / 8]{};
uint8_t Hidden[(kFormLabels + 7) / 8]{};

// The serial-number fields of the three page lines: each line's label field and entry field.
constexpr int16_t kSerialFields[] = {24, 25, 38, 39, 52, 53};

void SetBit(uint8_t* set, int16_t n, bool on) {
  // Bits count from the high end of each byte: number 25 is byte 3, mask 0x40. BitSet must use the
  // same order.
  uint8_t bit = static_cast<uint8_t>(0x80 >> (n % 8));
  if (on)
    set[n / 8] |= bit;
  else
    set[n / 8] &= static_cast<uint8_t>(~bit);
}

bool BitSet(const uint8_t* set, int16_t n) { return (set[n / 8] & (0x80 >> (n % 8))) != 0; }

bool OnScreen(uint8_t row) { return row >= 1 && row <= kRowsPerScreen; }

// Adds one screen's labels and fields to the form, on the screen's rows; false when an entry
// lies off the screen or has no value, or when they do not end at the screen's last label
// and field.
bool AddScreen(ScreenForm& form, int screen, std::span<const ReceiptLabel> labels,
               std::span<const ReceiptField> fields, size_t labelEnd, size_t fieldEnd) {
  const uint8_t down = static_cast<uint8_t>(kRowsPerScreen * (screen - 1));
  bool ok = true;
  for (ReceiptLabel l : labels) {
    // The row is tested as the screen's table gives it, before the shift; row 5 of screen 3 then
    // becomes row 53. A bad entry is still added, but ok stays false from there on.
    ok = ok && l.Text != nullptr && OnScreen(l.Row);
    l.Row = static_cast<uint8_t>(l.Row + down);
    AddLabels(form, {l});
  }
  for (ReceiptField f : fields) {
    ok = ok && f.Current != nullptr && OnScreen(f.Row);
    f.Row = static_cast<uint8_t>(f.Row + down);
    AddFields(form, {f});
  }
  // The ends are running totals over the screens: after screen 2 the form must hold 55 labels, so
  // a table one label short fails here instead of shifting every number on screen 3.
  return ok && form.Labels.size() == labelEnd && form.Fields.size() == fieldEnd;
}

void Declare(ScreenForm& form) {
  // The first screen that fails stops the chain, so the later ones are not added and the form is
  // marked Faulty.
  bool ok = AddScreen(form, 1, VendorScreenLabels(), VendorScreenFields(), kScreen2FirstLabel,
                      kScreen2FirstField) &&
            AddScreen(form, 2, LinesScreenLabels(), LinesScreenFields(), kScreen3FirstLabel,
                      kScreen3FirstField) &&
            AddScreen(form, 3, InvoiceScreenLabels(), InvoiceScreenFields(), kFormLabels,
                      kFormFields);
  if (!ok) form.Faulty = true;
}

}  // namespace

ScreenBlock& ReceiptForm() {
  ScreenBlock& block = FormBlock(Form, Declare);
  // A block without a field table is how a form that could not be assembled shows itself.
  if (block.FieldTable == nullptr) CheckICStatus(kStatusBadArgument, "receipt form");
  return block;
}

LabelEntry& FormLabel(int16_t n) { return ReceiptForm().LabelTable[n]; }
FieldEntry& FormField(int16_t n) { return ReceiptForm().FieldTable[n]; }
ValueEntry& FormValue(int16_t n) { return ReceiptForm().ValueTable[n]; }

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
  // Starting from empty masks makes the result depend on the mode alone, whatever was skipped or
  // hidden before.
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
  // Set in both modes, so a change of mode also makes the receipt number enterable again.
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
  // The search begins at n itself and wraps from field 97 to 0. Only the display-only flag is
  // tested, not the skip mask. If every field is display-only CurField stays, but KeyCode is still
  // set.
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
