// ICLOC: record operations on the location file (file 6).
#include "ics/icloc.h"

#include "ics/icrecfam.h"

using namespace host;

namespace {
// Binds the shared ICRec routines to file 6 and the failure name "icloc"; reads take the caller's
// key, while writes are fixed to key 1.
constexpr int16_t kFile = 6;
constexpr const char* kWhere = "icloc";
}  // namespace

void ReadICLoc(ICLocRecord& record, int16_t mode, int16_t keyNo, Status& status) {
  ICRecRead(kFile, keyNo, &record, mode, status);
}

void AddICLoc(ICLocRecord& record) {
  record.LocationChangeCount = 0;
  ICRecAdd(kFile, 1, &record, kWhere);
}

void ModICLoc(ICLocRecord& record) {
  // Raised before the write, so the file and the caller's record hold the same count.
  ++record.LocationChangeCount;
  ICRecMod(kFile, 1, &record, kWhere);
}

void DelICLoc(ICLocRecord& record) {
  (void)record;
  ICRecDel(kFile, 1, kWhere);
}
