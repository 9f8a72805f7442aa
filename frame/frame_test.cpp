// The program frame: start-up checks, the one way back to the host, the clean-up hook, and
// text equality.
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/launcher.h"

namespace {

// What the test programs below did.
struct Trace {
  int mainRuns = 0;
  int cleanups = 0;
  int deepest = 0;
  bool resumed = false;
  uint16_t startWordSeen = 0;
};
// Global because main procedures and clean-ups are plain function pointers and carry no state of
// their own; SetUp clears it before each test.
Trace gTrace;

void Descend(int depth);
void (*const volatile gDescend)(int) = Descend;  // called through, so it is a real call chain

// Each level records its depth before going on, so deepest is 12 when ReturnToHost throws. A level
// that returned normally would set resumed in its caller.
void Descend(int depth) {
  gTrace.deepest = depth;
  if (depth == 12) ReturnToHost();
  gDescend(depth + 1);
  gTrace.resumed = true;  // must never run
}

void DeepMain() {
  ++gTrace.mainRuns;
  gTrace.startWordSeen = FrameStartWord();
  Descend(1);
  gTrace.resumed = true;
}

void FailingFileMain() {
  ++gTrace.mainRuns;
  // What the library's status check does after a failed file operation.
  ProgramCleanup();
  ReturnToHost(host::HostReturnReason::FileFailure);
}

// Counts before it calls back into ProgramCleanup. The running flag makes that inner call return
// at once; without it the two would call each other without end.
void CountCleanup() {
  ++gTrace.cleanups;
  ProgramCleanup();  // a clean-up step whose own status check fails
}

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    gTrace = Trace{};
    dir_ = temp_.path();
    ASSERT_EQ(host::DataSetCreate(host::TestDataSetName(dir_ + "/set")), host::kStatusOk);
    host::DataSetClose();
    std::ofstream(dir_ + "/keys") << "snap Enter\n";
  }
  // The grant and the forced release result outlast a single run, so they are put back here; a
  // short grant left behind would stop the next test at start-up.
  void TearDown() override {
    host::MemoryGrantSet(host::kDefaultGrantParagraphs);
    host::MemoryReleaseFailSet(host::kReleaseOk);
  }

  int Run(const EntryProgram& program) {
    std::vector<std::string> args{program.Name, "--data",    host::TestDataSetName(dir_ + "/set"),
                                  "--keys",     dir_ + "/keys", "--screens", dir_ + "/snaps"};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args is complete before they are taken and
    // stays unchanged until the run returns.
    for (auto& a : args) argv.push_back(a.data());
    return RunEntryProgram(static_cast<int>(argv.size()), argv.data(), program);
  }

  // The screens the run snapped (the script's snap comes at the end when no key was read).
  std::string Snaps() {
    std::ifstream in(dir_ + "/snaps");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  host::TestDir temp_{"frame_test"};
  std::string dir_;
};

TEST_F(FrameTest, ReturnToHostFromDeepInsideReturnsStraightToTheLauncher) {
  EntryProgram program{"deep", "test", 4096, DeepMain, CountCleanup};
  EXPECT_EQ(Run(program), host::kExitReturned);
  EXPECT_EQ(gTrace.mainRuns, 1);
  EXPECT_EQ(gTrace.deepest, 12);
  EXPECT_FALSE(gTrace.resumed);
  EXPECT_EQ(gTrace.cleanups, 0);  // the caller runs the clean-up, not ReturnToHost
  EXPECT_EQ(gTrace.startWordSeen, host::kProgramSegment);
}

TEST_F(FrameTest, FailedFileOperationEndsWithStatusOneAfterOneCleanup) {
  EntryProgram program{"fail", "test", 4096, FailingFileMain, CountCleanup};
  EXPECT_EQ(Run(program), host::kExitFileFailure);
  EXPECT_EQ(gTrace.cleanups, 1);
  // A second run in the same process starts afresh.
  EXPECT_EQ(Run(program), host::kExitFileFailure);
  // gTrace is kept between the two runs, so the second adds one to the first one's count.
  EXPECT_EQ(gTrace.cleanups, 2);
}

// With a 4 KB working area the need is 16 + 4096 + 256 = 4368 paragraphs, with 32 KB it is 16 +
// 4096 + 2048 = 6160. One paragraph less must fail and the exact number must pass.
TEST_F(FrameTest, GrantOneParagraphShortStopsBeforeTheMainProcedure) {
  for (uint32_t work : {4u * 1024, 32u * 1024}) {
    EntryProgram program{"mem", "test", work, DeepMain, CountCleanup};
    gTrace = Trace{};
    host::MemoryGrantSet(static_cast<uint16_t>(FrameParagraphsNeeded(work) - 1));
    // A start-up failure also ends with the normal status, so the message and the zero run count
    // are what tell it from a good run.
    EXPECT_EQ(Run(program), host::kExitReturned);
    EXPECT_NE(Snaps().find(" Insufficient Memory "), std::string::npos) << Snaps();
    EXPECT_EQ(gTrace.mainRuns, 0);
    EXPECT_EQ(gTrace.cleanups, 0);

    host::MemoryGrantSet(static_cast<uint16_t>(FrameParagraphsNeeded(work)));
    EXPECT_EQ(Run(program), host::kExitReturned);
    EXPECT_EQ(gTrace.mainRuns, 1) << work;
    // Both start-up messages contain this word, so its absence rules out either.
    EXPECT_EQ(Snaps().find("Memory"), std::string::npos) << Snaps();
  }
}

// The 9 is none of the named results: a result other than kReleaseOk and kReleaseBadBlock falls to
// the insufficient memory text.
TEST_F(FrameTest, ReleaseFailuresShowTheirMessages) {
  const struct {
    uint16_t result;
    const char* text;
  } cases[] = {{host::kReleaseBadBlock, " Release Memory Error "},
               {host::kReleaseTooLarge, " Insufficient Memory "},
               {9, " Insufficient Memory "}};
  EntryProgram program{"rel", "test", 4096, DeepMain, CountCleanup};
  for (const auto& c : cases) {
    gTrace = Trace{};
    host::MemoryReleaseFailSet(c.result);
    EXPECT_EQ(Run(program), host::kExitReturned);
    EXPECT_NE(Snaps().find(c.text), std::string::npos) << Snaps();
    EXPECT_EQ(gTrace.mainRuns, 0);
  }
}

// After the release the block must end exactly 6160 paragraphs from the start word. This is
// measured inside the main procedure, because RunEntryProgram clears the start word when the run
// is over.
TEST_F(FrameTest, ReleaseGivesTheSurplusBack) {
  EntryProgram program{"rel", "test", 32 * 1024,
                       [] {
                         const host::HostContext* context = host::HostContextGet();
                         const host::MemoryBlockHeader* header =
                             host::MemoryBlockAt(context->MemoryHeader);
                         // Borrows deepest to carry the paragraph count out of the run.
                         gTrace.deepest = header->GrantEnd - FrameStartWord();
                         ReturnToHost();
                       },
                       nullptr};
  EXPECT_EQ(Run(program), host::kExitReturned);
  EXPECT_EQ(static_cast<uint32_t>(gTrace.deepest), FrameParagraphsNeeded(32 * 1024));
}

TEST(StrEqual, ComparesLengthAndBytesWithCase) {
  using host::PStr;
  const struct {
    const char *a, *b;
    bool equal;
  } cases[] = {{"abc", "ABC", false}, {"", "", true},     {"abc", "abc", true},
               {"abc", "abcd", false}, {"a", "", false},  {"ab ", "ab", false}};
  for (const auto& c : cases) {
    // The two sides have different capacities, 80 and 8, which must not count as a difference.
    auto a = PStr<80>::of(c.a);
    auto b = PStr<8>::of(c.b);
    EXPECT_EQ(StrEqual(a, b), c.equal) << c.a << "/" << c.b;
    EXPECT_EQ(StrDiffer(a, b), !c.equal) << c.a << "/" << c.b;
  }
  // Bytes past the length are not part of the value.
  auto x = PStr<4>::of("ab");
  auto y = PStr<4>::of("ab");
  y.ch[3] = 'z';
  EXPECT_TRUE(StrEqual(x, y));
}

}  // namespace
