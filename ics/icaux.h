// ICAUX: the item auxiliary record (file 3) and its four record operations.
//
// An item whose NoAuxRecord byte is 0 has one auxiliary record under the same item ID (key
// 1): its alternative unit, whether its pieces carry serial numbers, and its receiving cost.
// The operations behave as those of ICMASTER, with the change counter at offset 190.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// Item auxiliary record, 192 bytes. Byte ranges without a name are carried unchanged.
//
//   offset  width  name            meaning
//   0       22     ItemID          PStr of 21: item ID, key 1
//   22      20     -
//   42      4      AltFactor       32-bit: stock units in one AltUnit
//   46      5      AltUnit         PStr of 4: alternative unit, empty none
//   51      1      -
//   52      2      SerialTracked   16-bit: its low byte says the pieces carry serial numbers
//   54      116    -
//   170     10     AuxCost         Decimal10: cost per stock unit
//   180     10     -
//   190     2      AuxChangeCount  16-bit change counter
struct ICAuxRecord {
  host::PStr<21> ItemID;
  uint8_t Bytes22[20];
  host::I32 AltFactor;
  host::PStr<4> AltUnit;
  uint8_t Bytes51[1];
  host::I16 SerialTracked;
  uint8_t Bytes54[116];
  host::Decimal10 AuxCost;
  uint8_t Bytes180[10];
  host::I16 AuxChangeCount;
};
static_assert(sizeof(ICAuxRecord) == 192);
static_assert(offsetof(ICAuxRecord, ItemID) == 0);
static_assert(offsetof(ICAuxRecord, AltFactor) == 42);
static_assert(offsetof(ICAuxRecord, AltUnit) == 46);
static_assert(offsetof(ICAuxRecord, SerialTracked) == 52);
static_assert(offsetof(ICAuxRecord, AuxCost) == 170);
static_assert(offsetof(ICAuxRecord, AuxChangeCount) == 190);

// Key of ICAUX: the item ID, unique.
inline constexpr host::RecordKey<ICAuxRecord> kICAuxKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ICAuxRecord, ItemID, kSegPText)},
};

// Reads through the open handle of key keyNo of file 3 with the host's read mode. status: 0
// the record holds it; 101 none (record unchanged); other values returned unchecked.
void ReadICAux(ICAuxRecord& record, int16_t mode, int16_t keyNo, host::Status& status);

// Adds with AuxChangeCount set to 0. Any failure ends the program ("ICAux").
void AddICAux(ICAuxRecord& record, int16_t keyNo);

// Rewrites the current record of key keyNo after raising AuxChangeCount by 1 in the
// caller's record. Any failure ends the program ("ICAux").
void ModICAux(ICAuxRecord& record, int16_t keyNo);

// Deletes the current record of key keyNo. Any failure ends the program ("ICAux").
void DelICAux(ICAuxRecord& record, int16_t keyNo);
