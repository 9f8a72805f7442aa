// The form record that a program hands to the host's screen services.
//
// One ScreenBlock describes one form: its labels, its fields and, for every field, where the
// program keeps the field's current and previous value. The tables are the program's; the
// host reads them on every call (so a program may change a label's text or a field's place,
// width, format or value pointers between calls) and writes only through the current-value
// pointers, in the variable type of each field's format.
//
// The layout follows the block the programs were written against, with native pointers where
// that block had far pointers; counts, flags and codes keep their widths and order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

namespace host {

// Label entry: one caption of a form.
//
//   field      width  meaning
//   Column     1      column of the first character, from 1
//   Row        1      row, from 1 (screen k of a shared block uses rows 24(k-1)+1 .. 24k)
//   Flag2      1      1 on most labels, 0 on some; kept as given
//   One        1      1
//   Length     1      number of characters of the text
//   FormNo     1      form number, the same on every label of a block; kept as given
//   Text       ptr    first character of the text (the characters of a PStr, no length byte)
struct LabelEntry {
  uint8_t Column;
  uint8_t Row;
  uint8_t Flag2;
  uint8_t One;
  uint8_t Length;
  uint8_t FormNo;
  const char* Text;
};

// Format parameter of a field entry: its meaning depends on the format code.
//   format 10       ChoiceText: the choice text, NUL-terminated ("I=Invoice,R=Received ...")
//   format 12       Limit32: upper limit of the number (999999, 99999999)
//   format 13       Limit16: upper limit of the line number (999)
//   formats 2, 5    Places: number of decimal places shown and accepted
//   other formats   Places 0, the rest unused
// Places shares its byte with the low byte of the limits, as it always has.
union FieldParam {
  const char* ChoiceText;
  int32_t Limit32;
  uint16_t Limit16;
  uint8_t Places;
};

// Field flags.
constexpr uint16_t kFieldDisplayOnly = 0x40;  // the cursor never stops there
constexpr uint16_t kFieldFlag80 = 0x80;       // kept as given; no effect on editing

// Format codes and the type of the variable a field's value pointers point at.
enum FieldFormat : uint8_t {
  kFmtShownNumber = 0,  // int16_t (host::I16), shown only
  kFmtText = 1,         // PStr<N> with N >= width
  kFmtAmount = 2,       // Decimal10, Places decimals
  kFmtDate = 3,         // 32-bit day number (host::DateField)
  kFmtPrice = 5,        // Decimal10, Places decimals
  kFmtYesNo = 6,        // byte, 1 = yes
  kFmtAccount = 8,      // GLAccountNo: three 16-bit parts
  kFmtChoice = 10,      // PStr<1>: one letter of the choice text
  kFmtShownNumber11 = 11,  // int16_t, shown only
  kFmtLimitedNumber = 12,  // int32_t, 0 .. Limit32
  kFmtLineNumber = 13,     // int16_t, 0 .. Limit16
  kFmtQuantity = 17,       // int32_t, signed
  kFmtOkYesNo = 18,        // byte, 1 = yes ("OK? (Y/N)")
};

// Field entry: one field of a form.
//
//   field      width  meaning
//   Column     1      column, from 1
//   Row        1      row, from 1
//   Flag2      1      1 on most fields, 0 on some; kept as given
//   Width      1      width in characters
//   Code       2      field code, the number by which the host knows the field
//   Flags      2      kFieldDisplayOnly, kFieldFlag80
//   Format     1      format code (FieldFormat)
//   Reserved   1      0
//   Param      ptr    format parameter (FieldParam)
struct FieldEntry {
  uint8_t Column;
  uint8_t Row;
  uint8_t Flag2;
  uint8_t Width;
  uint16_t Code;
  uint16_t Flags;
  uint8_t Format;
  uint8_t Reserved;
  FieldParam Param;
};

// Value entry, one per field in field order. A display-only field may point both at the same
// variable.
struct ValueEntry {
  void* Current;
  void* Previous;
};

// The form record.
//
//   field            meaning
//   LabelCountLess1  number of labels less 1
//   Reserved1        0
//   LabelTable       first label entry
//   FieldCountLess1  number of fields less 1
//   Reserved7        0
//   FieldTable       first field entry
//   ValueTable       first value entry
struct ScreenBlock {
  uint8_t LabelCountLess1;
  uint8_t Reserved1;
  LabelEntry* LabelTable;
  uint8_t FieldCountLess1;
  uint8_t Reserved7;
  FieldEntry* FieldTable;
  ValueEntry* ValueTable;
};

// The block of a form of labelCount labels and fieldCount fields, each field with its entry
// in values (both counts 1 to 256).
inline ScreenBlock ScreenBlockOf(LabelEntry* labels, int labelCount, FieldEntry* fields,
                                 ValueEntry* values, int fieldCount) {
  ScreenBlock block{};
  block.LabelCountLess1 = static_cast<uint8_t>(labelCount - 1);
  block.LabelTable = labels;
  block.FieldCountLess1 = static_cast<uint8_t>(fieldCount - 1);
  block.FieldTable = fields;
  block.ValueTable = values;
  return block;
}

// ---- Declaring a form --------------------------------------------------------------------
//
// A screen declares its labels and fields with designated initialisers that name each member
// (in the order the members are listed below), and the tables of the form record are built
// from them: a label's length is counted from its text, its form number is the form's, a
// field's code is numbered from the form's first code, its format parameter is taken from the
// member its format uses, and its previous value is its current one unless it names another.
//
//   host::ScreenForm Form{.FormNo = 69, .FirstCode = 370};
//   void Declare(host::ScreenForm& form) {
//     host::AddLabels(form, {{.Column = 6, .Row = 4, .Text = "Location"}});
//     host::AddFields(form, {{.No = kFTicketNo, .Column = 21, .Row = 5, .Width = 6,
//                             .Format = host::kFmtText, .Current = &CurTicket.TicketNo,
//                             .Previous = &PrevTicket.TicketNo}});
//   }
//   host::ScreenBlock& block = host::FormBlock(Form, Declare);
//
// Labels and fields are numbered from 0 in the order they are added. A declaration that
// names its number (.No) must stand in that place: a form where one does not, or with more
// than 256 labels or fields, or a label of more than 255 characters, is faulty, and its block
// has no tables, which ScreenBegin refuses (kStatusBadArgument).

// A label of a form.
struct LabelDecl {
  int16_t No = -1;     // the label's number when the screen refers to it; -1 none
  uint8_t Column = 0;  // from 1
  uint8_t Row = 0;     // from 1
  const char* Text = nullptr;  // NUL-terminated; kept for the whole run
  uint8_t Flag2 = 1;
};

// A field of a form.
struct FieldDecl {
  int16_t No = -1;  // the field's number, which the screen's own names give it; -1 none
  uint8_t Column = 0;
  uint8_t Row = 0;
  uint8_t Width = 0;
  FieldFormat Format = kFmtText;
  uint8_t Places = 0;              // formats other than 10, 12 and 13: the decimals byte
  int32_t Limit = 0;               // formats 12 and 13: the upper limit
  const char* Choices = nullptr;   // format 10: the choice text, kept for the whole run
  uint16_t Code = 0;               // the field's code on a form without a FirstCode
  uint16_t Flags = 0;              // kFieldDisplayOnly, kFieldFlag80
  void* Current = nullptr;
  void* Previous = nullptr;        // nullptr: Current (a field shown only)
  uint8_t Flag2 = 1;
};

// The tables of one form as its screen declares them, and its block. Kept for the whole run
// (the host reads the tables on every call); nothing is added once the block is made.
struct ScreenForm {
  uint8_t FormNo = 0;      // on every label
  uint16_t FirstCode = 0;  // field n has code FirstCode + n; 0: each field's own Code
  std::vector<LabelEntry> Labels{};
  std::vector<FieldEntry> Fields{};
  std::vector<ValueEntry> Values{};
  bool Faulty = false;    // a declaration out of its place, or over a limit
  bool Declared = false;  // the block is made
  ScreenBlock Block{};
};

// Adds labels (the next numbers) to form.
void AddLabels(ScreenForm& form, std::span<const LabelDecl> labels);
inline void AddLabels(ScreenForm& form, std::initializer_list<LabelDecl> labels) {
  AddLabels(form, std::span<const LabelDecl>(labels.begin(), labels.size()));
}
// Adds fields (the next numbers) to form, each with its value entry.
void AddFields(ScreenForm& form, std::span<const FieldDecl> fields);
inline void AddFields(ScreenForm& form, std::initializer_list<FieldDecl> fields) {
  AddFields(form, std::span<const FieldDecl>(fields.begin(), fields.size()));
}
// Makes the block of form's tables; a faulty or empty form gets a block without tables.
void MakeFormBlock(ScreenForm& form);

// The block of form: on first use, declare(form) adds its labels and fields and the block is
// made.
template <typename Declare>
ScreenBlock& FormBlock(ScreenForm& form, Declare&& declare) {
  if (!form.Declared) {
    declare(form);
    MakeFormBlock(form);
  }
  return form.Block;
}

}  // namespace host
