// Building a form's tables from its screen's declarations.
#include "host/screenblock.h"

#include <string_view>

namespace host {

namespace {

// Turns a screen's declarations into the tables the form record points at. AddLabels and AddFields
// append entries in order and note a misplaced number or an overlong label in form.Faulty without
// stopping. MakeFormBlock has to run last, because it takes the vectors' data pointers and a later
// push_back could move the entries. A form it refuses keeps a zeroed block with null tables.
constexpr size_t kMaxEntries = 256;  // the counts are kept less 1 in a byte

// The format parameter of a field: the member its format uses.
FieldParam ParamOf(const FieldDecl& d) {
  // Zeroed first because the members differ in size: setting Places writes one byte and the rest
  // must be 0.
  FieldParam param{};
  switch (d.Format) {
    case kFmtChoice:
      param.ChoiceText = d.Choices;
      break;
    case kFmtLimitedNumber:
      param.Limit32 = d.Limit;
      break;
    case kFmtLineNumber:
      param.Limit16 = static_cast<uint16_t>(d.Limit);
      break;
    default:
      param.Places = d.Places;
      break;
  }
  return param;
}

}  // namespace

void AddLabels(ScreenForm& form, std::span<const LabelDecl> labels) {
  for (const LabelDecl& d : labels) {
    size_t length = d.Text != nullptr ? std::string_view(d.Text).size() : 0;
    // The table's size is the number this label will get, so .No = 1 fits only when one label is
    // already there. 255 is the most the Length byte can hold.
    if ((d.No >= 0 && static_cast<size_t>(d.No) != form.Labels.size()) || length > 255)
      form.Faulty = true;
    form.Labels.push_back(LabelEntry{.Column = d.Column,
                                     .Row = d.Row,
                                     .Flag2 = d.Flag2,
                                     .One = 1,
                                     .Length = static_cast<uint8_t>(length),
                                     .FormNo = form.FormNo,
                                     .Text = d.Text});
  }
}

void AddFields(ScreenForm& form, std::span<const FieldDecl> fields) {
  for (const FieldDecl& d : fields) {
    size_t number = form.Fields.size();
    if (d.No >= 0 && static_cast<size_t>(d.No) != number) form.Faulty = true;
    // With FirstCode 370, field 3 gets code 373 and its own Code is ignored.
    uint16_t code = form.FirstCode != 0 ? static_cast<uint16_t>(form.FirstCode + number) : d.Code;
    form.Fields.push_back(FieldEntry{.Column = d.Column,
                                     .Row = d.Row,
                                     .Flag2 = d.Flag2,
                                     .Width = d.Width,
                                     .Code = code,
                                     .Flags = d.Flags,
                                     .Format = d.Format,
                                     .Reserved = 0,
                                     .Param = ParamOf(d)});
    void* previous = d.Previous != nullptr ? d.Previous : d.Current;
    // Added in step with the field entry, so index n means the same field in both tables.
    form.Values.push_back(ValueEntry{.Current = d.Current, .Previous = previous});
  }
}

void MakeFormBlock(ScreenForm& form) {
  // Set for a refused form too; otherwise the next FormBlock call would declare again and append
  // every entry twice.
  form.Declared = true;
  form.Block = ScreenBlock{};
  // Empty tables must be refused here: a count of 0 less 1 would be stored as 255 and read as 256
  // entries.
  if (form.Faulty || form.Labels.empty() || form.Fields.empty() ||
      form.Labels.size() > kMaxEntries || form.Fields.size() > kMaxEntries)
    return;
  form.Block = ScreenBlockOf(form.Labels.data(), static_cast<int>(form.Labels.size()),
                             form.Fields.data(), form.Values.data(),
                             static_cast<int>(form.Fields.size()));
}

}  // namespace host
