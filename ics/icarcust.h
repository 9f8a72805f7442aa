// ICARCUST: the record of the receivables customer file "ARCUST" and the file's keys.
//
// The file belongs to the receivables programs; its operations are ARCUST's (ars/arcust.h).
// The record lives here, below the receivables library, so that the suite's file catalogue
// (ics/icfiledefs.h) takes the file's definition from it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"

// ARCustomer, 372 bytes (a record of "ARCUST"). Bytes not named belong to the receivables
// programs and are carried unread.
//
//   offset  width  name             meaning
//   0       4      CustomerNo       customer number; key 1
//   4       2      CustType         PStr of 1: customer type (list column "Type")
//   6       2      CustType2        PStr of 1: second code shown beside it
//   8       10     CustCategory     PStr of 9: category (list column "Catgry")
//   18      41     CustName         PStr of 40: customer name; key 2 (case folded)
//   59      1      -                spare
//   60      41     CustName2        PStr of 40: second part of the name, shown after a comma
//   101     145    -                receivables bytes
//   246     2      CustCycle        billing cycle (list column "Cycle")
//   248     70     -                receivables bytes
//   318     10     CustBalance      Decimal10 balance (list column "Balance")
//   328     42     -                receivables bytes
//   370     2      CustChangeCount  maintained by the receivables programs
struct ARCustomer {
  host::I32 CustomerNo;
  host::PStr<1> CustType;
  host::PStr<1> CustType2;
  host::PStr<9> CustCategory;
  host::PStr<40> CustName;
  uint8_t Spare59;
  host::PStr<40> CustName2;
  uint8_t Receivables101[145];
  host::I16 CustCycle;
  uint8_t Receivables248[70];
  host::Decimal10 CustBalance;
  uint8_t Receivables328[42];
  host::I16 CustChangeCount;
};
static_assert(sizeof(ARCustomer) == 372 && alignof(ARCustomer) == 1);
static_assert(offsetof(ARCustomer, CustType) == 4 && offsetof(ARCustomer, CustType2) == 6 &&
              offsetof(ARCustomer, CustCategory) == 8 && offsetof(ARCustomer, CustName) == 18 &&
              offsetof(ARCustomer, CustName2) == 60 && offsetof(ARCustomer, CustCycle) == 246 &&
              offsetof(ARCustomer, CustBalance) == 318 &&
              offsetof(ARCustomer, CustChangeCount) == 370);

// Keys of ARCUST: 1 the customer number, unique; 2 the name, case folded; 3 and 4 the two
// type codes; 5 the category, case folded; 6 the billing cycle. Keys 2 to 6 allow duplicates.
inline constexpr host::RecordKey<ARCustomer> kARCustomerKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(ARCustomer, CustomerNo, kSegInt)},
    {host::kKeyDuplicates, HOST_KEY_FIELD_FOLDED(ARCustomer, CustName, kSegPText)},
    {host::kKeyDuplicates, HOST_KEY_FIELD(ARCustomer, CustType, kSegPText)},
    {host::kKeyDuplicates, HOST_KEY_FIELD(ARCustomer, CustType2, kSegPText)},
    {host::kKeyDuplicates, HOST_KEY_FIELD_FOLDED(ARCustomer, CustCategory, kSegPText)},
    {host::kKeyDuplicates, HOST_KEY_FIELD(ARCustomer, CustCycle, kSegInt)},
};
