// ICAUX: record operations on the item auxiliary file (file 3).
#include "ics/icaux.h"

#include "ics/icrecfam.h"

using namespace host;

namespace {
// Passes record operations on file 3 to the ICRec routines and maintains the change count that add
// and modify store in the record.
constexpr int16_t kFile = 3;
constexpr const char* kWhere = "ICAux";
}  // namespace

void ReadICAux(ICAuxRecord& record, int16_t mode, int16_t keyNo, Status& status) {
  ICRecRead(kFile, keyNo, &record, mode, status);
}

void AddICAux(ICAuxRecord& record, int16_t keyNo) {
  record.AuxChangeCount = 0;
  ICRecAdd(kFile, keyNo, &record, kWhere);
}

void ModICAux(ICAuxRecord& record, int16_t keyNo) {
  // Raised in the caller's record before writing: 4 on entry is stored as 5.
  ++record.AuxChangeCount;
  ICRecMod(kFile, keyNo, &record, kWhere);
}

void DelICAux(ICAuxRecord& record, int16_t keyNo) {
  (void)record;
  ICRecDel(kFile, keyNo, kWhere);
}
