// Stand-ins of the file layer, the chain manager and the keyed files (see icstandin.h).
#include "ics/icstandin.h"

using namespace host;

namespace icstandin {

void KeyedRead(Status& status, int16_t, void*, int16_t) { status = kStatusNotOpen; }
void KeyedAdd(Status& status, int16_t, const void*) { status = kStatusNotOpen; }
void KeyedModify(Status& status, int16_t, const void*) { status = kStatusNotOpen; }
void KeyedDelete(Status& status, int16_t) { status = kStatusNotOpen; }

int16_t ICHandle(int16_t, int16_t) { return -1; }
void OpenICFile(Status& status, int16_t, int16_t) { status = kStatusNotOpen; }
void CheckICStatus(Status, PStrArg) {}
void ICFilePath(int16_t, PStr<81>& path) { path.clear(); }
namespace {
int16_t gItemIDLength = 20;
}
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
  recNo = 0;
  status = kStatusNotOpen;
}
void UpdateDetail(Status& status, int16_t, void*, int16_t) { status = kStatusNotOpen; }
void DeleteDetail(Status& status, int16_t, int16_t) { status = kStatusNotOpen; }
void FreeAllDetails(Status& status, int16_t) { status = kStatusNotOpen; }
void EndBatching(Status& status) { status = kStatusOk; }

}  // namespace icstandin
