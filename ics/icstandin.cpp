// Stand-ins of the file layer and the chain manager (see icstandin.h).
#include "ics/icstandin.h"

#include "frame/frame.h"
#include "host/storage.h"

using namespace host;

namespace icstandin {

namespace {

// Keeps a table of open handles by file number and key number and opens files on demand, while
// nearly all calls for batches and their details are refused. OpenICFile fills the table, ICHandle
// reads it and CloseAllICFiles empties it; -1 marks a slot that is not open. A handle is there
// only after OpenICFile has succeeded for that file. CheckICStatus notes a failure, which
// LastFailure hands out.
int16_t gHandles[76][5];
// Static storage starts as zeros, which OpenICFile would take for open handles; while this is
// true, Fresh still has to write -1 everywhere.
bool gFresh = true;
int16_t gItemIDLength = 20;
Status gLastStatus = 0;
PStr<80> gLastWhere{};

const char* CatalogueName(int16_t n) {
  switch (n) {
    case 1: return "ICSTATUS";
    case 2: return "ICMASTER";
    case 3: return "ICAUX";
    case 4: return "ICSALESP";
    case 6: return "ICLOC";
    case 40: return "ICPOHDR";
    case 41: return "ICPODTL";
    case 60: return "ICSOHDR";
    case 72: return "ICASM";
    default: return "";
  }
}

// These files go through RecOpen and RecClose and have a single handle, in slot 1, whatever key is
// asked for.
bool IsRecordFile(int16_t n) { return n == 1 || n == 41; }

void Fresh() {
  if (!gFresh) return;
  for (auto& row : gHandles)
    for (int16_t& h : row) h = -1;
  gFresh = false;
}

}  // namespace

int16_t ICHandle(int16_t fileNo, int16_t keyNo) {
  Fresh();
  // Files count from 1 to 75 and keys from 1 to 4, hence the table sizes 76 and 5 with index 0
  // spare.
  if (fileNo < 1 || fileNo > 75 || keyNo < 1 || keyNo > 4) return -1;
  return gHandles[fileNo][keyNo];
}

void OpenICFile(Status& status, int16_t fileNo, int16_t keyNo) {
  Fresh();
  status = kStatusOk;
  if (gHandles[fileNo][keyNo] != -1) return;
  PStr<81> path;
  ICFilePath(fileNo, path);
  // Key 1 is opened first even when another is wanted: a request for key 2 of file 2 fills slot 1,
  // then slot 2. If the first open fails, the second is not tried.
  if (gHandles[fileNo][1] == -1) {
    if (IsRecordFile(fileNo)) {
      RecOpen(status, path, gHandles[fileNo][1]);
    } else {
      KeyedOpen(status, path, 1, 1, gHandles[fileNo][1]);
    }
    if (status != kStatusOk) return;
  }
  if (keyNo == 1 || IsRecordFile(fileNo)) return;
  KeyedOpen(status, path, keyNo, 1, gHandles[fileNo][keyNo]);
}

void CloseAllICFiles() {
  Fresh();
  for (int16_t n = 1; n <= 75; ++n)
    for (int16_t k = 1; k <= 4; ++k) {
      Status st = 0;
      if (gHandles[n][k] == -1) continue;
      if (IsRecordFile(n)) {
        RecClose(st, gHandles[n][k]);
      } else {
        KeyedClose(st, gHandles[n][k]);
      }
      // Back to -1 whatever the close reported, so a later OpenICFile opens the file anew.
      gHandles[n][k] = -1;
    }
}

void CheckICStatus(Status status, PStrArg where) {
  if (status == kStatusOk) return;
  // Must be noted first, because ReturnToHost ends the program.
  gLastStatus = status;
  gLastWhere.assign(where.view());
  ReturnToHost(HostReturnReason::FileFailure);
}

void LastFailure(Status& status, PStr<80>& where) {
  status = gLastStatus;
  where = gLastWhere;
}

void ICFilePath(int16_t fileNo, PStr<81>& path) { path.assign(CatalogueName(fileNo)); }

int16_t ItemIDLength() { return gItemIDLength; }
void SetItemIDLength(int16_t length) { gItemIDLength = length; }

void InitBatching(Status& status, int16_t, int16_t, int16_t, int16_t) {
  status = kStatusNotOpen;
}
void BeginDetails(Status& status, void*, int16_t) { status = kStatusNotOpen; }
void ReadBatchHeader(Status& status, int16_t, void*, int16_t) { status = kStatusNotOpen; }
void AddBatchHeader(Status& status, int16_t) { status = kStatusNotOpen; }
void ModBatchHeader(Status& status, int16_t) { status = kStatusNotOpen; }
void DelBatchHeader(Status& status, int16_t) { status = kStatusNotOpen; }
void AppendDetail(Status& status, int16_t, void*) { status = kStatusNotOpen; }
void GetDetail(Status& status, int16_t, void*, int16_t, int16_t, int32_t& recNo) {
  // Gives the caller a defined record number even though no line was read.
  recNo = 0;
  status = kStatusNotOpen;
}
void UpdateDetail(Status& status, int16_t, void*, int16_t) { status = kStatusNotOpen; }
void DeleteDetail(Status& status, int16_t, int16_t) { status = kStatusNotOpen; }
void FreeAllDetails(Status& status, int16_t) { status = kStatusNotOpen; }
// Succeeds, unlike the calls above, so ending without a batch counts as no failure.
void EndBatching(Status& status) { status = kStatusOk; }

}  // namespace icstandin
