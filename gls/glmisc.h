// GLMISC: ledger account numbers and their comparisons.
//
// A ledger account number is three unsigned 16-bit parts of 0 to 9999, written "A-B-C" and
// compared part by part, the first part first. All three parts zero means "no account".
// The host's SysInfo keeps SysGLAccount as the same six bytes; GLAccountOfSys reads it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"

// GLAccountNo, 6 bytes.
//
//   offset  width  name     meaning
//   0       2      Part[0]  first part, 0 to 9999
//   2       2      Part[1]  second part, 0 to 9999
//   4       2      Part[2]  third part, 0 to 9999
struct GLAccountNo {
  host::U16 Part[3];
};
static_assert(sizeof(GLAccountNo) == 6 && alignof(GLAccountNo) == 1);
static_assert(offsetof(GLAccountNo, Part) == 0);

// The highest account number, 9999-9999-9999 (the top of the full account list).
inline constexpr uint16_t kGLAccountPartMax = 9999;

// The account a-b-c.
GLAccountNo GLAccountOf(uint16_t a, uint16_t b, uint16_t c);

// The account held in three 16-bit parts elsewhere (SysInfo's SysGLAccount).
GLAccountNo GLAccountOfSys(const host::U16 (&parts)[3]);

// True when a and b have the same three parts.
bool SameAccount(const GLAccountNo& a, const GLAccountNo& b);
// True when a and b differ in any part.
bool OtherAccount(const GLAccountNo& a, const GLAccountNo& b);
// True when all three parts of a are 0 (no account).
bool NoAccount(const GLAccountNo& a);
// True when any part of a is not 0.
bool HasAccount(const GLAccountNo& a);

// Orders a and b part by part: negative when a comes first, 0 when equal, positive after.
int CompareAccount(const GLAccountNo& a, const GLAccountNo& b);
