// ICRCSER: the record of the serial-number file, its operations and the serial-block chains.
//
// Each workstation running the receipt program has its own serial-number file, named
// "ICSER" followed by the workstation suffix, created with 670-byte records on first use and
// deleted at program end. A receipt line's serial numbers are kept in a chain of blocks of 30
// slots each, starting at the line's FirstSerialBlock. Blocks begin at record 1; freed blocks
// are never reused, so the file only grows during a run.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "ics/icrct.h"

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

// The text of a slot whose piece's number was not typed.
inline constexpr const char* kUnknownSerial = "unknown";

// True when the slot holds a serial number: it is neither empty nor "unknown".
bool IsEnteredSerial(const SerialSlot& slot);

// ---- The serial-number file --------------------------------------------------------------
//
// The unit keeps the file's handle and a closed flag, true until the file is opened. A failed
// operation ends the program through CheckICStatus with the quoted where-text.

// Opens this workstation's serial-number file, creating it with 670-byte records when it
// cannot be opened, and clears the closed flag ("OpSer").
void OpSer();

// Appends block, opening the file first when it is closed ("AdSer"). recno: the block's
// record number, never 0 (the first add to a new file is made twice).
void AdSer(const SerialBlock& block, int32_t& recno);

// Fills buffer with zero bytes, then reads block recno into it unless the file is closed
// ("RdSER").
void RdSER(SerialBlock& buffer, int32_t recno);

// Rewrites block recno ("RdSER").
void WrSER(const SerialBlock& buffer, int32_t recno);

// Closes the file when it is open, marks it closed and deletes it; statuses are not tested.
// Also removes a file that an earlier run of this workstation left behind.
void DropSerialFile();

// ---- Serial-block chains -----------------------------------------------------------------

// Appends block to line's chain, whose last block is lastBlock (0 when the line has none):
// block gets Freed 0, PrevBlock lastBlock and NextBlock 0 and is added (AdSer); then the old
// last block's NextBlock is set to it and written back, or, for the first block, the line's
// FirstSerialBlock. recno: the new block's record number.
void AddSerialBlock(ReceiptLine& line, SerialBlock& block, int32_t lastBlock, int32_t& recno);

// Marks every block of line's chain Freed, from FirstSerialBlock along NextBlock, stopping at
// a block that is Freed already.
void FreeSerialChain(const ReceiptLine& line);

// Keeps no more serial numbers on line's chain than it has pieces (|QtyReceived|): walking the
// blocks that are not Freed, once that many slots holding a serial number have been counted,
// every further non-empty slot is emptied. A block in which no slot counted is marked Freed. A
// block is written back only when it changed.
void TrimSerials(const ReceiptLine& line);

// The serial numbers held on the chain that starts at firstBlock, over the blocks that are
// not Freed. lastBlock: the last of those blocks (0 when there is none); blockCount: how many
// there are, at least 1.
int16_t CountSerials(int32_t firstBlock, int32_t& lastBlock, int16_t& blockCount);
