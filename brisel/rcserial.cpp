// RCSERIAL: the serial field of a page line and the serial-number window.
#include "brisel/rcserial.h"

#include <algorithm>

#include "brisel/rcform.h"
#include "gls/glays.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "host/windows.h"
#include "ics/icrcser.h"

using namespace host;

PStr<41> SerialLabel[kPageLines + 1]{};

namespace {

constexpr const char* kOnePieceLabel = "Serial No";
constexpr const char* kPiecesLabel = "Show Serial Numbers? (Y/N)";
constexpr uint8_t kOnePieceLabelWidth = 10;
constexpr uint8_t kPiecesLabelWidth = 26;

// Offsets of the serial fields from the first field of their page line.
constexpr int16_t kLabelOffset = 7;
constexpr int16_t kEntryOffset = 8;

// What a hidden entry field shows: nothing.
PStr<20> Blank{};

int32_t Pieces(const ReceiptLine& line) {
  return line.Detail.QtyReceived < 0 ? -line.Detail.QtyReceived : line.Detail.QtyReceived;
}

void BindEntry(int16_t field, uint8_t column, uint8_t width, FieldFormat format, uint16_t code,
               void* current, void* previous) {
  FieldEntry& entry = FormField(field);
  entry.Column = column;
  entry.Width = width;
  entry.Format = format;
  entry.Code = code;
  FormValue(field) = {current, previous};
}

void BindBlank(int16_t field) { BindEntry(field, 17, 20, kFmtText, 304, &Blank, &Blank); }

}  // namespace

void ConfigureSerialField(int16_t k) {
  ReceiptLine& line = LinePage[k];
  ReceiptLine& prev = PrevLinePage[k];
  const int16_t labelField = static_cast<int16_t>(kFirstFieldOfLine[k] + kLabelOffset);
  const int16_t entryField = static_cast<int16_t>(kFirstFieldOfLine[k] + kEntryOffset);
  const bool shown = line.Serialized != 0 && line.Detail.QtyReceived != 0;
  SkipField(labelField, !shown);
  SkipField(entryField, !shown);
  PassFieldMasks();
  ScreenBlock& form = ReceiptForm();
  FieldEntry& label = FormField(labelField);
  if (!shown) {
    SerialLabel[k].clear();
    label.Width = kPiecesLabelWidth;
    BindBlank(entryField);
  } else if (Pieces(line) > 1) {
    line.Detail.SerialNo = kUnknownSerial;
    prev.Detail.SerialNo = kUnknownSerial;
    BindBlank(entryField);
    FieldShow(form, entryField);
    SerialLabel[k] = kPiecesLabel;
    label.Width = kPiecesLabelWidth;
    BindEntry(entryField, 34, 1, kFmtYesNo, 306, &line.ShowSerials, &prev.ShowSerials);
  } else {
    SerialLabel[k] = kOnePieceLabel;
    label.Width = kOnePieceLabelWidth;
    BindEntry(entryField, 17, 20, kFmtText, 304, &line.Detail.SerialNo, &prev.Detail.SerialNo);
  }
  FieldShow(form, labelField);
  FieldShow(form, entryField);
}

void SerialField() {
  if (KeyCode == kRKUp) return;
  ReceiptLine& line = LinePage[CurLine];
  if (Pieces(line) > 1) {
    if (!line.ShowSerials) return;
    SerialWindow(line);
    line.ShowSerials = 0;
  } else if (SameText(line.Detail.SerialNo, PrevLinePage[CurLine].Detail.SerialNo)) {
    return;
  }
  LookupResult = kLookupChanged;
  ReceiptChanged = 1;
}

void SerialStateCheck(int16_t k) {
  if (!PrevLinePage[k].Serialized || LinePage[k].Serialized) return;
  FreeSerialChain(PrevLinePage[k]);
  LinePage[k].FirstSerialBlock = 0;
  ConfigureSerialField(k);
}

// ---- The serial-number window ------------------------------------------------------------

namespace {

constexpr int16_t kSlots = kSerialSlotsPerBlock;
constexpr int16_t kMaxBlocks = 30;
constexpr int16_t kQuestion = kSlots + 1;  // the position of "OK? (Y/N)"
constexpr int16_t kKeyDelete = 20;        // F4 "F4:Delete"

// The window over one line's chain: the block on view and where it stands in the chain.
struct SerialWindowState {
  ReceiptLine* line = nullptr;
  int32_t pieces = 0;   // n: |QtyReceived|
  int16_t entered = 0;  // slots of the chain holding a serial number
  SerialBlock block{};  // the block on view
  int16_t number = 1;   // its position in the chain, from 1
  int32_t recno = 0;    // its record, 0 while it is not in the file
  int16_t blocks = 0;   // blocks of the chain in the file
  int32_t lastRec = 0;  // the chain's last block, 0 none
};

// Pieces that slots of block number b stand for (0 to 30).
int32_t PiecesInBlock(const SerialWindowState& w, int16_t b) {
  return std::clamp<int32_t>(w.pieces - kSlots * (b - 1), 0, kSlots);
}

constexpr int16_t kSlotWidth = 20;

// Slot s at its place in three columns of ten; the host keeps the rightmost column's text
// inside the window's frame.
void SlotPlace(int16_t s) {
  WinGoto(static_cast<int16_t>((s - 1) / 10 * 26 + 6), static_cast<int16_t>((s - 1) % 10 + 6));
}

void ShowSlot(const SerialWindowState& w, int16_t s) {
  SlotPlace(s);
  std::string text(w.block.Serial[s - 1].SerialNo.view());
  text.resize(kSlotWidth, ' ');
  WinWrite(text);
}

void ShowCounts(const SerialWindowState& w) {
  WinGoto(56, 3);
  WinWriteNum(w.entered, 3);
  WinGoto(56, 4);
  WinWriteNum(static_cast<int32_t>(w.pieces - w.entered), 3);
}

bool IsLastBlock(const SerialWindowState& w) { return w.number >= w.blocks; }

void ShowBlock(const SerialWindowState& w) {
  for (int16_t s = 1; s <= kSlots; ++s) ShowSlot(w, s);
  WinGoto(35, 17);
  WinWrite(IsLastBlock(w) ? "OK? (Y/N)" : "         ");
}

bool HoldsSerial(const SerialBlock& block) {
  return std::any_of(std::begin(block.Serial), std::end(block.Serial), IsEnteredSerial);
}

// The last slot of the block on view that holds a serial number, at least 1.
int16_t LastEnteredSlot(const SerialWindowState& w) {
  for (int16_t s = kSlots; s > 1; --s)
    if (IsEnteredSerial(w.block.Serial[s - 1])) return s;
  return 1;
}

// Stores the block on view: written back when it is in the file (it belongs to the line
// again, whatever trimming had freed), else added to the end of the chain.
void StoreBlock(SerialWindowState& w) {
  w.block.Freed = 0;
  if (w.recno != 0) {
    WrSER(w.block, w.recno);
    return;
  }
  AddSerialBlock(*w.line, w.block, w.lastRec, w.recno);
  w.lastRec = w.recno;
  w.blocks = w.number;
}

// Goes to block number target (1 to 30, starting within the quantity, at most one past the
// chain's end, the block on view counted), storing the block on view first; false when there
// is no such block.
bool MoveToBlock(SerialWindowState& w, int16_t target) {
  const int16_t known = std::max(w.blocks, w.number);
  if (target < 1 || target > kMaxBlocks || PiecesInBlock(w, target) == 0 ||
      target == w.number || target > known + 1)
    return false;
  StoreBlock(w);
  int32_t rec = target == 1              ? w.line->FirstSerialBlock
                : target == w.number + 1 ? int32_t{w.block.NextBlock}
                                         : int32_t{w.block.PrevBlock};
  if (rec == 0) {  // past the end of the chain: a new block
    ClearRecord(w.block);
    w.recno = 0;
  } else {
    RdSER(w.block, rec);
    w.recno = rec;
  }
  w.number = target;
  ShowBlock(w);
  return true;
}

// The line's chain as it is in the file: its length and last block.
void WalkChain(SerialWindowState& w) {
  w.blocks = 0;
  w.lastRec = 0;
  SerialBlock block{};
  for (int32_t rec = w.line->FirstSerialBlock; rec != 0 && w.blocks < kMaxBlocks;
       rec = block.NextBlock) {
    RdSER(block, rec);
    w.lastRec = rec;
    ++w.blocks;
  }
}

// One slot edited; returns the slot position that follows.
int16_t EditSlot(SerialWindowState& w, int16_t s, bool& leave) {
  SerialSlot& slot = w.block.Serial[s - 1];
  bool was = IsEnteredSerial(slot);
  SlotPlace(s);
  int16_t key = kRKEnter;
  InputText(slot.SerialNo, kSlotWidth, key);
  if (key == kRKDown || key == kKeyDelete) slot.SerialNo = kUnknownSerial;
  w.entered = static_cast<int16_t>(w.entered + IsEnteredSerial(slot) - was);
  ShowSlot(w, s);
  switch (key) {
    case kRKEnter:
      if (s < PiecesInBlock(w, w.number)) return static_cast<int16_t>(s + 1);
      if (MoveToBlock(w, static_cast<int16_t>(w.number + 1))) return 1;
      return kQuestion;
    case kRKFinish: return kQuestion;
    case kRKUp: return static_cast<int16_t>(s - 1);
    case kRKEscape: {
      uint8_t answer = 0;
      AreYouSure(answer);
      leave = answer == 3;
      return s;
    }
    case kRKFirstPage: return MoveToBlock(w, 1) ? 1 : s;
    case kRKNextPage: return MoveToBlock(w, static_cast<int16_t>(w.number + 1)) ? 1 : s;
    case kRKPrevPage: return MoveToBlock(w, static_cast<int16_t>(w.number - 1)) ? 1 : s;
    default: return s;
  }
}

// "OK? (Y/N)"; returns the slot position that follows.
int16_t AskDone(SerialWindowState& w, bool& leave) {
  WinGoto(45, 17);
  CursorStyle(1);
  uint8_t answer = 1;
  int16_t key = kRKEnter;
  InputYesNo('Y', answer, key);
  CursorStyle(306);
  switch (key) {
    case kRKEnter:
      if (!answer) return 0;
      StoreBlock(w);
      leave = true;
      return kQuestion;
    case kRKUp: return LastEnteredSlot(w);
    case kRKEscape: {
      uint8_t sure = 0;
      AreYouSure(sure);
      leave = sure == 3;
      return kQuestion;
    }
    default: return kQuestion;
  }
}

}  // namespace

void SerialWindow(ReceiptLine& line) {
  SerialWindowState w;
  w.line = &line;
  w.pieces = Pieces(line);
  int32_t countedLast = 0;
  int16_t countedBlocks = 0;
  w.entered = CountSerials(line.FirstSerialBlock, countedLast, countedBlocks);
  WalkChain(w);
  if (line.FirstSerialBlock != 0) {
    RdSER(w.block, line.FirstSerialBlock);
    w.recno = line.FirstSerialBlock;
  }

  const uint8_t keysShown = LineKeysShown;
  KeyLineBegin();
  KeyLabel(4, kKeyDelete, "F4:Delete");
  KeyEnable(2);
  CursorStyle(306);
  WinOpen(2, 6, 78, 24);
  WinGoto(2, 2);
  WinWrite(line.Detail.ItemID);
  WinGoto(46, 2);
  WinWrite(line.Detail.QtyReceived < 0 ? "Returned " : "Received ");
  WinGoto(56, 2);
  WinWriteNum(w.pieces, 3);
  WinGoto(2, 3);
  WinWrite(line.ItemDescription);
  WinGoto(46, 3);
  WinWrite("Entered  ");
  WinGoto(46, 4);
  WinWrite("Remaining");
  WinGoto(2, 5);
  WinWrite("Serial Numbers:");
  ShowBlock(w);

  int16_t s = HoldsSerial(w.block) ? kQuestion : 1;
  bool leave = false;
  while (!leave && s >= 1 && s <= kQuestion) {
    ShowCounts(w);
    if (s < kQuestion && s > PiecesInBlock(w, w.number)) s = kQuestion;
    if (s == kQuestion && !IsLastBlock(w) &&
        MoveToBlock(w, static_cast<int16_t>(w.number + 1))) {
      s = 1;
      continue;
    }
    s = s == kQuestion ? AskDone(w, leave) : EditSlot(w, s, leave);
    if (s == 0) {
      if (w.number == 1 || !MoveToBlock(w, static_cast<int16_t>(w.number - 1)))
        s = 1;
      else
        s = kSlots;
    }
  }
  WinClose();
  KeyOp13_D(2);
  LineKeysShown = 0;
  if (keysShown) ShowLineKeys(true);
}
