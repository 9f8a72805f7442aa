// The pick-list engine: a window of lines over a key range, read a page at a time.
#include "host/lists.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "host/acctext.h"
#include "host/dates.h"
#include "host/decimal.h"
#include "host/fields.h"
#include "host/filedef.h"
#include "host/keyline.h"
#include "host/screen.h"
#include "host/storage.h"
#include "host/terminal.h"
#include "host/windows.h"

namespace host {

namespace {

using Record = std::vector<uint8_t>;

std::string Fit(std::string text, int width, bool right) {
  if (static_cast<int>(text.size()) > width) return right ? std::string(width, '*') : text.substr(0, width);
  return right ? std::string(width - text.size(), ' ') + text : text + std::string(width - text.size(), ' ');
}

// Bytes the value of a column type takes in the record (a text: its length byte and width).
int ValueSize(const ListColumn& c) {
  switch (c.Type.get()) {
    case kListFlag: return 1;
    case kListInt16: return 2;
    case kListText: return 1 + c.Width;
    case kListAmount: return 10;
    case kListInt32:
    case kListDate: return 4;
    case kListAccount: return 6;
    default: return 0;
  }
}

std::string ValueText(const ListColumn& c, const uint8_t* rec, int length) {
  const uint8_t* p = rec + c.Offset.get();
  int width = c.Width;
  int room = length - c.Offset.get();
  // A column that lies outside the record shows blank; a text never reads past the record.
  if (ValueSize(c) == 0 || room < (c.Type.get() == kListText ? 1 : ValueSize(c))) return std::string(width, ' ');
  switch (c.Type.get()) {
    case kListFlag: {
      uint8_t b = p[0];
      std::string t = b == 0 ? " " : b == 1 ? "Y" : (b >= 32 ? std::string(1, static_cast<char>(b)) : " ");
      return Fit(t, width, false);
    }
    case kListInt16: return Fit(std::to_string(LoadLE<int16_t>(p)), width, true);
    case kListText: {
      int n = std::min({static_cast<int>(p[0]), width, room - 1});
      return Fit(std::string(reinterpret_cast<const char*>(p + 1), n), width, false);
    }
    case kListAmount: {
      Decimal10 d;
      std::memcpy(&d, p, sizeof d);
      return FormatAmount(d, 2, width);
    }
    case kListInt32: return Fit(std::to_string(LoadLE<int32_t>(p)), width, true);
    case kListDate: return Fit(DateText(LoadLE<int32_t>(p)), width, false);
    case kListAccount: return Fit(GLAccountText(p, NoAccountAs::Zeros), width, false);
    default: return std::string(width, ' ');
  }
}

// One list over an open handle: the page of lines on view, read from the file as it moves.
class PickList {
 public:
  PickList(Handle h, int length, const ListColumn* columns, int columnCount, int rows,
           const std::string& low, const std::string& high)
      : h_(h), length_(length), columns_(columns), columnCount_(columnCount), rows_(rows),
        low_(low), high_(high), scratch_(static_cast<size_t>(length)) {}

  // Fills the first page from the record whose key is the first >= the low key. False when
  // the range holds no record.
  bool Open(const void* lowRecord) {
    std::memcpy(scratch_.data(), lowRecord, length_);
    if (!Read(kReadGreaterOrEqual)) return false;
    lines_.assign(1, scratch_);
    FillForward();
    cursor_ = 0;
    return true;
  }

  void Down() {
    if (cursor_ + 1 < static_cast<int>(lines_.size())) {
      ++cursor_;
      return;
    }
    if (!After(lines_.back())) return;
    lines_.push_back(scratch_);
    if (static_cast<int>(lines_.size()) > rows_) lines_.pop_front();
    cursor_ = static_cast<int>(lines_.size()) - 1;
  }

  void Up() {
    if (cursor_ > 0) {
      --cursor_;
      return;
    }
    if (!Before(lines_.front())) return;
    lines_.push_front(scratch_);
    if (static_cast<int>(lines_.size()) > rows_) lines_.pop_back();
    cursor_ = 0;
  }

  void PageDown() {
    std::vector<Record> more;
    Record last = lines_.back();
    while (static_cast<int>(more.size()) < rows_ && After(last)) {
      more.push_back(scratch_);
      last = scratch_;
    }
    if (more.empty()) {
      cursor_ = static_cast<int>(lines_.size()) - 1;
      return;
    }
    for (Record& r : more) {
      lines_.push_back(std::move(r));
      if (static_cast<int>(lines_.size()) > rows_) lines_.pop_front();
    }
  }

  void PageUp() {
    std::vector<Record> more;
    Record first = lines_.front();
    while (static_cast<int>(more.size()) < rows_ && Before(first)) {
      more.push_back(scratch_);
      first = scratch_;
    }
    if (more.empty()) {
      cursor_ = 0;
      return;
    }
    for (Record& r : more) {
      lines_.push_front(std::move(r));
      if (static_cast<int>(lines_.size()) > rows_) lines_.pop_back();
    }
  }

  void Home(const void* lowRecord) { Open(lowRecord); }

  void End(const void* highRecord) {
    std::deque<Record> page;
    std::memcpy(scratch_.data(), highRecord, length_);
    if (Read(kReadGreaterOrEqual, false)) {
      std::string key;
      KeyedKeyOf(h_, scratch_.data(), key);
      // Records whose key equals the high key belong to the range: pass them. When the file
      // ends among them, the handle stays on the last one, which then ends the page.
      while (key == high_) {
        Record equal = scratch_;
        if (!Read(kReadNext, false)) {
          page.push_front(std::move(equal));
          break;
        }
        KeyedKeyOf(h_, scratch_.data(), key);
      }
    }
    while (static_cast<int>(page.size()) < rows_ && Read(kReadPrevious)) page.push_front(scratch_);
    if (page.empty()) return;
    lines_ = std::move(page);
    cursor_ = static_cast<int>(lines_.size()) - 1;
  }

  // Reads the page again after the file may have changed under it: from its first line, or
  // the record now after it, filled up from before it when the range ends early (the end of
  // the range when nothing is left from the first line on). The cursor keeps its record, or
  // goes to the one now after it, or to the last line. False when the range is empty.
  bool Reload(const void* highRecord) {
    posValid_ = false;
    int cursor = cursor_;
    Record first = lines_.front();
    lines_.clear();
    std::memcpy(scratch_.data(), first.data(), length_);
    if (Read(kReadGreaterOrEqual)) {
      lines_.push_back(scratch_);
      FillForward();
      while (static_cast<int>(lines_.size()) < rows_ && Before(lines_.front())) {
        lines_.push_front(scratch_);
        ++cursor;
      }
    } else {
      End(highRecord);
    }
    if (lines_.empty()) return false;
    cursor_ = std::min(cursor, static_cast<int>(lines_.size()) - 1);
    return true;
  }

  const std::deque<Record>& Lines() const { return lines_; }
  int Cursor() const { return cursor_; }
  const Record& Current() const { return lines_[cursor_]; }

 private:
  // Reads by mode into scratch_; with `ranged`, a record outside the range counts as none.
  bool Read(int16_t mode, bool ranged = true) {
    Status st = kStatusOk;
    KeyedRead(st, h_, scratch_.data(), mode);
    if (st != kStatusOk) {
      // A failed next or previous leaves the handle where it was; a failed search moves it.
      if (mode != kReadNext && mode != kReadPrevious) posValid_ = false;
      return false;
    }
    pos_ = scratch_;
    posValid_ = true;
    return !ranged || InRange(scratch_);
  }

  bool InRange(const Record& r) const {
    std::string key;
    if (KeyedKeyOf(h_, r.data(), key) != kStatusOk) return false;
    return key >= low_ && key <= high_;
  }

  // Puts the handle on record r (the first record with r's bytes among those with its key).
  bool SeekTo(const Record& r) {
    if (posValid_ && pos_ == r) return true;  // already there: scrolling reads one record a key
    std::memcpy(scratch_.data(), r.data(), length_);
    if (!Read(kReadGreaterOrEqual, false)) return false;
    for (int guard = 0; guard < 100000; ++guard) {
      if (std::memcmp(scratch_.data(), r.data(), length_) == 0) return true;
      if (!Read(kReadNext, false)) return false;
    }
    return false;
  }

  // scratch_ := the record after (before) r within the range.
  bool After(const Record& r) { return SeekTo(r) && Read(kReadNext); }
  bool Before(const Record& r) { return SeekTo(r) && Read(kReadPrevious); }

  void FillForward() {
    while (static_cast<int>(lines_.size()) < rows_ && Read(kReadNext)) lines_.push_back(scratch_);
  }

  Handle h_;
  int length_;
  const ListColumn* columns_;
  int columnCount_;
  int rows_;
  std::string low_, high_;
  Record scratch_;
  Record pos_;              // the record the handle is on, when posValid_
  bool posValid_ = false;
  std::deque<Record> lines_;
  int cursor_ = 0;
};

// Runs a list in the window (left, top, right, bottom): header on the first inner row, lines
// below it. Function keys are ignored unless functionKeys; onKey, when given, acts on them
// with the list drawn. Returns the result byte.
uint8_t RunList(Handle h, int length, int16_t columnCount, std::string_view header,
                const ListColumn* columns, int left, int top, int right, int bottom,
                void* lowRecord, const void* highRecord, bool functionKeys,
                const ListKeyAction& onKey) {
  if (length <= 0 || !lowRecord || !highRecord) return kListEmpty;
  std::string lowKey, highKey;
  if (KeyedKeyOf(h, lowRecord, lowKey) != kStatusOk || KeyedKeyOf(h, highRecord, highKey) != kStatusOk)
    return kListEmpty;
  if (bottom - top < 3) bottom = top + 3;
  int rows = bottom - top - 2;
  int width = right - left - 1;
  PickList list(h, length, columns, columnCount, rows, lowKey, highKey);
  if (!list.Open(lowRecord)) return kListEmpty;

  // The caller's record receives the record under the cursor before an action; the range's
  // low end stays this.
  const auto* lowBytes = static_cast<const uint8_t*>(lowRecord);
  const Record low(lowBytes, lowBytes + length);

  ScreenImage before = Screen().Image();
  VirtualScreen& s = Screen();
  auto drawWindow = [&] {
    WinOpen(static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(right),
            static_cast<int16_t>(bottom));
    s.Put(left + 1, top + 1, header.substr(0, std::max(0, width)), kAttrListHeader);
    s.Paint(left + 1, top + 1, width, kAttrListHeader);
  };
  drawWindow();
  uint8_t result = kListEscape;
  for (;;) {
    const auto& lines = list.Lines();
    for (int i = 0; i < rows; ++i) {
      int row = top + 2 + i;
      if (i < static_cast<int>(lines.size())) {
        uint8_t attr = i == list.Cursor() ? kAttrListCursor : kAttrWindow;
        s.Put(left + 1, row, ListLineText(columns, columnCount, lines[i].data(), length, width), attr);
      } else {
        s.Fill(left + 1, row, width, ' ', kAttrWindow);
      }
    }
    s.SetCursor(left + 1, top + 2 + list.Cursor(), false);
    Key key = ReadKey();
    int16_t code = 0;
    if (!KeyCodeOf(key, true, code)) continue;
    const bool functionKey = FunctionKeyNumber(key.id) != 0;
    if (functionKey && !functionKeys) continue;
    switch (code) {
      case kKeyListUp: list.Up(); continue;
      case kKeyListDown: list.Down(); continue;
      case kKeyPgUp: list.PageUp(); continue;
      case kKeyPgDn: list.PageDown(); continue;
      case kKeyHome: list.Home(low.data()); continue;
      case kKeyEnd: list.End(highRecord); continue;
      case kKeyEscape: result = kListEscape; break;
      default:
        // Enter picks; a labelled function key acts, or ends the list with its code. Each
        // leaves the record under the cursor in the caller's record.
        std::memcpy(lowRecord, list.Current().data(), length);
        result = static_cast<uint8_t>(code);
        if (functionKey && onKey && onKey(code)) {
          if (!list.Reload(highRecord)) {
            result = kListEmpty;
            break;
          }
          // The window again, whatever the action drew, over the file as it now is.
          WinClose();
          s.SetImage(before);
          drawWindow();
          continue;
        }
        break;
    }
    break;
  }
  // Escape and an emptied range leave the caller's record as it came, actions or not.
  if (result == kListEscape || result == kListEmpty) std::memcpy(lowRecord, low.data(), length);
  WinClose();
  Screen().SetImage(before);
  return result;
}

}  // namespace

std::string ListLineText(const ListColumn* columns, int16_t columnCount, const void* record,
                         int recordLength, int width) {
  std::string line(std::max(0, width), ' ');
  const uint8_t* rec = static_cast<const uint8_t*>(record);
  for (int i = 0; i < columnCount; ++i) {
    const ListColumn& c = columns[i];
    std::string v = ValueText(c, rec, recordLength);
    int at = c.Column - 1;
    for (size_t k = 0; k < v.size(); ++k) {
      int pos = at + static_cast<int>(k);
      if (pos >= 0 && pos < width) line[pos] = v[k];
    }
  }
  return line;
}

void ListPick(PStrArg path, int16_t keyNo, int16_t columnCount, PStrArg header, const ListColumn* columns,
              int16_t left, int16_t top, int16_t right, int16_t bottom, void* lowRecord,
              const void* highRecord, uint8_t& result) {
  result = kListEmpty;
  FileDef def;
  if (FileDefinition(path.view(), def) != kStatusOk) return;
  Status st = kStatusOk;
  Handle h = kNoHandle;
  KeyedOpen(st, path, keyNo, kOpenReadOnly, h);
  if (st != kStatusOk) return;
  result = RunList(h, def.RecordLength, columnCount, header.view(), columns, left, top, right, bottom,
                   lowRecord, highRecord, false, nullptr);
  KeyedClose(st, h);
}

void ListPickEx(int16_t handle, int16_t recordLength, int16_t columnCount, PStrArg header,
                const ListColumn* columns, void* lowRecord, const void* highRecord, uint8_t& result,
                const ListKeyAction& onKey) {
  result = RunList(handle, recordLength, columnCount, header.view(), columns, 1, 1, kScreenCols, 24,
                   lowRecord, highRecord, true, onKey);
}

}  // namespace host
