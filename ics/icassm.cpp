// ICASSM: record operations on the assembly components (file 72 ICASM).
#include "ics/icassm.h"

#include "frame/frame.h"
#include "ics/icfile.h"
#include "ics/icrecfam.h"

using namespace host;

namespace {
// Passes reads, adds, rewrites and deletes to the ICRec routines for this file, and counts one
// assembly's components by scanning key 1.
constexpr int16_t kFile = 72;
}  // namespace

void ReadICAssm(ICAssmRecord& record, int16_t mode, int16_t keyNo, Status& status) {
  ICRecRead(kFile, keyNo, &record, mode, status);
}

void AddICAssm(ICAssmRecord& record, int16_t keyNo) {
  ICRecAdd(kFile, keyNo, &record, "AddICAssm");
}

void ModICAssm(ICAssmRecord& record, int16_t keyNo) {
  ICRecMod(kFile, keyNo, &record, "ModICAssm");
}

void DelICAssm(ICAssmRecord& record, int16_t keyNo) {
  (void)record;
  ICRecDel(kFile, keyNo, "DelICAssm");
}

void CountICAssm(const PStr<21>& assemblyID, int16_t& count) {
  count = 0;
  ICAssmRecord record;
  ClearRecord(record);
  record.AssemblyID = assemblyID;
  Status status = kStatusOk;
  // ComponentID is still cleared, so the scan starts ahead of the assembly's first component.
  ReadICAssm(record, 2, 1, status);
  // With only TOOLKIT on file, asking for TOOL lands on TOOLKIT and count stays 0.
  while (status == kStatusOk && StrEqual(record.AssemblyID, assemblyID)) {
    ++count;
    ReadICAssm(record, 1, 1, status);
  }
  // Not found merely ends the scan.
  if (status > kStatusNotFound) CheckICStatus(status, "CountICAssm");
}
