// ARSCUST: the columns of the customer pick lists.
#pragma once

#include <cstdint>

#include "host/lists.h"

inline constexpr int kCustColumnCount = 8;

// Header line of both customer lists.
inline constexpr const char* kCustListHeader =
    "Cust ID  Customer Name                          Balance   Type Catgry   Cycle";

// The customer list columns in display order: CustomerNo, CustName, CustName2, CustBalance,
// CustType, CustType2, CustCategory, CustCycle. Their record offsets are set by
// FillCustColumns.
extern host::ListColumn CustColumns[kCustColumnCount];

// Sets the record offset of each customer column to the offset of its field in ARCustomer.
void FillCustColumns();
