// GLSELACC: pick a ledger account from a list, by name or by number.
//
// Result byte as every pick list: 0 an account was picked and the record holds it; 3 the
// user left with Escape; 34 no account in the range, after message 308 ("GLSelAcc") has been
// shown. Whenever nothing was picked the caller's record is unchanged.
#pragma once

#include <cstdint>

#include "gls/glgenldg.h"
#include "host/fields.h"
#include "host/text.h"

// The key pattern of a list by name (accounts, customers, vendors): text cut to 40
// characters with "*" as the 40th when it has 40 or more; otherwise text with "*" appended
// when it has none. "sm" gives "sm*", which lists every name beginning with SM.
host::PStr<40> ListNamePattern(host::PStrArg text);

// Lists the accounts whose names match pattern (by key 2), from the lowest to the highest
// name the pattern allows.
void GLSelAccByName(const host::Str80& pattern, GLAccount& record, uint8_t& result);

// Lists every account from SysGLAccount to 9999-9999-9999 by number (key 1).
void GLSelAcc(GLAccount& record, uint8_t& result);
