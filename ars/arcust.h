// ARCUST: the receivables customer file "ARCUST", read by customer number.
//
// The file belongs to the receivables programs; the counter-ticket program only reads it.
// It has six keys (key 1 the customer number, key 2 the name, which folds case); each key is
// a handle of its own, -1 while not open. Key 1 stays open from OpenCustomers until
// CloseCustomers. The record ARCustomer and the file's keys are declared in ics/icarcust.h.
#pragma once

#include <cstdint>
#include <iterator>

#include "host/status.h"
#include "ics/icarcust.h"

inline constexpr int kCustKeys = static_cast<int>(std::size(kARCustomerKeys));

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
