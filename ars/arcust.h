// ARCUST: the receivables customer file "ARCUST", read by customer number.
//
// The file belongs to the receivables programs; the counter-ticket program only reads it.
// It has six keys (key 1 the customer number, key 2 the name, which folds case); each key is
// a handle of its own, -1 while not open. Key 1 stays open from OpenCustomers until
// CloseCustomers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/status.h"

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

inline constexpr int kCustKeys = 6;

// One handle per key 1 to 6 (index 0 is key 1), -1 while not open.
extern int16_t CustHandles[kCustKeys];
// The open mode of every key, set by OpenCustomers.
extern uint8_t CustOpenMode;

// Sets CustOpenMode to mode and opens key 1. On failure closes whatever is open and leaves
// the failing status in status.
void OpenCustomers(uint8_t mode, host::Status& status);

// Opens key (1 to 6) with CustOpenMode when its handle is -1; status 0 when it was open.
// A key outside 1 to 6 gives kStatusBadArgument.
void OpenCustKey(int16_t key, host::Status& status);

// Closes every open key and sets its handle to -1. Close failures are ignored: status 0.
void CloseCustomers(host::Status& status);

// Reads on key 1 with readMode (the caller sets CustomerNo and uses mode 0): status 0 and
// record filled when found, 101 when not on file, other values failures.
void ReadCustomer(ARCustomer& record, int16_t readMode, host::Status& status);
