// The form engine: draws ScreenBlocks and edits their fields in every format.
#include "host/forms.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/acctext.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "host/fields.h"
#include "host/keyline.h"
#include "host/internal/lineedit.h"
#include "host/screen.h"
#include "host/status.h"
#include "host/sysinfo.h"

namespace host {

namespace {

constexpr int kFormTop = 2;      // first row a form may clear (row 1 is the title line)
constexpr int kFormBottom = 24;  // last row of a form (row 25 is the function-key line)
constexpr int kPageRows = 24;
constexpr int kTypedDateLength = 10;  // "MM/DD/YYYY", the longest date ParseTypedDate reads

// Empty masks need no set-up: BitOf reads any bit beyond the end of a vector as clear, so a new
// state skips no field and hides no label.
struct FormState {
  std::vector<uint8_t> skipped;  // bit sets, most significant bit first
  std::vector<uint8_t> hidden;
  int page = 0;  // screen of the block on view, from 1; 0 before the first ScreenBegin
};

// The key is the block's address, not its content, so a block must stay where it is to keep its
// state. Adding entries does not move the existing ones, so a reference from StateOf stays good
// until FormForget or FormReset removes its entry.
std::unordered_map<const ScreenBlock*, FormState>& States() {
  static std::unordered_map<const ScreenBlock*, FormState> states;
  return states;
}

FormState& StateOf(const ScreenBlock& block) { return States()[&block]; }

struct TitleContext {
  std::string program;
  std::string dataSet;
};

TitleContext& Title() {
  static TitleContext title;
  return title;
}

// Bit 9, for example, lies in byte 1 under the mask 0x80 >> 1 = 0x40. A number beyond the mask
// counts as not set.
bool BitOf(const std::vector<uint8_t>& bits, int n) {
  size_t byte = static_cast<size_t>(n) / 8;
  return byte < bits.size() && (bits[byte] & (0x80 >> (n % 8))) != 0;
}

// The block stores its counts less one, so 11 stands for 12 entries. A missing table counts as 0
// whatever number is stored, which makes the loops over it run zero times.
int FieldCount(const ScreenBlock& b) { return b.FieldTable ? b.FieldCountLess1 + 1 : 0; }
int LabelCount(const ScreenBlock& b) { return b.LabelTable ? b.LabelCountLess1 + 1 : 0; }

// Rows run on through all screens of a block, 24 to a screen: row 24 is page 1, row 24, and row 29
// is page (29 - 1) / 24 + 1 = 2, row 28 % 24 + 1 = 5. Rows below 1 count as row 1.
int PageOf(int row) { return row < 1 ? 1 : (row - 1) / kPageRows + 1; }
int ShownRow(int row) { return row < 1 ? 1 : (row - 1) % kPageRows + 1; }

// The first byte is the length and the characters follow without a terminator. The limit caps a
// length byte that is larger than the field, so that the read does not run on into whatever
// follows.
std::string PStrText(const void* p, size_t limit) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  size_t n = std::min<size_t>(b[0], limit);
  return std::string(reinterpret_cast<const char*>(b + 1), n);
}

// The target needs limit + 1 bytes. Longer text is cut, and bytes behind the new text keep their
// old content, so only the length byte tells where the value ends.
void SetPStr(void* p, const std::string& text, size_t limit) {
  uint8_t* b = static_cast<uint8_t*>(p);
  size_t n = std::min(text.size(), limit);
  b[0] = static_cast<uint8_t>(n);
  std::memcpy(b + 1, text.data(), n);
}

// A number too wide for its field becomes asterisks, as 12345 in a width of 4 gives "****"; cut
// digits would read as a different number.
std::string RightAligned(const std::string& text, int width) {
  if (static_cast<int>(text.size()) > width) return std::string(width, '*');
  return std::string(width - text.size(), ' ') + text;
}

std::string LeftAligned(std::string text, int width) {
  text.resize(width, ' ');
  return text;
}

// The choices of a choice text "I=Invoice,R=Received on Account": letters and their names.
void Choices(const char* choiceText, std::string& letters, std::vector<std::string>& names) {
  letters.clear();
  names.clear();
  if (!choiceText) return;
  std::string_view all(choiceText);
  while (!all.empty()) {
    size_t comma = all.find(',');
    std::string_view item = all.substr(0, comma);
    if (!item.empty()) {
      char letter = item[0];
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
      // Letters and names grow together, so the position of a letter in the one is the index of
      // its name in the other. An empty item between two commas adds to neither.
      letters += letter;
      names.emplace_back(item.size() > 2 && item[1] == '=' ? item.substr(2) : item.substr(1));
    }
    if (comma == std::string_view::npos) break;
    all.remove_prefix(comma + 1);
  }
}

// StoreValue has no case for these formats and refuses any text for them, so the cursor must not
// enter such a field even when its display-only flag is not set.
bool IsShownOnly(const FieldEntry& f) {
  return f.Format == kFmtShownNumber || f.Format == kFmtShownNumber11;
}

// FieldEdit and FieldNext both decide by this test, so a move does not land on a field that then
// declines the edit. The number must already be in range.
bool CanStop(const ScreenBlock& b, const FormState& st, int n) {
  const FieldEntry& f = b.FieldTable[n];
  return !(f.Flags & kFieldDisplayOnly) && !BitOf(st.skipped, n) && !IsShownOnly(f);
}

// Reads "A-B-C" (parts left out on the right are 0; each part 0 to 9999); empty is no account.
bool ParseAccount(const std::string& text, uint16_t parts[3]) {
  parts[0] = parts[1] = parts[2] = 0;
  int part = 0;
  long value = 0;
  int digits = 0;
  // The loop goes one step past the last character to close the final part as a dash would:
  // "6100-20" gives 6100, 20, 0, and empty text gives three zeros.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '-') {
      // Checked before the store, as a fourth part would be written behind the array: "1-2-3-4"
      // fails here when its last part is closed.
      if (part > 2) return false;
      parts[part++] = static_cast<uint16_t>(value);
      value = 0;
      digits = 0;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
    // Four digits at most, leading zeros included, keep a part within 9999 and so within its 16
    // bits.
    if (++digits > 4) return false;
  }
  return true;
}

// Blanks around the number are dropped, and nothing but blanks counts as 0 if the limits admit 0.
// A lone "-" is refused. The result is written only on success.
bool ParseNumber(const std::string& text, bool allowSign, long long limitLow, long long limitHigh,
                 long long& value) {
  std::string_view t(text);
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  if (t.empty()) {
    value = 0;
    return 0 >= limitLow && 0 <= limitHigh;
  }
  bool negative = false;
  if (t.front() == '-') {
    if (!allowSign) return false;
    negative = true;
    t.remove_prefix(1);
    if (t.empty()) return false;
  }
  long long v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Stops long input before the multiplication can overflow. The bound must stay above the
    // largest limit a caller passes, at present 2147483647.
    if (v > 99999999999LL) return false;
  }
  if (negative) v = -v;
  if (v < limitLow || v > limitHigh) return false;
  value = v;
  return true;
}

// Parsing, display and the editing rule all take the decimal places from here and so agree on
// them; a setting above 8 counts as 2.
int Places(const FieldEntry& f) { return f.Param.Places > 8 ? 2 : f.Param.Places; }

// The text the user starts editing from.
std::string EditText(const FieldEntry& f, const void* v) {
  // Unlike FormatFieldText this gives the bare value, without padding, choice names or asterisks,
  // because the result is edited and then parsed again by StoreValue.
  switch (f.Format) {
    case kFmtText: return PStrText(v, f.Width);
    case kFmtAmount:
    case kFmtPrice: return FormatAmount(*static_cast<const Decimal10*>(v), Places(f));
    case kFmtDate: {
      int32_t d = LoadLE<int32_t>(v);
      return d == 0 ? std::string() : DateText(d);
    }
    case kFmtYesNo:
    case kFmtOkYesNo: return *static_cast<const uint8_t*>(v) == 1 ? "Y" : "N";
    case kFmtAccount: return GLAccountText(v, NoAccountAs::Blank);
    case kFmtChoice: return PStrText(v, 1);
    case kFmtLimitedNumber:
    case kFmtQuantity: return std::to_string(LoadLE<int32_t>(v));
    case kFmtLineNumber: return std::to_string(LoadLE<int16_t>(v));
    default: return std::to_string(LoadLE<int16_t>(v));
  }
}

// Parses what the user typed into the variable of the field (out). Returns false when the text
// is not a value of the format, lies above its limit, or is an amount wider than its field.
bool StoreValue(const FieldEntry& f, const std::string& text, void* out) {
  // FieldEdit runs this twice on a value, first into a scratch buffer as a check and then into the
  // variable. Each case therefore parses completely before it writes, and a refusal leaves the
  // target untouched.
  switch (f.Format) {
    case kFmtText: SetPStr(out, text, f.Width); return true;
    case kFmtAmount:
    case kFmtPrice: {
      // With a width of 10 and two places, 1234567.89 just fits, while 12345678.90 needs eleven
      // characters and is refused.
      Decimal10 d;
      if (!ParseAmount(text, Places(f), d)) return false;
      // An amount that its own field could show only as an overflow is refused.
      if (FormatAmount(d, Places(f)).size() > static_cast<size_t>(std::max<int>(1, f.Width)))
        return false;
      std::memcpy(out, &d, sizeof d);
      return true;
    }
    case kFmtDate: {
      int32_t d = 0;
      if (!ParseTypedDate(text, d)) return false;
      StoreLE<int32_t>(out, d);
      return true;
    }
    // Only capitals pass, so the line editor has to deliver a typed "y" as "Y".
    case kFmtYesNo:
    case kFmtOkYesNo:
      if (text != "Y" && text != "N") return false;
      *static_cast<uint8_t*>(out) = text == "Y" ? 1 : 0;
      return true;
    case kFmtAccount: {
      uint16_t parts[3];
      if (!ParseAccount(text, parts)) return false;
      // The parts lie one after the other as 16-bit numbers, low byte first: 6100 is stored as the
      // bytes D4 17.
      for (int i = 0; i < 3; ++i) StoreLE<uint16_t>(static_cast<uint8_t*>(out) + 2 * i, parts[i]);
      return true;
    }
    case kFmtChoice: {
      std::string letters;
      std::vector<std::string> names;
      Choices(f.Param.ChoiceText, letters, names);
      // Exactly one character is needed, so a choice cannot be emptied by typing. A field without
      // a choice text takes any single character.
      if (text.size() != 1 || (!letters.empty() && letters.find(text[0]) == std::string::npos))
        return false;
      SetPStr(out, text, 1);
      return true;
    }
    case kFmtLimitedNumber: {
      long long v;
      // A limit of 0 or less means that none is set, and the full positive range of the variable
      // applies.
      long long limit = f.Param.Limit32 > 0 ? f.Param.Limit32 : 2147483647LL;
      if (!ParseNumber(text, false, 0, limit, v)) return false;
      StoreLE<int32_t>(out, static_cast<int32_t>(v));
      return true;
    }
    case kFmtLineNumber: {
      long long v;
      long long limit = f.Param.Limit16 > 0 ? f.Param.Limit16 : 32767;
      if (!ParseNumber(text, false, 0, limit, v)) return false;
      StoreLE<int16_t>(out, static_cast<int16_t>(v));
      return true;
    }
    case kFmtQuantity: {
      long long v;
      if (!ParseNumber(text, true, -2147483647LL, 2147483647LL, v)) return false;
      StoreLE<int32_t>(out, static_cast<int32_t>(v));
      return true;
    }
    default: return false;
  }
}

// The rule filters single keystrokes, whereas StoreValue judges the finished text: "1225" consists
// of date characters but is no date. A new editable format needs a case in both.
EditRule RuleOf(const FieldEntry& f) {
  EditRule r;
  switch (f.Format) {
    case kFmtAmount:
    case kFmtPrice: r.kind = EditRule::kDecimal; r.places = Places(f); break;
    case kFmtDate:
      // Shown as MM/DD/YY, typed also as MM/DD/YYYY.
      r.kind = EditRule::kDate;
      r.length = kTypedDateLength;
      break;
    case kFmtYesNo:
    case kFmtOkYesNo: r.kind = EditRule::kYesNo; break;
    case kFmtAccount: r.kind = EditRule::kAccount; break;
    case kFmtChoice: {
      std::vector<std::string> names;
      Choices(f.Param.ChoiceText, r.letters, names);
      // Without letters to choose from the rule falls back to plain text, in line with StoreValue,
      // which then accepts any character.
      r.kind = r.letters.empty() ? EditRule::kText : EditRule::kLetters;
      break;
    }
    case kFmtLimitedNumber:
    case kFmtLineNumber: r.kind = EditRule::kDigits; break;
    case kFmtQuantity: r.kind = EditRule::kSigned; break;
    default: r.kind = EditRule::kText; break;
  }
  return r;
}

// A choice field may be 20 cells wide to show the name of the choice, yet only its letter in the
// first cell is edited.
int EditWidth(const FieldEntry& f) {
  switch (f.Format) {
    case kFmtYesNo:
    case kFmtOkYesNo:
    case kFmtChoice: return 1;
    default: return std::max<int>(1, f.Width);
  }
}

// Draws label n when it is not hidden; a hidden label is left alone.
void DrawLabel(const ScreenBlock& b, const FormState& st, int n) {
  const LabelEntry& l = b.LabelTable[n];
  if (PageOf(l.Row) != st.page || !l.Text || BitOf(st.hidden, n)) return;
  Screen().Put(l.Column, ShownRow(l.Row), std::string_view(l.Text, l.Length), kAttrLabel);
}

// Redraws the labels of the page on view: the hidden ones are blanked first, then the
// others drawn, so that a label drawn over part of a hidden one (a caption and its
// alternative at the same place) keeps its text.
void RedrawLabels(const ScreenBlock& b, const FormState& st) {
  for (int i = 0; i < LabelCount(b); ++i) {
    const LabelEntry& l = b.LabelTable[i];
    if (PageOf(l.Row) != st.page || !l.Text || !BitOf(st.hidden, i)) continue;
    Screen().Fill(l.Column, ShownRow(l.Row), l.Length, ' ', kAttrNormal);
  }
  for (int i = 0; i < LabelCount(b); ++i) DrawLabel(b, st, i);
}

// Fields of another page are passed over; otherwise a field in row 29 would be drawn into row 5 of
// the first page.
void ShowOne(const ScreenBlock& b, const FormState& st, int n) {
  if (n < 0 || n >= FieldCount(b)) return;
  const FieldEntry& f = b.FieldTable[n];
  if (PageOf(f.Row) != st.page || !b.ValueTable || !b.ValueTable[n].Current) return;
  Screen().Put(f.Column, ShownRow(f.Row), FormatFieldText(f, b.ValueTable[n].Current), kAttrField);
}

void DrawPage(const ScreenBlock& b, FormState& st, int page) {
  // Set before any drawing, because DrawLabel and ShowOne compare each row with this page. Fields
  // come after the labels, so a value wins where the two overlap.
  st.page = page;
  Screen().ClearRows(kFormTop, kFormBottom);
  for (int i = 0; i < LabelCount(b); ++i) DrawLabel(b, st, i);
  for (int i = 0; i < FieldCount(b); ++i) ShowOne(b, st, i);
}

// A label may lack its text only if its length is 0, and DrawLabel then passes over it.
// ScreenBegin and FieldEdit read the tables without further checks once this holds.
bool Valid(const ScreenBlock& b) {
  if (!b.LabelTable || !b.FieldTable || !b.ValueTable) return false;
  for (int i = 0; i < LabelCount(b); ++i)
    if (!b.LabelTable[i].Text && b.LabelTable[i].Length > 0) return false;
  for (int i = 0; i < FieldCount(b); ++i)
    if (!b.ValueTable[i].Current) return false;
  return true;
}

}  // namespace

std::string FormatFieldText(const FieldEntry& f, const void* v) {
  int width = std::max<int>(1, f.Width);
  switch (f.Format) {
    case kFmtText: return LeftAligned(PStrText(v, f.Width), width);
    case kFmtAmount:
    case kFmtPrice: return FormatAmount(*static_cast<const Decimal10*>(v), Places(f), width);
    case kFmtDate: return LeftAligned(DateText(LoadLE<int32_t>(v)), width);
    case kFmtYesNo:
    case kFmtOkYesNo: return LeftAligned(*static_cast<const uint8_t*>(v) == 1 ? "Y" : "N", width);
    case kFmtAccount: return LeftAligned(GLAccountText(v, NoAccountAs::Blank), width);
    // With a width of 20, "R" becomes "R Received on Accoun", cut at the width. A width of 1 or 2
    // shows the letter alone, as does a letter missing from the choice text.
    case kFmtChoice: {
      std::string letter = PStrText(v, 1);
      std::string text = letter.empty() ? " " : letter;
      if (width > 2 && !letter.empty()) {
        std::string letters;
        std::vector<std::string> names;
        Choices(f.Param.ChoiceText, letters, names);
        char up = letter[0] >= 'a' && letter[0] <= 'z' ? static_cast<char>(letter[0] - 32) : letter[0];
        size_t at = letters.find(up);
        if (at != std::string::npos) text += " " + names[at];
      }
      return LeftAligned(text, width);
    }
    case kFmtLimitedNumber:
    case kFmtQuantity: return RightAligned(std::to_string(LoadLE<int32_t>(v)), width);
    default: return RightAligned(std::to_string(LoadLE<int16_t>(v)), width);
  }
}

void ScreenBegin(uint16_t& status, ScreenBlock& block) {
  if (!Valid(block)) {
    status = kStatusBadArgument;
    return;
  }
  FormState& st = StateOf(block);
  // A page already on view is drawn again in preference to the page of field 0, so repeating the
  // call does not throw the user back to the first screen.
  int page = st.page > 0 ? st.page : PageOf(block.FieldTable[0].Row);
  DrawPage(block, st, page);
  Screen().HideCursor();
  status = kStatusOk;
}

void FieldEdit(ScreenBlock& block, int16_t fieldNo, int16_t& keyCode) {
  // Set before the checks, so that a caller who hands the key on to FieldNext moves past a field
  // that cannot be edited.
  keyCode = kKeyDown;
  if (!Valid(block) || fieldNo < 0 || fieldNo >= FieldCount(block)) return;
  FormState& st = StateOf(block);
  if (!CanStop(block, st, fieldNo)) return;
  const FieldEntry& f = block.FieldTable[fieldNo];
  if (PageOf(f.Row) != st.page) DrawPage(block, st, PageOf(f.Row));
  void* current = block.ValueTable[fieldNo].Current;
  std::string text = EditText(f, current);
  EditRule rule = RuleOf(f);
  int width = EditWidth(f);
  int row = ShownRow(f.Row);
  // Draws the whole field first where the editor covers only part of it, such as the name behind a
  // choice letter.
  if (width < f.Width) Screen().Put(f.Column, row, FormatFieldText(f, current), kAttrField);
  // The editor works on text itself, which holds the typed value afterwards. The scratch buffer
  // takes a length byte and 255 characters, the longest text such a byte can describe.
  EditResult r = LineEdit(f.Column, row, width, text, rule, [&](const std::string& typed) {
    // Checked on a scratch copy so that a refused value never reaches the variable.
    uint8_t scratch[256];
    return StoreValue(f, typed, scratch);
  });
  // An unchanged value is not written back: its edit text is already rounded to the field's
  // places, and storing it could lose digits the variable holds.
  if (r.keyCode != kKeyEscape && r.changed) StoreValue(f, text, current);
  // Drawn from the variable, this replaces abandoned typing after Escape and puts an accepted
  // value into its display form, "1/2/2027" into "01/02/27".
  ShowOne(block, st, fieldNo);
  keyCode = r.keyCode;
}

void FieldNext(ScreenBlock& block, int16_t& fieldNo, int16_t keyCode) {
  int n = FieldCount(block);
  if (n == 0) return;
  const FormState& st = StateOf(block);
  int from = std::clamp<int>(fieldNo, 0, n - 1);
  auto stop = [&](int i) { return CanStop(block, st, i); };
  switch (keyCode) {
    case kKeyEnter:
    case kKeyDown:
      // Starts one field on and tries the current field last, so a sole stop keeps the cursor.
      // With 12 fields, 11 being display-only, the step from 10 tries 11 and then (10 + 2) % 12 =
      // 0.
      for (int k = 1; k <= n; ++k)
        if (stop((from + k) % n)) { fieldNo = static_cast<int16_t>((from + k) % n); return; }
      return;
    case kKeyUp:
      // Adding n keeps the index from going negative: one step up from field 0 of 12 gives (0 - 1
      // + 12) % 12 = 11.
      for (int k = 1; k <= n; ++k)
        if (stop((from - k + n) % n)) { fieldNo = static_cast<int16_t>((from - k + n) % n); return; }
      return;
    case kKeyHome:
      for (int i = 0; i < n; ++i)
        if (stop(i)) { fieldNo = static_cast<int16_t>(i); return; }
      return;
    case kKeyEnd:
      for (int i = n - 1; i >= 0; --i)
        if (stop(i)) { fieldNo = static_cast<int16_t>(i); return; }
      return;
    default: return;
  }
}

void FieldPut(ScreenBlock& block, int16_t fieldNo) {
  if (!block.FieldTable || !block.ValueTable) return;
  FormState& st = StateOf(block);
  // Before the first ScreenBegin no page is set and ShowOne would draw nothing, so the page of
  // field 0 is taken, the same one ScreenBegin would choose.
  if (st.page == 0) st.page = PageOf(block.FieldTable[0].Row);
  if (fieldNo == 0) {
    for (int i = 0; i < FieldCount(block); ++i) ShowOne(block, st, i);
  } else {
    ShowOne(block, st, fieldNo);
  }
}

void FieldShow(ScreenBlock& block, int16_t fieldNo) {
  if (!block.FieldTable || !block.ValueTable) return;
  FormState& st = StateOf(block);
  if (st.page == 0) st.page = PageOf(block.FieldTable[0].Row);
  ShowOne(block, st, fieldNo);
}

void FieldMask(ScreenBlock& block, const uint8_t* skippedFields, const uint8_t* hiddenLabels) {
  FormState& st = StateOf(block);
  size_t fieldBytes = (FieldCount(block) + 7) / 8;
  size_t labelBytes = (LabelCount(block) + 7) / 8;
  // Each call replaces both masks. Zeroing them first is what makes nullptr an empty set. The bits
  // are copied, so the caller's arrays may change afterwards.
  st.skipped.assign(fieldBytes, 0);
  st.hidden.assign(labelBytes, 0);
  if (skippedFields) std::memcpy(st.skipped.data(), skippedFields, fieldBytes);
  if (hiddenLabels) std::memcpy(st.hidden.data(), hiddenLabels, labelBytes);
  // Masks set before the first drawing take effect when ScreenBegin draws the page. Fields are not
  // redrawn here, since skipping does not alter how they look.
  if (st.page > 0) RedrawLabels(block, st);
}

void ScreenFields(ScreenBlock& block, int16_t number) {
  FieldShow(block, number);
  // FieldShow ignores a bad number by itself, but the table is read directly below. A block
  // without a field table counts 0 fields and ends here too.
  if (number < 0 || number >= FieldCount(block)) return;
  const FieldEntry& f = block.FieldTable[number];
  Screen().SetCursor(f.Column, ShownRow(f.Row), false);
}

void TitleContextSet(std::string_view program, std::string_view dataSet) {
  TitleContext& t = Title();
  t.program.clear();
  for (char c : program) t.program += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  t.dataSet = std::string(dataSet);
}

void TitleShow(int16_t line, PStrArg text) {
  const TitleContext& t = Title();
  VirtualScreen& s = Screen();
  s.ClearRows(line, line, kAttrTitle);
  s.Put(2, line, t.program, kAttrTitle);
  SysInfo info;
  SysInfoGet(info);
  std::string right(text.view());
  if (!right.empty()) right += ": ";
  right += DateText(info.SystemDate);
  // The text ends one column before the screen's edge: "Date: 12/22/26" has 14 characters and
  // starts in column 66 of 80.
  int rightCol = kScreenCols - static_cast<int>(right.size());
  s.Put(rightCol, line, right, kAttrTitle);
  // The data set goes in the middle, between the program's title and the right-hand text
  // with two blanks each side; a name too long for the room keeps its end.
  std::string set = t.dataSet;
  // The program's title starts in column 2, so "TAVRO" ends in column 6 and, after two blanks, the
  // data set may start in column 9 = 5 + 4. Without any room it is left out.
  int first = static_cast<int>(t.program.size()) + 4;
  int room = rightCol - 2 - first;
  if (room > 0) {
    size_t fit = static_cast<size_t>(room);
    // In a room of 10, "/data/customers/demo" becomes "...rs/demo". A room of 3 or less has no
    // space for the dots and shows only the last characters.
    if (set.size() > fit)
      set = fit > 3 ? "..." + set.substr(set.size() - (fit - 3)) : set.substr(set.size() - fit);
    int width = static_cast<int>(set.size());
    // Centred on the screen, not in the gap: a name of 4 characters starts in column (80 - 4) / 2
    // + 1 = 39, unless a neighbour pushes it aside. The cut above keeps width within room, so the
    // upper bound is not below the lower one, as std::clamp requires.
    int col = std::clamp((kScreenCols - width) / 2 + 1, first, first + room - width);
    s.Put(col, line, set, kAttrTitle);
  }
}

// Needed before a block's memory is used for another block, which would otherwise take over the
// old masks and page along with the address.
void FormForget(const ScreenBlock& block) { States().erase(&block); }

void FormReset() { States().clear(); }

}  // namespace host
