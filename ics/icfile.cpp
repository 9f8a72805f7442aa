// ICFILE: open and close by catalogue number, the status check, the way out.
#include "ics/icfile.h"

#include "frame/frame.h"
#include "host/dataset.h"
#include "host/messages.h"
#include "host/storage.h"

using namespace host;

namespace {

// The message that says the data set stayed busy, with the time waited in parameter 1.
constexpr int16_t kMsgDataSetBusy = 900;

// Fills the handle table with kICNoHandle on the first open or close after ICHandlesFresh is set.
// Clearing the flag keeps later calls from wiping handles that are open.
void FreshHandles() {
  if (!ICHandlesFresh) return;
  for (auto& row : ICHandles)
    for (int16_t& h : row) h = kICNoHandle;
  ICHandlesFresh = false;
}

}  // namespace

void OpenICFile(Status& status, int16_t n, int16_t key) {
  FreshHandles();
  if (n < 1 || n > kICHandleRows || key < 1 || key > kICKeysPerFile) {
    status = kStatusBadArgument;
    return;
  }
  status = kStatusOk;
  if (ICHandle(n, key) != kICNoHandle) return;
  PStr<81> path;
  status = ICFilePath(n, path);
  if (status != kStatusOk) return;
  bool recordFile = IsICRecordFile(n);
  // Runs for any key asked. If key 3 of a two-key file is asked, key 1 opens here and stays open
  // although the second open fails.
  if (ICHandle(n, 1) == kICNoHandle) {
    Handle h = kNoHandle;
    if (recordFile)
      RecOpen(status, path, h);
    else
      KeyedOpen(status, path, 1, kICOpenMode, h);
    if (status != kStatusOk) return;
    ICHandle(n, 1) = h;
  }
  // A record file asked by key 2 to 4 ends here with status 0, its only handle being in column 1.
  if (key == 1 || recordFile) return;
  Handle h = kNoHandle;
  KeyedOpen(status, path, key, kICOpenMode, h);
  if (status == kStatusOk) ICHandle(n, key) = h;
}

void CloseICFile(int16_t n) {
  FreshHandles();
  if (n < 1 || n > kICHandleRows) return;
  Status ignored = kStatusOk;
  if (IsICRecordFile(n)) {
    if (ICHandle(n, 1) != kICNoHandle) RecClose(ignored, ICHandle(n, 1));
    // Cleared even if the close failed, so the next open asks the host again.
    ICHandle(n, 1) = kICNoHandle;
    return;
  }
  for (int16_t key = 1; key <= kICKeysPerFile; ++key) {
    if (ICHandle(n, key) != kICNoHandle) KeyedClose(ignored, ICHandle(n, key));
    ICHandle(n, key) = kICNoHandle;
  }
}

void CloseAllICFiles() {
  for (int16_t n = 1; n <= kICHandleRows; ++n) CloseICFile(n);
}

void CheckICStatus(Status status, PStrArg where) {
  if (status == kStatusOk) return;
  // The where-text may live in a buffer the clean-up releases; keep a copy.
  Str80 whereText;
  whereText.assign(where.view());
  // Runs before the message, so what the clean-up releases is not held while the message waits for
  // a key.
  ProgramCleanup();
  MsgParams params{};
  if (status == kStatusBusy) {
    MsgParamText(params, DataSetBusyWaitText(), 1);
    MsgShow(kMsgDataSetBusy, 3, params, whereText);
  } else {
    MsgParamNumber(params, status, 1);
    MsgParamText(params, whereText, 2);
    MsgShow(0, 3, params, whereText);
  }
  ReturnToHost(HostReturnReason::FileFailure);
}

void ICFatalStop() {
  ProgramCleanup();
  ReturnToHost();
}
