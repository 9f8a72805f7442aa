// The start-up block the host hands a program, its memory grant, and the way back.
//
// The host starts a program with a start word, the segment of the program's memory block,
// and keeps a HostContext block for it. The memory is a model of a segmented grant: a block
// starts at the start word's segment; its header (one 16-byte paragraph) holds, at offset 2,
// the first paragraph beyond the memory granted. A program checks that the grant covers its
// needs and gives the surplus back with MemoryRelease. Nothing is allocated: the model only
// keeps the numbers, so a test can grant exactly one paragraph too few.
//
// Control returns to the host when the program's entry procedure returns (a start-up failure)
// or when the program throws HostReturn (the frame's ReturnToHost). HostReturn is caught by
// the launcher alone; no other code may catch it, which is why no code uses catch (...).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"

namespace host {

// HostContext, 32 bytes; the bytes not named are the host's.
//
//   offset  width  name            meaning
//   0       2      MemoryHeader    segment of the program's memory-block header
//   2       2      ReturnSegment   segment of the host's return point
//   4       12     -               host bytes
//   16      2      ReturnOffset    offset of the host's return point
//   18      14     -               host bytes
struct HostContext {
  U16 MemoryHeader;
  U16 ReturnSegment;
  uint8_t Host4[12];
  U16 ReturnOffset;
  uint8_t Host18[14];
};
static_assert(sizeof(HostContext) == 32);
static_assert(offsetof(HostContext, MemoryHeader) == 0);
static_assert(offsetof(HostContext, ReturnSegment) == 2);
static_assert(offsetof(HostContext, ReturnOffset) == 16);

// A memory-block header, one paragraph (16 bytes).
//
//   offset  width  name      meaning
//   0       2      -         host bytes
//   2       2      GrantEnd  first paragraph beyond the memory granted to the block
//   4       12     -         host bytes
struct MemoryBlockHeader {
  uint8_t Host0[2];
  U16 GrantEnd;
  uint8_t Host4[12];
};
static_assert(sizeof(MemoryBlockHeader) == 16);
static_assert(offsetof(MemoryBlockHeader, GrantEnd) == 2);

// The segment at which the host places every program's memory block (the start word).
inline constexpr uint16_t kProgramSegment = 0x1000;
// Paragraphs granted from kProgramSegment when no test has asked otherwise (576 KB).
inline constexpr uint16_t kDefaultGrantParagraphs = 0x9000;

// Results of MemoryRelease.
enum : uint16_t {
  kReleaseOk = 0,
  kReleaseBadBlock = 1,     // the segment is not the program's memory block
  kReleaseTooLarge = 8,     // the block is to keep more paragraphs than it was granted
};

// Why a program went back to the host through HostReturn.
enum class HostReturnReason : uint8_t {
  Normal,       // the program ended (the user left, a lock was refused, a start-up check)
  FileFailure,  // the program ended because a file operation failed
};

// Thrown by the frame's ReturnToHost and caught by the launcher only. Carries the start word
// as the program's result and the return point the program copied from its HostContext.
struct HostReturn {
  uint16_t Result;
  uint16_t ReturnSegment;
  uint16_t ReturnOffset;
  HostReturnReason Reason;
};

// Sets the paragraphs the next program start is granted, counted from its start word
// (default kDefaultGrantParagraphs). A test uses it to grant too little.
void MemoryGrantSet(uint16_t paragraphs);

// Makes the next MemoryRelease return result whatever it is asked (a test's fault), or, with
// kReleaseOk, restores the normal behaviour.
void MemoryReleaseFailSet(uint16_t result);

// Prepares a program start: builds the HostContext, the memory block header and the grant.
// Returns the start word to pass to the program's entry. The launcher calls it.
uint16_t HostStartPrepare();

// The host's return point as HostStartPrepare set it into the HostContext.
uint16_t HostReturnSegment();
uint16_t HostReturnOffset();

// Returns the program's HostContext (valid after HostStartPrepare, for the whole run).
HostContext* HostContextGet();

// Returns the memory-block header whose segment is given, or nullptr when no block starts
// there.
const MemoryBlockHeader* MemoryBlockAt(uint16_t segment);

// Shrinks the memory block at segment to paragraphs paragraphs from its start, giving the rest
// back. Returns kReleaseOk (and the header's GrantEnd becomes segment + paragraphs),
// kReleaseBadBlock when no block starts at segment, kReleaseTooLarge when paragraphs exceeds
// the grant; the grant is unchanged on failure.
uint16_t MemoryRelease(uint16_t segment, uint16_t paragraphs);

}  // namespace host
