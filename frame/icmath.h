// ICMATH: the decimal operations the programs and libraries use on amounts.
//
// Each operation hands its operands, with DecZero or a temporary, to one host decimal
// service (host/decimal.h) and returns the result as a value. Division by zero gives 0 and
// the program goes on (the callers test their divisors where a zero is possible).
//
// A sum, difference or product that does not fit a Decimal10 is never handed back as a
// wrapped amount: the operation calls the decimal overflow handler with its name. The
// default handler writes "decimal overflow in <operation>" to standard error and ends the
// run with exit status 1: inside an entry program through ProgramCleanup and ReturnToHost
// (an open transaction is abandoned, so the amount is never stored), elsewhere (the data-set
// tool) by ending the process. A test may install its own handler; when a handler returns,
// the result is the largest amount of the true result's sign.
#pragma once

#include <cstdint>

#include "host/decimal.h"

// Ten zero bytes: the value 0.
extern const host::Decimal10 DecZero;

host::Decimal10 AddDec(const host::Decimal10& a, const host::Decimal10& b);  // a + b
host::Decimal10 SubDec(const host::Decimal10& a, const host::Decimal10& b);  // a - b
host::Decimal10 MulDec(const host::Decimal10& a, const host::Decimal10& b);  // a * b
host::Decimal10 DivDec(const host::Decimal10& a, const host::Decimal10& b);  // a / b; 0 if b is 0

bool IsPosDec(const host::Decimal10& x);      // x > 0
bool IsNegDec(const host::Decimal10& x);      // x < 0
bool IsNonZeroDec(const host::Decimal10& x);  // x != 0
bool IsZeroDec(const host::Decimal10& x);     // x == 0

host::Decimal10 LongToDec(int32_t n);  // n as a decimal

// The decimal overflow handler: called with the operation's name ("AddDec", ...). Returns
// the handler that was installed before; nullptr restores the default.
using DecOverflowHandler = void (*)(const char* operation);
DecOverflowHandler SetDecOverflowHandler(DecOverflowHandler handler);
