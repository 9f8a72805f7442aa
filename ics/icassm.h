// ICASSM: the assembly component records (file 72 ICASM) and their record operations.
//
// An assembly item is built from component items; each component is one record keyed by
// assembly ID and component ID (key 1), so the components of one assembly are adjacent in
// key order. The records have no change counter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// Assembly component record, 56 bytes.
//
//   offset  width  name          meaning
//   0       22     AssemblyID    PStr of 21: the assembly item, key 1 first segment
//   22      2      -
//   24      22     ComponentID   PStr of 21: the component item, key 1 second segment
//   46      10     ComponentQty  Decimal10: quantity of the component in one assembly
struct ICAssmRecord {
  host::PStr<21> AssemblyID;
  uint8_t Bytes22[2];
  host::PStr<21> ComponentID;
  host::Decimal10 ComponentQty;
};
static_assert(sizeof(ICAssmRecord) == 56);
static_assert(offsetof(ICAssmRecord, AssemblyID) == 0);
static_assert(offsetof(ICAssmRecord, ComponentID) == 24);
static_assert(offsetof(ICAssmRecord, ComponentQty) == 46);

// Key of ICASM: (assembly, component), unique, so one assembly's components are adjacent.
inline constexpr host::RecordKey<ICAssmRecord> kICAssmKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ICAssmRecord, AssemblyID, kSegPText),
     HOST_KEY_FIELD(ICAssmRecord, ComponentID, kSegPText)},
};

// Reads through the open handle of key keyNo of file 72 with the host's read mode. status:
// 0 the record holds it; 101 none (record unchanged); other values returned unchecked.
void ReadICAssm(ICAssmRecord& record, int16_t mode, int16_t keyNo, host::Status& status);

// Adds the record. Any failure ends the program ("AddICAssm").
void AddICAssm(ICAssmRecord& record, int16_t keyNo);

// Rewrites the current record of key keyNo. Any failure ends the program ("ModICAssm").
void ModICAssm(ICAssmRecord& record, int16_t keyNo);

// Deletes the current record of key keyNo. Any failure ends the program ("DelICAssm").
void DelICAssm(ICAssmRecord& record, int16_t keyNo);

// count := the number of component records of the assembly assemblyID (0 when it has
// none, whether the file ends or another assembly follows). Reads key 1 of file 72, which
// must be open; a read failure other than 101 ends the program ("CountICAssm").
void CountICAssm(const host::PStr<21>& assemblyID, int16_t& count);
