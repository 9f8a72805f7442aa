// The program frame: start-up under the host, the memory check, the one way back.
#include "frame/frame.h"

#include "host/launcher.h"
#include "host/messages.h"

namespace {

// The frame state kept for the whole run.
struct FrameState {
  const EntryProgram* Program = nullptr;
  uint16_t StartWord = 0;
  host::HostContext* Context = nullptr;
  uint16_t ReturnSegment = 0;
  uint16_t ReturnOffset = 0;
};
FrameState gFrame;

void (*gCleanup)() = nullptr;
bool gCleanupRunning = false;

// The image (block header and code) in front of the data area, in paragraphs.
constexpr uint32_t kImageParagraphs = 0x10;
// The data area holding every variable: 64 KB.
constexpr uint32_t kDataAreaParagraphs = 0x1000;

// The frame's start-up, called by the host with the start word.
uint16_t ProgramStart(uint16_t startWord) {
  const EntryProgram& program = *gFrame.Program;
  gFrame.StartWord = startWord;
  gFrame.Context = host::HostContextGet();
  gFrame.ReturnSegment = gFrame.Context->ReturnSegment;
  gFrame.ReturnOffset = gFrame.Context->ReturnOffset;

  uint32_t needed = FrameParagraphsNeeded(program.WorkAreaBytes);
  const host::MemoryBlockHeader* header = host::MemoryBlockAt(gFrame.Context->MemoryHeader);
  if (header == nullptr || header->GrantEnd < uint32_t{startWord} + needed) {
    host::MsgText(" Insufficient Memory ");
    return startWord;
  }
  uint16_t released = host::MemoryRelease(startWord, static_cast<uint16_t>(needed));
  if (released != host::kReleaseOk) {
    host::MsgText(released == host::kReleaseBadBlock ? " Release Memory Error "
                                                : " Insufficient Memory ");
    return startWord;
  }
  program.MainProcedure();
  return startWord;
}

}  // namespace

int RunEntryProgram(int argc, char** argv, const EntryProgram& program) {
  gFrame = FrameState{};
  gFrame.Program = &program;
  gCleanupRunning = false;
  ProgramCleanupSet(program.Cleanup);
  host::ProgramInfo info{program.Name, program.Title, ProgramStart};
  int status = host::RunProgram(argc, argv, info);
  gFrame = FrameState{};
  return status;
}

uint32_t FrameParagraphsNeeded(uint32_t workAreaBytes) {
  return kImageParagraphs + kDataAreaParagraphs + (workAreaBytes + 15) / 16;
}

uint16_t FrameStartWord() { return gFrame.StartWord; }

void ReturnToHost(host::HostReturnReason reason) {
  throw host::HostReturn{gFrame.StartWord, gFrame.ReturnSegment, gFrame.ReturnOffset, reason};
}

void ProgramCleanupSet(void (*cleanup)()) { gCleanup = cleanup; }

void ProgramCleanup() {
  if (gCleanup == nullptr || gCleanupRunning) return;
  gCleanupRunning = true;
  gCleanup();
  gCleanupRunning = false;
}
