// ICCHAIN: chain operations that end the program when they fail.
#include "ics/icchain.h"

using namespace host;

// Runs one chain operation at a time and passes its status straight to CheckICStatus, so callers
// get no status back. Each call starts from kStatusOk and hands on the caller's where-text.
void ChangeHeaderOrEnd(void (*change)(Status&, int16_t), int16_t slot, PStrArg where) {
  Status status = kStatusOk;
  change(status, slot);
  CheckICStatus(status, where);
}

void DeleteDetailOrEnd(int16_t slot, int16_t position, PStrArg where) {
  Status status = kStatusOk;
  DeleteDetail(status, slot, position);
  CheckICStatus(status, where);
}

void FreeAllDetailsOrEnd(int16_t slot, PStrArg where) {
  Status status = kStatusOk;
  FreeAllDetails(status, slot);
  CheckICStatus(status, where);
}
