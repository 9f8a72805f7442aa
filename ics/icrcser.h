// ICRCSER: the record of the serial-number file.
//
// Each workstation running the receipt program has its own serial-number file, named
// "ICSER" followed by the workstation suffix, created with 670-byte records on first use and
// deleted at program end. A receipt line's serial numbers are kept in a chain of blocks of 30
// slots each, starting at the line's FirstSerialBlock. Blocks begin at record 1; freed blocks
// are never reused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"

// One slot: a PStr<20> and one spare byte. An empty slot has length 0; "unknown" marks a
// piece whose number was not typed.
struct SerialSlot {
  host::PStr<20> SerialNo;
  uint8_t Spare;
};
static_assert(sizeof(SerialSlot) == 22);

inline constexpr int kSerialSlotsPerBlock = 30;

// SerialBlock, 670 bytes (record of the serial-number file).
//
//   offset width field       meaning
//   0      660   Serial[30]  slots 1 to 30 (index 0 to 29)
//   660    1     Freed       1 when the block belongs to no line any more
//   661    1     -           spare
//   662    4     NextBlock   next block of the same line, 0 = last
//   666    4     PrevBlock   previous block of the same line, 0 = first
struct SerialBlock {
  SerialSlot Serial[kSerialSlotsPerBlock];
  uint8_t Freed;
  uint8_t Spare661;
  host::I32 NextBlock;
  host::I32 PrevBlock;
};
static_assert(sizeof(SerialBlock) == 670);
static_assert(offsetof(SerialBlock, Serial) == 0);
static_assert(offsetof(SerialBlock, Freed) == 660);
static_assert(offsetof(SerialBlock, NextBlock) == 662);
static_assert(offsetof(SerialBlock, PrevBlock) == 666);

// The base of the file's name; the workstation suffix is appended to it.
inline constexpr const char* kSerialFileBase = "ICSER";
