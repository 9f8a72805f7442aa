// GLVALACC: whether a ledger account may be used for a purpose.
#pragma once

#include <cstdint>

#include "gls/glgenldg.h"

// Validation options, a bit set; each bit asks for one check.
enum : uint8_t {
  kValKindNot11 = 0x02,       // AccountKind must not be 11 (message 29)
  kValNotStatusAcc1 = 0x04,   // must not be GLStatusAccount1 (message 310)
  kValNotStatusAcc2 = 0x08,   // must not be GLStatusAccount2 (message 311)
  kValFlagNot0 = 0x10,        // AccountFlag58 must not be 0 (message 309)
  kValFlagNot1 = 0x20,        // AccountFlag58 must not be 1 (message 27)
  kValCountsBZero = 0x40,     // AccountCountsB all 0 (messages 312 to 318)
  kValCountsAZero = 0x80,     // AccountCountsA all 0 (messages 319 to 325)
};

// The options both entry programs use: 0x40, 0x20 and 0x08.
inline constexpr uint8_t kValEntryOptions = 0x68;

// Reads the account record.AccountNo (key 1, mode 0) into record and runs the checks options
// asks for, in this order: the read (101 gives 25, any other failure 26), 0x20 (27),
// 0x10 (309), 0x04 (310), 0x08 (311), 0x40 (312 + index of the first nonzero word of
// AccountCountsB), 0x80 (319 + index in AccountCountsA), 0x02 (29). messageNo := 0 when
// every requested check passes, else the number of the first that fails. When show is true
// and a check failed, shows that message (kind 1, the read status as parameter 1,
// "ValGLAccount"). The status accounts are those of GLStatusRec.
void ValGLAccount(GLAccount& record, uint8_t options, bool show, int16_t& messageNo);
