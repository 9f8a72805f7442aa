// ICLOC: the location record (file 6) and its four record operations.
//
// A location is a store or warehouse. Users type its one-character LocationID (key 2);
// LocationNo (key 1) numbers it for tables such as the cash-drawer table. Reads use the
// caller's key; add, modify and delete always use key 1. Adds store change counter 0 and
// each modify raises it by 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"
#include "gls/glmisc.h"

// Location record, 208 bytes. Byte ranges without a name are carried unchanged.
//
//   offset  width  name                 meaning
//   0       2      LocationNo           16-bit: location number, key 1
//   2       2      LocationID           PStr of 1: location code, key 2
//   4       41     LocationName         PStr of 40: trade name (lists show 30 characters)
//   45      109    -
//   154     1      LocationDeleted      "Delete" column of the list
//   155     1      -
//   156     1      Warehouse            "WhHouse" column: the location is a warehouse
//   157     1      -
//   158     2      AllocPct             16-bit: allocation percentage
//   160     2      LocationSeq          16-bit: "Sequence" column
//   162     12     -
//   174     6      LocAccount1          GLAccountNo: default receipt
//   180     6      LocAccount2            accounts of the location, all zero none
//   186     6      LocAccount3
//   192     14     -
//   206     2      LocationChangeCount  16-bit change counter
struct ICLocRecord {
  host::I16 LocationNo;
  host::PStr<1> LocationID;
  host::PStr<40> LocationName;
  uint8_t Bytes45[109];
  uint8_t LocationDeleted;
  uint8_t Bytes155[1];
  uint8_t Warehouse;
  uint8_t Bytes157[1];
  host::I16 AllocPct;
  host::I16 LocationSeq;
  uint8_t Bytes162[12];
  GLAccountNo LocAccount1;
  GLAccountNo LocAccount2;
  GLAccountNo LocAccount3;
  uint8_t Bytes192[14];
  host::I16 LocationChangeCount;
};
static_assert(sizeof(ICLocRecord) == 208);
static_assert(offsetof(ICLocRecord, LocationNo) == 0);
static_assert(offsetof(ICLocRecord, LocationID) == 2);
static_assert(offsetof(ICLocRecord, LocationName) == 4);
static_assert(offsetof(ICLocRecord, LocationDeleted) == 154);
static_assert(offsetof(ICLocRecord, Warehouse) == 156);
static_assert(offsetof(ICLocRecord, AllocPct) == 158);
static_assert(offsetof(ICLocRecord, LocationSeq) == 160);
static_assert(offsetof(ICLocRecord, LocAccount1) == 174);
static_assert(offsetof(ICLocRecord, LocAccount2) == 180);
static_assert(offsetof(ICLocRecord, LocAccount3) == 186);
static_assert(offsetof(ICLocRecord, LocationChangeCount) == 206);

// Keys of ICLOC: 1 the location number, 2 the location code; both unique.
inline constexpr host::RecordKey<ICLocRecord> kICLocKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ICLocRecord, LocationNo, kSegInt)},
    {host::kKeyUnique, HOST_KEY_FIELD(ICLocRecord, LocationID, kSegPText)},
};

// Reads through the open handle of key keyNo of file 6 (1 by LocationNo, 2 by LocationID)
// with the host's read mode. status: 0 the record holds it; 101 no such location or none
// further (record unchanged); other values returned unchecked.
void ReadICLoc(ICLocRecord& record, int16_t mode, int16_t keyNo, host::Status& status);

// Adds through key 1 with LocationChangeCount set to 0. Any failure ends the program
// ("icloc").
void AddICLoc(ICLocRecord& record);

// Rewrites the current record of key 1 after raising LocationChangeCount by 1 in the
// caller's record. Any failure ends the program ("icloc").
void ModICLoc(ICLocRecord& record);

// Deletes the current record of key 1. Any failure ends the program ("icloc").
void DelICLoc(ICLocRecord& record);
