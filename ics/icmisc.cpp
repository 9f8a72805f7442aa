// ICMISC: start-up check and stamp, date range, small messages.
#include "ics/icmisc.h"

#include <string>

#include "gls/glstatus.h"
#include "host/messages.h"
#include "host/sysinfo.h"
#include "host/windows.h"
#include "ics/icfile.h"
#include "ics/icperiod.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"

using namespace host;

Decimal10 ZeroAmount;

namespace {

constexpr int16_t kKindError = 3;

[[noreturn]] void StopWith(int16_t message, PStrArg where) {
  MsgParams none{};
  MsgShow(message, kKindError, none, where);
  ICFatalStop();
}

}  // namespace

void InitGL() {
  ScreenMode(3);
  CursorStyle(0);
  SysInfoGet(SysInfoRec);
  Status st = kStatusOk;
  ReadGLStatus(st, GLStatusRec);
  if (st != kStatusOk) StopWith(1, "InitIC- read GL");
  if (GLStatusRec.GLReady == 0) StopWith(2, "Init IC");
  DecFromLong(0, ZeroAmount);
}

void InitIC(uint8_t level) {
  InitGL();
  Status st = kStatusOk;
  OpenICFile(st, kICStatusFile, 1);
  ReadICStatus(st, ICStatusRec);
  // A missing record (an empty file: 101) or a missing file (never opened: 103) both mean
  // that the inventory part has not been set up.
  if (st == kStatusNotOpen || st == kStatusNotFound) StopWith(3, "Init IC");
  if (st != kStatusOk) StopWith(1, "InitIC- read status");
  if (level > ICStatusRec.SetupLevel) {
    switch (ICStatusRec.SetupLevel) {
      case 0: StopWith(3, "Init IC");
      case 1: StopWith(9, "Init IC");
      case 3: StopWith(10, "Init IC");
      default: break;
    }
  }
  if ((level == 4 || level == 5) && !ICPeriodOpen()) StopWith(165, "Init IC");
  if (level == 5) return;
  // The stamp is re-read and written inside one transaction. A record that could not be
  // re-read is not written back (it would overwrite the stored one with what the read left),
  // and a failed write is undone; the stamp is not needed to go on, so neither stops the run.
  ICStatus kept = ICStatusRec;
  ICTransBegin();
  OpenICFile(st, kICStatusFile, 1);
  ReadICStatus(st, ICStatusRec);
  if (st == kStatusOk) {
    ICStatusRec.LastInitDate = SysInfoRec.SystemDate;
    WriteICStatus(st, ICStatusRec);
  }
  if (st == kStatusOk) st = ICTransCommit();
  if (st != kStatusOk) {
    ICTransAbort();
    ICStatusRec = kept;
  }
}

bool CheckDateRange(int32_t date) {
  if (static_cast<int32_t>(ICStatusRec.EarliestDate) <= date &&
      date <= static_cast<int32_t>(ICStatusRec.ProcessingDate))
    return true;
  MsgParams none{};
  MsgShow(95, kKindError, none, "daterange");
  return false;
}

void ShowNumberMessage(PStrArg text, int32_t number) {
  MsgParams params{};
  MsgParamNumber(params, number, 1);
  PStr<81> t;
  t.assign(text.view());
  MsgParamText(params, t, 2);
  MsgShow(83, kKindError, params, "");
}

void IntToText(int16_t value, PStr<80>& text) { IntToStr(value, text); }

void ShowStatusLine(int16_t column, int16_t row, int32_t value1, int32_t value2) {
  WinGoto(column, row);
  WinWrite("Status ");
  WinGoto(static_cast<int16_t>(column + 7), row);
  Str80 t;
  LongToStr(value1, t);
  std::string line = t.str();
  if (value2 != 0) {
    LongToStr(value2, t);
    line += " : " + t.str();
  }
  WinWrite(line);
}
