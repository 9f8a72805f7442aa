// The text of a ledger account number.
//
// An account is three unsigned 16-bit parts of 0 to 9999, written "A-B-C" with each part in
// decimal without leading zeros ("6100-0-12"). The account 0-0-0 means "no account"; a screen
// shows it blank, while a data file writes it out as "0-0-0", so the caller says which.
// GLAccountParse (host/sysinfo.h) reads an "A-B-C" text back into parts.
#pragma once

#include <cstdint>
#include <string>

namespace host {

// How GLAccountText writes the account 0-0-0.
enum class NoAccountAs : uint8_t {
  Blank,  // the empty text
  Zeros,  // "0-0-0"
};

// The text of the account a-b-c: "A-B-C"; for 0-0-0, what none says.
std::string GLAccountText(uint16_t a, uint16_t b, uint16_t c, NoAccountAs none);

// The same for an account held in a record: the three parts as little-endian 16-bit integers
// in the six bytes at p.
std::string GLAccountText(const void* p, NoAccountAs none);

}  // namespace host
