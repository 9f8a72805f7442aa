// ICSALESP: the salesperson record (file 4) and its four record operations.
//
// Salespersons are read by ID (key 1) when a counter ticket names them. Every operation
// uses key 1; adds store change counter 0 and each modify raises it by 1.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// Salesperson record, 40 bytes.
//
//   offset  width  name                    meaning
//   0       4      SalespersonID           PStr of 3: salesperson ID, key 1
//   4       30     SalespersonName         PStr of 29: name
//   34      1      SalespersonDeleted      "Delete" column of the list
//   35      1      SystemFlag              "System" column
//   36      1      InvoiceFlag             "Invoice" column
//   37      1      ImportedFlag            "Imported" column
//   38      2      SalespersonChangeCount  16-bit change counter
struct ICSalespRecord {
  host::PStr<3> SalespersonID;
  host::PStr<29> SalespersonName;
  uint8_t SalespersonDeleted;
  uint8_t SystemFlag;
  uint8_t InvoiceFlag;
  uint8_t ImportedFlag;
  host::I16 SalespersonChangeCount;
};
static_assert(sizeof(ICSalespRecord) == 40);
static_assert(offsetof(ICSalespRecord, SalespersonID) == 0);
static_assert(offsetof(ICSalespRecord, SalespersonName) == 4);
static_assert(offsetof(ICSalespRecord, SalespersonDeleted) == 34);
static_assert(offsetof(ICSalespRecord, SystemFlag) == 35);
static_assert(offsetof(ICSalespRecord, InvoiceFlag) == 36);
static_assert(offsetof(ICSalespRecord, ImportedFlag) == 37);
static_assert(offsetof(ICSalespRecord, SalespersonChangeCount) == 38);

// Key of ICSALESP: the salesperson ID, unique.
inline constexpr host::RecordKey<ICSalespRecord> kICSalespKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ICSalespRecord, SalespersonID, kSegPText)},
};

// Reads through key 1 of file 4 with the host's read mode. status: 0 the record holds it;
// 101 none (record unchanged); other values returned unchecked.
void ReadICSalesp(ICSalespRecord& record, int16_t mode, host::Status& status);

// Adds with SalespersonChangeCount set to 0. Any failure ends the program ("icsalesp").
void AddICSalesp(ICSalespRecord& record);

// Rewrites the current record of key 1 after raising SalespersonChangeCount by 1 in the
// caller's record. Any failure ends the program ("icsalesp").
void ModICSalesp(ICSalespRecord& record);

// Deletes the current record of key 1. Any failure ends the program ("icsalesp").
void DelICSalesp(ICSalespRecord& record);
