// PICKCARD: the scrolling list of numbered items.
#include "brisel/pickcard.h"

#include <algorithm>

#include "host/keyline.h"
#include "host/screen.h"
#include "host/terminal.h"
#include "host/windows.h"

using namespace host;

// Repeats three steps: draw the rows, read a key, move the cursor. Both cursor and top, the item
// in the first row, are item numbers counted from 1. The loop ends only at a key the switch has no
// case for, and result and position are set only there.
void PickCard(int16_t rows, int16_t width, int16_t count, const PickCardText& text,
              int16_t& position, int16_t& result) {
  const int shown = std::max(0, std::min<int>(rows, count));
  // The top item of the last page: with count 30 and shown 5 it is 26.
  const int lastTop = std::max(1, count - shown + 1);
  int col = 1;
  int row = 1;
  WinCursor(col, row);
  int top = 1;
  int cursor = 1;
  VirtualScreen& screen = Screen();
  for (;;) {
    for (int i = 0; i < shown; ++i) {
      std::string line = text(static_cast<int16_t>(top + i));
      line.resize(static_cast<size_t>(std::max<int16_t>(width, 0)), ' ');
      screen.Put(col, row + i, line, top + i == cursor ? kAttrListCursor : kAttrWindow);
    }
    screen.SetCursor(col, row + (cursor - top), true);
    int16_t code = 0;
    if (!KeyCodeOf(ReadKey(), true, code)) continue;
    switch (code) {
      case kKeyHome:
        cursor = top = 1;
        continue;
      case kKeyEnd:
        cursor = std::max(1, static_cast<int>(count));
        top = lastTop;
        continue;
      case kKeyPgDn:
        cursor = std::min<int>(cursor + shown, std::max(1, static_cast<int>(count)));
        top = std::min(top + shown, lastTop);
        break;
      case kKeyPgUp:
        cursor = std::max(1, cursor - shown);
        top = std::max(1, top - shown);
        break;
      case kKeyListUp:
        if (cursor > 1) --cursor;
        break;
      case kKeyListDown:
        if (cursor < count) ++cursor;
        break;
      default:
        result = code;
        position = code == kKeyEnter && count > 0 ? static_cast<int16_t>(cursor) : 0;
        return;
    }
    // Scrolls just far enough to keep the cursor in view: top 1, cursor 6, shown 5 gives top 2.
    // With shown 0 the lower bound would exceed the upper, which std::clamp does not allow.
    if (shown > 0) top = std::clamp(top, std::max(1, cursor - shown + 1), cursor);
  }
}
