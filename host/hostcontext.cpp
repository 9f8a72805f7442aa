// The start-up block, the modelled memory grant and the host's return point.
#include "host/hostcontext.h"

namespace host {
namespace {
HostContext gContext{};
MemoryBlockHeader gHeader{};
uint16_t gGrantParagraphs = kDefaultGrantParagraphs;
uint16_t gReleaseFail = kReleaseOk;
bool gStarted = false;

// The return point is a token: the launcher checks that the program hands back the one it
// was given.
constexpr uint16_t kReturnSegment = 0xF000;
constexpr uint16_t kReturnOffset = 0x0100;
}  // namespace

void MemoryGrantSet(uint16_t paragraphs) { gGrantParagraphs = paragraphs; }

void MemoryReleaseFailSet(uint16_t result) { gReleaseFail = result; }

uint16_t HostStartPrepare() {
  ClearRecord(gContext);
  ClearRecord(gHeader);
  gContext.MemoryHeader = kProgramSegment;
  gContext.ReturnSegment = kReturnSegment;
  gContext.ReturnOffset = kReturnOffset;
  uint32_t end = uint32_t{kProgramSegment} + gGrantParagraphs;
  gHeader.GrantEnd = static_cast<uint16_t>(end > 0xFFFF ? 0xFFFF : end);
  gStarted = true;
  return kProgramSegment;
}

uint16_t HostReturnSegment() { return kReturnSegment; }
uint16_t HostReturnOffset() { return kReturnOffset; }

HostContext* HostContextGet() { return &gContext; }

const MemoryBlockHeader* MemoryBlockAt(uint16_t segment) {
  return gStarted && segment == kProgramSegment ? &gHeader : nullptr;
}

uint16_t MemoryRelease(uint16_t segment, uint16_t paragraphs) {
  if (gReleaseFail != kReleaseOk) return gReleaseFail;
  if (!gStarted || segment != kProgramSegment) return kReleaseBadBlock;
  if (uint32_t{segment} + paragraphs > gHeader.GrantEnd) return kReleaseTooLarge;
  gHeader.GrantEnd = static_cast<uint16_t>(segment + paragraphs);
  return kReleaseOk;
}

}  // namespace host
