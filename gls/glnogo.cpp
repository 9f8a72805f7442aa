// GLNOGO: change-conflict messages.
#include "gls/glnogo.h"

#include <string>

#include "host/windows.h"

using namespace host;

namespace {

// Shows the change-conflict messages, each in a framed window over the current screen. Every
// message calls FrameOpen, writes its lines and calls FrameClose, and the two must stay paired so
// that the saved screen comes back. Two messages work out a position from the length of the
// caller's words; the item message uses fixed windows.
constexpr int16_t kCursorStyle = 175;
constexpr int16_t kCursorStyleAssigned = 176;

void FrameOpen(int16_t cursorStyle, int16_t left, int16_t top, int16_t right, int16_t bottom,
               int16_t column) {
  ScreenSave();
  ScreenMode(1);
  CursorStyle(cursorStyle);
  WinOpen(left, top, right, bottom);
  // The position counts from the window's corner: column 3 in a window at 17, 4 is screen column
  // 19, row 5.
  WinGoto(column, 2);
}

void FrameClose() {
  // This waits for the user's key, so it must come before the window closes or the message would
  // vanish unread.
  TitleClear();
  WinClose();
  ScreenRestore();
}

std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

}  // namespace

void ItemConflictMessage(bool deleted) {
  if (deleted) {
    FrameOpen(kCursorStyle, 17, 4, 63, 10, 3);
    WinWrite("The item has been deleted for which");
    WinNewLine();
    WinWrite("you are making changes.");
  } else {
    FrameOpen(kCursorStyle, 16, 4, 64, 13, 3);
    WinWrite("An entry has been made that affects");
    WinNewLine();
    WinWrite("the item you are changing.");
    WinNewLine();
    WinWrite("You need to re-enter the information");
    WinNewLine();
    WinWrite("for this item.");
  }
  FrameClose();
}

void NumberTakenWindow(int documentLength, int numberLength, int16_t& left, int16_t& right) {
  // For "Receipt" and "Number", (53 - 13) / 2 = 20 gives columns 18 and 62. Longer words make w
  // smaller and the window wider on both sides, with the two columns still adding up to 80.
  int w = (53 - (documentLength + numberLength)) / 2;
  left = static_cast<int16_t>(w - 2);
  right = static_cast<int16_t>(82 - w);
}

void NumberTakenMessage(bool userEntered, PStrArg newNumber, PStrArg documentWord,
                        PStrArg numberWord) {
  std::string_view d = documentWord.view();
  std::string_view w = numberWord.view();
  int16_t left = 0;
  int16_t right = 0;
  NumberTakenWindow(static_cast<int>(d.size()), static_cast<int>(w.size()), left, right);
  FrameOpen(userEntered ? kCursorStyle : kCursorStyleAssigned, left, 4, right, 14, 3);
  WinWrite(Join({"While you were adding this ", d, ","}));
  WinNewLine();
  if (userEntered) {
    WinWrite(Join({"someone else used this ", d, " ", w, "."}));
    WinNewLine();
    WinNewLine();
    WinWrite(Join({"You must enter another ", d, " ", w, "."}));
  } else {
    WinWrite(Join({"the system assigned the ", d, " ", w}));
    WinNewLine();
    WinWrite("to someone else.");
    WinNewLine();
    WinNewLine();
    WinWrite(Join({"The new system assigned ", w, " for this "}));
    WinNewLine();
    // No new line follows, so the number and the full stop land on this line: "Receipt is 1234 .".
    WinWrite(Join({d, " is "}));
    // The host's window services write in the window's one attribute; the number is
    // written in it too.
    WinWrite(newNumber);
    WinWrite(" .");
  }
  FrameClose();
}

void RecordChangedMessage(PStrArg recordWord, bool deleted) {
  std::string_view r = recordWord.view();
  // A longer word moves the text left: "vendor" gives (39 - 6) / 2 = 16, which is screen column 25
  // in a window starting at 10.
  int w = (39 - static_cast<int>(r.size())) / 2;
  // A word of 38 or more characters gives 0 or less, which is no usable column, so the text starts
  // at column 2.
  if (w < 1) w = 2;
  FrameOpen(kCursorStyle, 10, 4, 70, 12, static_cast<int16_t>(w));
  WinWrite(Join({"The ", r, " had been ", deleted ? "deleted" : "changed"}));
  WinNewLine();
  WinWrite("while you were making changes.");
  WinNewLine();
  WinNewLine();
  WinWrite("You need to re-enter your changes.");
  FrameClose();
}
