// ICSALESP: record operations on the salesperson file (file 4).
#include "ics/icsalesp.h"

#include "ics/icrecfam.h"

using namespace host;

namespace {
// Passes salesperson records to the shared record operations, using key 1 of file 4 throughout.
constexpr int16_t kFile = 4;
constexpr const char* kWhere = "icsalesp";
}  // namespace

void ReadICSalesp(ICSalespRecord& record, int16_t mode, Status& status) {
  ICRecRead(kFile, 1, &record, mode, status);
}

void AddICSalesp(ICSalespRecord& record) {
  record.SalespersonChangeCount = 0;
  ICRecAdd(kFile, 1, &record, kWhere);
}

void ModICSalesp(ICSalespRecord& record) {
  ++record.SalespersonChangeCount;
  ICRecMod(kFile, 1, &record, kWhere);
}

void DelICSalesp(ICSalespRecord& record) {
  (void)record;
  // The delete goes by the handle's current record, not by the argument, so the wanted record must
  // have been read first.
  ICRecDel(kFile, 1, kWhere);
}
