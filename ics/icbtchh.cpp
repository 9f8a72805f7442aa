// ICBTCHH: counter-ticket batch headers.
#include "ics/icbtchh.h"

#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// Moves batch-header records to and from key 1 of their keyed file. Reading hands its status back
// to the caller, while adding, changing and deleting check theirs at once under one shared
// where-text. The handle is looked up anew on every call, and while ICHandlesFresh is set it is
// kNoHandle.
Handle BatchHdrHandle() { return ICHandlesFresh ? kNoHandle : ICHandle(kICBtchHdrFile, 1); }

}  // namespace

void ReadBatchHdr(Status& status, void* record, int16_t mode) {
  KeyedRead(status, BatchHdrHandle(), record, mode);
}

void AddBatchHdr(const void* record) {
  Status st = kStatusOk;
  KeyedAdd(st, BatchHdrHandle(), record);
  CheckICStatus(st, "ICBTCHH");
}

void ModBatchHdr(const void* record) {
  Status st = kStatusOk;
  KeyedModify(st, BatchHdrHandle(), record);
  CheckICStatus(st, "ICBTCHH");
}

void DelBatchHdr(const void* record) {
  (void)record;  // the handle's current record is the one deleted
  Status st = kStatusOk;
  KeyedDelete(st, BatchHdrHandle());
  CheckICStatus(st, "ICBTCHH");
}
