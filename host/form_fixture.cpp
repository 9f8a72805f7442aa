// A small form program for the terminal tests: one form with fields of several formats, a
// function-key line and the host's dialogs, on the real terminal or headless.
//
//   form_fixture [--keys FILE] [--screens FILE] [--record FILE]
//
// Enter and the movement keys go from field to field; F5 asks "Delete OK?", F6 asks for a
// line number, F7 shows message 0; Escape asks "Are You Sure?" and ends on Yes; Y on the last
// field ends too. The exit status is 0 (or 4 when a key script runs out).
#include <cstdio>
#include <cstring>
#include <string>

#include "host/dates.h"
#include "host/decimal.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "host/messages.h"
#include "host/screenblock.h"
#include "host/sysinfo.h"
#include "host/terminal.h"
#include "host/windows.h"

using namespace host;

namespace {

struct Form {
  PStr<20> name;
  Decimal10 amount;
  DateField date;
  PStr<1> type;
  I32 quantity;
  uint8_t account[6];
  uint8_t ok;
};

const char* const kLabelTexts[] = {"Screen 1 of 1: Test Form", "Name........", "Amount......",
                                   "Date........", "Type........", "Quantity....", "Account.....",
                                   "OK? (Y/N)"};
const uint8_t kLabelRows[] = {3, 5, 6, 7, 8, 9, 10, 12};
const uint8_t kLabelCols[] = {28, 3, 3, 3, 3, 3, 3, 3};

}  // namespace

// Draws and runs the form until the user leaves.
static int RunForm() {
  Form cur{}, prev{};
  cur.date = DateOf(2026, 12, 22);
  cur.type.assign("I");
  prev = cur;

  LabelEntry labels[8];
  for (int i = 0; i < 8; ++i)
    labels[i] = LabelEntry{kLabelCols[i], kLabelRows[i], 1, 1,
                           static_cast<uint8_t>(std::strlen(kLabelTexts[i])), 200, kLabelTexts[i]};
  FieldEntry fields[7] = {
      {16, 5, 1, 20, 1, 0, kFmtText, 0, {}},
      {16, 6, 1, 10, 2, 0, kFmtAmount, 0, {}},
      {16, 7, 1, 8, 3, 0x80, kFmtDate, 0, {}},
      {16, 8, 1, 20, 4, 0x80, kFmtChoice, 0, {}},
      {16, 9, 1, 6, 5, 0, kFmtQuantity, 0, {}},
      {16, 10, 1, 14, 6, 0, kFmtAccount, 0, {}},
      {13, 12, 1, 1, 7, 0x80, kFmtOkYesNo, 0, {}},
  };
  fields[1].Param.Places = 2;
  fields[3].Param.ChoiceText = "I=Invoice,R=Received on Account,V=Void";
  ValueEntry values[7] = {{&cur.name, &prev.name},         {&cur.amount, &prev.amount},
                          {&cur.date, &prev.date},         {&cur.type, &prev.type},
                          {&cur.quantity, &prev.quantity}, {cur.account, prev.account},
                          {&cur.ok, &prev.ok}};
  ScreenBlock block{7, 0, labels, 6, 0, fields, values};

  TitleShow(1, "Date");
  KeyLineBegin();
  KeyLabel(5, 20, "F5:Delete");
  KeyLabel(6, 5, "F6:Line");
  KeyLabel(7, 6, "F7:Message");
  uint16_t status = 0;
  ScreenBegin(status, block);
  int16_t field = 0;
  int16_t line = 1;
  for (;;) {
    int16_t key = 0;
    FieldEdit(block, field, key);
    if (key == 3) {
      uint8_t answer = 0;
      ScreenSave();
      WinOpen(27, 22, 49, 22);
      WinGoto(1, 1);
      WinWrite("Are You Sure? (Y/N) ");
      int16_t k = 0;
      do {
        WinGoto(22, 1);
        InputYesNo(' ', answer, k);
      } while (k != 0 && k != 3);
      WinClose();
      ScreenRestore();
      if (k == 0 && answer == 1) return 0;
      continue;
    }
    if (key == 20) {
      MsgText("F5 pressed");
      continue;
    }
    if (key == 5) {
      ScreenSave();
      WinOpen(30, 12, 49, 12);
      WinGoto(1, 1);
      WinWrite("Line Number");
      int32_t n = line;
      int16_t k = 0;
      WinGoto(13, 1);
      InputNumber(4, n, k);
      if (k != 3) line = static_cast<int16_t>(n);
      WinClose();
      ScreenRestore();
      continue;
    }
    if (key == 6) {
      MsgParams params{};
      MsgParamNumber(params, 105, 1);
      MsgParamText(params, "fixture", 2);
      MsgShow(0, 3, params, "FIXTURE");
      continue;
    }
    prev = cur;
    if (field == 6 && key == 0 && cur.ok == 1) return 0;
    FieldNext(block, field, key);
  }
}

int main(int argc, char** argv) {
  TerminalOptions options;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--keys") options.Keys = argv[i + 1];
    else if (a == "--screens") options.Screens = argv[i + 1];
    else if (a == "--record") options.Record = argv[i + 1];
    else {
      std::fprintf(stderr, "form_fixture: unknown option %s\n", a.c_str());
      return 2;
    }
  }
  const uint16_t noAccount[3] = {0, 0, 0};
  SysInfoSet("", DateOf(2026, 12, 22), noAccount);
  TitleContextSet("fixture", "demo");
  std::string error;
  if (!TerminalStart(options, error)) {
    std::fprintf(stderr, "form_fixture: %s\n", error.c_str());
    return 2;
  }
  int status = RunForm();
  TerminalStop();
  return status;
}
