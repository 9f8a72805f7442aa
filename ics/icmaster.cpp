// ICMASTER: record operations on the item master (file 2).
#include "ics/icmaster.h"

#include "ics/icrecfam.h"

using namespace host;

namespace {
// Binds the shared ICRec routines to file 2 and the failure name "ICMaster"; the caller picks the
// key for reads and writes alike.
constexpr int16_t kFile = 2;
constexpr const char* kWhere = "ICMaster";
}  // namespace

void ReadICMaster(ICMasterRecord& record, int16_t mode, int16_t keyNo, Status& status) {
  ICRecRead(kFile, keyNo, &record, mode, status);
}

void AddICMaster(ICMasterRecord& record, int16_t keyNo) {
  record.ItemChangeCount = 0;
  ICRecAdd(kFile, keyNo, &record, kWhere);
}

void ModICMaster(ICMasterRecord& record, int16_t keyNo) {
  // Raised before the write, so the stored count and the caller's copy agree for later conflict
  // checks.
  ++record.ItemChangeCount;
  ICRecMod(kFile, keyNo, &record, kWhere);
}

void DelICMaster(ICMasterRecord& record, int16_t keyNo) {
  (void)record;
  ICRecDel(kFile, keyNo, kWhere);
}
