// ICMASTER: the item master record (file 2) and its four record operations.
//
// An item is read by its ID (key 1) or its description (key 2, compared without regard to
// case). The entry programs only read items; adding, modifying and deleting serve the
// maintenance programs and keep the change counter that conflict checks compare: an added
// record always stores 0, and every modify raises the counter by 1 in the caller's record
// before it is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// Item master record, 276 bytes. Byte ranges without a name are carried unchanged.
//
//   offset  width  name              meaning
//   0       22     ItemID            PStr of 21: item ID, key 1 (formatted as ICGETIID does)
//   22      1      ItemDeleted       "Delete" column of the item lists
//   23      1      NoAuxRecord       0: the item has an auxiliary record (ICAUX)
//   24      41     ItemDescription   PStr of 40: description, key 2 (case folded)
//   65      1      -
//   66      4      ItemVendorNo      32-bit: the item's usual vendor, 0 none
//   70      21     ItemVendorPartNo  PStr of 20: that vendor's part number
//   91      13     -
//   104     21     ItemPartNo        PStr of 20: our own part number
//   125     37     -
//   162     1      ItemTaxable       taxable flag copied into sales lines
//   163     13     -
//   176     5      StockUnit         PStr of 4: unit of stock and sales
//   181     1      -
//   182     4      PurchaseFactor    32-bit: stock units in one PurchaseUnit
//   186     5      PurchaseUnit      PStr of 4: purchasing unit
//   191     21     -
//   212     10     SellingPrice      Decimal10: unit selling price in StockUnit
//   222     10     -
//   232     2      SerialControl     16-bit: greater than 0, one serial number per unit
//   234     10     -
//   244     10     ItemCost          Decimal10: cost per stock unit
//   254     16     -
//   270     2      ItemChangeCount   16-bit change counter
//   272     4      -
struct ICMasterRecord {
  host::PStr<21> ItemID;
  uint8_t ItemDeleted;
  uint8_t NoAuxRecord;
  host::PStr<40> ItemDescription;
  uint8_t Bytes65[1];
  host::I32 ItemVendorNo;
  host::PStr<20> ItemVendorPartNo;
  uint8_t Bytes91[13];
  host::PStr<20> ItemPartNo;
  uint8_t Bytes125[37];
  uint8_t ItemTaxable;
  uint8_t Bytes163[13];
  host::PStr<4> StockUnit;
  uint8_t Bytes181[1];
  host::I32 PurchaseFactor;
  host::PStr<4> PurchaseUnit;
  uint8_t Bytes191[21];
  host::Decimal10 SellingPrice;
  uint8_t Bytes222[10];
  host::I16 SerialControl;
  uint8_t Bytes234[10];
  host::Decimal10 ItemCost;
  uint8_t Bytes254[16];
  host::I16 ItemChangeCount;
  uint8_t Bytes272[4];
};
static_assert(sizeof(ICMasterRecord) == 276);
static_assert(offsetof(ICMasterRecord, ItemID) == 0);
static_assert(offsetof(ICMasterRecord, ItemDeleted) == 22);
static_assert(offsetof(ICMasterRecord, NoAuxRecord) == 23);
static_assert(offsetof(ICMasterRecord, ItemDescription) == 24);
static_assert(offsetof(ICMasterRecord, ItemVendorNo) == 66);
static_assert(offsetof(ICMasterRecord, ItemVendorPartNo) == 70);
static_assert(offsetof(ICMasterRecord, ItemPartNo) == 104);
static_assert(offsetof(ICMasterRecord, ItemTaxable) == 162);
static_assert(offsetof(ICMasterRecord, StockUnit) == 176);
static_assert(offsetof(ICMasterRecord, PurchaseFactor) == 182);
static_assert(offsetof(ICMasterRecord, PurchaseUnit) == 186);
static_assert(offsetof(ICMasterRecord, SellingPrice) == 212);
static_assert(offsetof(ICMasterRecord, SerialControl) == 232);
static_assert(offsetof(ICMasterRecord, ItemCost) == 244);
static_assert(offsetof(ICMasterRecord, ItemChangeCount) == 270);

// Keys of ICMASTER: 1 the item ID, unique; 2 the description, case folded, duplicates.
inline constexpr host::RecordKey<ICMasterRecord> kICMasterKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ICMasterRecord, ItemID, kSegPText)},
    {host::kKeyDuplicates, HOST_KEY_FIELD_FOLDED(ICMasterRecord, ItemDescription, kSegPText)},
};

// Reads an item through the open handle of key keyNo of file 2 (ICHandles) with the host's
// read mode (0 equal, 1 next, 2 first greater or equal, 3 first, 4 last, 5 previous); for
// modes 0 and 2 the record's key field holds the key looked for. status: 0 the record holds
// the item; 101 no such item or none further (record unchanged); any other value the host's
// failure, returned unchecked.
void ReadICMaster(ICMasterRecord& record, int16_t mode, int16_t keyNo, host::Status& status);

// Adds the item through key keyNo with ItemChangeCount set to 0 in the caller's record.
// Any failure ends the program through CheckICStatus ("ICMaster").
void AddICMaster(ICMasterRecord& record, int16_t keyNo);

// Rewrites the current item of key keyNo (the one last read or added through it) after
// raising ItemChangeCount by 1 in the caller's record. Any failure ends the program
// through CheckICStatus ("ICMaster").
void ModICMaster(ICMasterRecord& record, int16_t keyNo);

// Deletes the current item of key keyNo. Any failure ends the program through
// CheckICStatus ("ICMaster").
void DelICMaster(ICMasterRecord& record, int16_t keyNo);
