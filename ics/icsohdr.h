// ICSOHDR: the sales-order header record (file 60), as far as the entry programs use it.
//
// Sales orders are header-and-detail documents; the counter-ticket program reads their
// headers by number (key 1) and lists them. Numbers are stored in key form (see ICPO).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "host/filekeys.h"

// Sales-order header, 256 bytes. Byte ranges without a name are carried unchanged.
//
//   offset  width  name           meaning
//   0       4      FirstDetail    32-bit: first line, 0 none
//   4       4      LastDetail     32-bit: last line, 0 none
//   8       2      DetailCount    16-bit: number of lines
//   10      9      SONumber       PStr of 8: sales-order number in key form, key 1
//   19      1      -
//   20      4      SODate         order date
//   24      2      SOLocation     PStr of 1: location ID
//   26      4      SOSalesperson  PStr of 3: salesperson ID
//   30      4      SOCustomerNo   32-bit: customer number
//   34      222    -
struct SOHeaderRecord {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
  host::PStr<8> SONumber;
  uint8_t Bytes19[1];
  host::DateField SODate;
  host::PStr<1> SOLocation;
  host::PStr<3> SOSalesperson;
  host::I32 SOCustomerNo;
  uint8_t Bytes34[222];
};
static_assert(sizeof(SOHeaderRecord) == 256);
static_assert(offsetof(SOHeaderRecord, FirstDetail) == 0);
static_assert(offsetof(SOHeaderRecord, LastDetail) == 4);
static_assert(offsetof(SOHeaderRecord, DetailCount) == 8);
static_assert(offsetof(SOHeaderRecord, SONumber) == 10);
static_assert(offsetof(SOHeaderRecord, SODate) == 20);
static_assert(offsetof(SOHeaderRecord, SOLocation) == 24);
static_assert(offsetof(SOHeaderRecord, SOSalesperson) == 26);
static_assert(offsetof(SOHeaderRecord, SOCustomerNo) == 30);

// Key of ICSOHDR: the sales-order number in key form, unique.
inline constexpr host::RecordKey<SOHeaderRecord> kSOHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(SOHeaderRecord, SONumber, kSegPText)},
};
