// The file layer: catalogue, record-file set, opening by number and key, closing, and the
// status check that ends the program.
#include "ics/icfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "frame/frame.h"
#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/hostcontext.h"
#include "host/launcher.h"
#include "host/testing/term_testing.h"
#include "ics/ictesting.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// Checks sample names, then the length of each entry from 1 to kICCatalogueSize. Numbers 0 and 73
// lie just outside the catalogue and must give an empty name.
TEST(Catalogue, NamesByNumber) {
  struct Case {
    int16_t n;
    const char* name;
  } cases[] = {{1, "ICSTATUS"}, {2, "ICMASTER"}, {6, "ICLOC"},    {35, "ICTX"},
               {41, "ICPODTL"}, {50, "ICBTCHDR"}, {59, "ICTRD"},   {68, "ICCTSDtl"},
               {71, "ICCTTMP"}, {72, "ICASM"},    {0, ""},         {73, ""}};
  for (const Case& c : cases) EXPECT_EQ(ICFileName(c.n), c.name) << c.n;
  for (int n = 1; n <= kICCatalogueSize; ++n) {
    EXPECT_GE(ICFileNames[n].len, 4) << n;
    EXPECT_LE(ICFileNames[n].len, 8) << n;
  }
  EXPECT_EQ(sizeof(ICFileNames[0]), 10u);
}

// Number n sits in byte n / 8 at bit 7 - n % 8. For 59 that is byte 7, bit 4 (0x10); with 57
// (0x40), 61 (0x04) and 63 (0x01) the byte is 0x55.
TEST(Catalogue, RecordFilesAreABitSetMostSignificantBitFirst) {
  const int kRecordFiles[] = {1,  15, 23, 33, 35, 37, 39, 41, 43, 45, 47, 49,
                              52, 54, 57, 59, 61, 63, 64, 65, 66, 67, 68};
  // Non-members are checked as well, including those above 68, so a stray bit fails the test just
  // as a missing one does.
  for (int n = 0; n < 80; ++n) {
    bool expected = std::find(std::begin(kRecordFiles), std::end(kRecordFiles), n) !=
                    std::end(kRecordFiles);
    EXPECT_EQ(IsICRecordFile(static_cast<int16_t>(n)), expected) << n;
  }
  EXPECT_EQ(ICRecordFiles[0], 0x40);  // number 1 is bit 6 of byte 0
  EXPECT_EQ(ICRecordFiles[1], 0x01);  // number 15 is bit 0 of byte 1
  EXPECT_EQ(ICRecordFiles[7], 0x55);  // 57, 59, 61, 63
  EXPECT_EQ(ICRecordFiles[8], 0xF8);  // 64 to 68
  EXPECT_FALSE(IsICRecordFile(80));
}

// ICDEPT (file 5) with four keys stands for a keyed file with more than two.
FileDef FourKeys() {
  FileDef d;
  d.Name = "ICDEPT";
  d.RecordLength = 16;
  // Key k + 1 is the single byte at offset k, so the four keys cover bytes 0 to 3 of the 16-byte
  // record.
  for (uint16_t k = 0; k < 4; ++k) d.Keys.push_back(KeyDef{{KeySegment{k, 1, kSegText}}, false});
  return d;
}

// Each test gets a data set with one record file (ICPODTL), a keyed file with two keys (ICMASTER)
// and one with four (ICDEPT). ICLOC is left out on purpose: the tests use it as the file that
// cannot be opened.
class FileLayer : public ::testing::Test {
 protected:
  ICTestDataSet data{{"ICPODTL", "ICMASTER"}, {FourKeys()}};
};

TEST_F(FileLayer, KeyThreeOfAKeyedFileOpensKeyOneFirst) {
  // Starts at a value no successful open gives, so a status that was never written fails the
  // assertion below.
  Status st = 99;
  OpenICFile(st, 5, 3);
  ASSERT_EQ(st, kStatusOk);
  EXPECT_NE(ICHandle(5, 1), kICNoHandle);
  EXPECT_EQ(ICHandle(5, 2), kICNoHandle);
  EXPECT_NE(ICHandle(5, 3), kICNoHandle);
  EXPECT_EQ(ICHandle(5, 4), kICNoHandle);
  // Each opened key has its own host handle; key 3 must not reuse the one of key 1.
  EXPECT_NE(ICHandle(5, 1), ICHandle(5, 3));
  int16_t key1 = ICHandle(5, 1);
  OpenICFile(st, 5, 1);  // open already: nothing changes
  EXPECT_EQ(st, kStatusOk);
  EXPECT_EQ(ICHandle(5, 1), key1);
  // Every other row was set to -1 by the first open.
  for (int16_t n = 1; n <= kICHandleRows; ++n) {
    if (n == 5) continue;
    for (int16_t k = 1; k <= 4; ++k) EXPECT_EQ(ICHandle(n, k), kICNoHandle);
  }
}

// Key 2 is asked first to show that the handle still lands in column 1. The later call with key 1
// returns at the first handle test; the one with key 4 passes that test and is stopped by column 1
// being filled.
TEST_F(FileLayer, RecordFileIsOpenedOnceWhateverKeyIsAsked) {
  Status st = 99;
  OpenICFile(st, kICPODtlFile, 2);
  ASSERT_EQ(st, kStatusOk);
  int16_t h = ICHandle(kICPODtlFile, 1);
  EXPECT_NE(h, kICNoHandle);
  for (int16_t k = 2; k <= 4; ++k) EXPECT_EQ(ICHandle(kICPODtlFile, k), kICNoHandle);
  OpenICFile(st, kICPODtlFile, 1);
  OpenICFile(st, kICPODtlFile, 4);
  EXPECT_EQ(ICHandle(kICPODtlFile, 1), h);
  CloseICFile(kICPODtlFile);
  EXPECT_EQ(ICHandle(kICPODtlFile, 1), kICNoHandle);
}

// Walks through the places an open can fail: the host finds no file, the host refuses a key the
// file lacks, the catalogue has no name, and the range check refuses the number or key.
TEST_F(FileLayer, FailedOpensLeaveHandlesClosed) {
  Status st = kStatusOk;
  OpenICFile(st, kICLocFile, 1);  // not in this data set
  EXPECT_EQ(st, kStatusNoFile);
  EXPECT_EQ(ICHandle(kICLocFile, 1), kICNoHandle);
  OpenICFile(st, kICMasterFile, 3);  // ICMASTER has two keys: key 1 opens, key 3 fails
  EXPECT_EQ(st, kStatusBadArgument);
  EXPECT_NE(ICHandle(kICMasterFile, 1), kICNoHandle);
  EXPECT_EQ(ICHandle(kICMasterFile, 3), kICNoHandle);
  // Row 73 is within the 75 handle rows, so it passes the range check and fails only at the name;
  // 76 is refused before any name is looked up.
  OpenICFile(st, 73, 1);  // a row without a catalogue name
  EXPECT_EQ(st, kStatusBadName);
  OpenICFile(st, 76, 1);
  EXPECT_EQ(st, kStatusBadArgument);
  OpenICFile(st, 2, 5);
  EXPECT_EQ(st, kStatusBadArgument);
}

// Closing must be harmless for a file that was never opened and for numbers outside 1 to 75, here
// 0 and 99.
TEST_F(FileLayer, ClosingNeverOpenedFilesDoesNothingAndCloseAllClosesEverything) {
  CloseICFile(kICMasterFile);
  CloseICFile(0);
  CloseICFile(99);
  for (int16_t k = 1; k <= 4; ++k) EXPECT_EQ(ICHandle(kICMasterFile, k), kICNoHandle);
  Status st = kStatusOk;
  // These three calls open five handles: keys 1 and 2 of ICMASTER, one for the record file, and
  // keys 1 and 4 of file 5.
  OpenICFile(st, kICMasterFile, 2);
  OpenICFile(st, kICPODtlFile, 1);
  OpenICFile(st, 5, 4);
  CloseAllICFiles();
  for (int16_t n = 1; n <= kICHandleRows; ++n)
    for (int16_t k = 1; k <= 4; ++k) EXPECT_EQ(ICHandle(n, k), kICNoHandle);
  // The closed handles are closed in the host too.
  OpenICFile(st, kICMasterFile, 1);
  EXPECT_EQ(st, kStatusOk);
}

TEST(ICFilePath, IsTheCatalogueNameWithTheSystemPaths) {
  PStr<81> path;
  EXPECT_EQ(ICFilePath(kICCTDtlFile, path), kStatusOk);
  EXPECT_EQ(path.view(), "ICCTDTL");
  // path still holds "ICCTDTL" from the call above, so the next check proves that a failed lookup
  // empties it.
  EXPECT_EQ(ICFilePath(74, path), kStatusBadName);
  EXPECT_TRUE(path.empty());
}

// What the clean-up saw when it ran.
struct CleanupWitness {
  int runs = 0;
  bool screenHadMessage = false;
} gWitness;
// Gives WitnessCleanup, which takes no arguments, a way to the running script's output. It is null
// in the tests that only count runs.
ScriptRun* gRun = nullptr;

// Empty output at this moment means no message had been drawn yet, which is how the order of
// clean-up and message is observed.
void WitnessCleanup() {
  ++gWitness.runs;
  gWitness.screenHadMessage = gRun != nullptr && !gRun->Output().empty();
}

TEST(CheckICStatus, FailureRunsCleanupShowsMessageZeroAndReturnsToTheHost) {
  ScriptRun run("snap Enter");
  gRun = &run;
  gWitness = {};
  ProgramCleanupSet(WitnessCleanup);
  // ReturnToHost leaves by throwing HostReturn, so this stays false unless CheckICStatus wrongly
  // comes back to its caller.
  bool after = false;
  bool returned = false;
  try {
    CheckICStatus(kStatusIoError, "add PO dtl");
    after = true;
  } catch (const HostReturn& r) {
    returned = true;
    EXPECT_EQ(r.Reason, HostReturnReason::FileFailure);
  }
  // Both globals are reset before the checks: gRun points at a local of this test, and the
  // clean-up hook would otherwise stay set for later tests.
  ProgramCleanupSet(nullptr);
  gRun = nullptr;
  EXPECT_TRUE(returned);
  EXPECT_FALSE(after);
  EXPECT_EQ(gWitness.runs, 1);
  EXPECT_FALSE(gWitness.screenHadMessage);  // the clean-up ran before the message
  // The where-text is expected twice: once inside the message as parameter 2, and once after the
  // message number 0.
  EXPECT_NE(run.Output().find("File error 111 in add PO dtl   0 add PO dtl"), std::string::npos)
      << run.Output();
}

TEST(CheckICStatus, ABusyDataSetIsSaidInWordsWithTheTimeWaited) {
  ScriptRun run("snap Enter");
  // The wait is in milliseconds, so 250 must appear in the message as 0.25 seconds.
  DataSetBusyWait(250);
  bool returned = false;
  try {
    CheckICStatus(kStatusBusy, "begin");
  } catch (const HostReturn& r) {
    returned = r.Reason == HostReturnReason::FileFailure;
  }
  // Set before the checks, so tests that run later do not inherit the short wait.
  DataSetBusyWait(5000);
  EXPECT_TRUE(returned);
  std::string snap = run.Snap(1);
  EXPECT_NE(snap.find("The data set is busy: another workstation kept it locked"),
            std::string::npos) << snap;
  EXPECT_NE(snap.find("0.25 seconds waited"), std::string::npos) << snap;
  EXPECT_NE(snap.find("900 begin"), std::string::npos) << snap;
  EXPECT_EQ(snap.find("File error"), std::string::npos) << snap;
}

// No script is needed here, since status 0 must neither show a message nor throw.
TEST(CheckICStatus, StatusZeroDoesNothing) {
  gWitness = {};
  ProgramCleanupSet(WitnessCleanup);
  CheckICStatus(kStatusOk, "anything");
  ProgramCleanupSet(nullptr);
  EXPECT_EQ(gWitness.runs, 0);
}

// Unlike a failed status check, this way out shows no message and gives the reason Normal.
TEST(ICFatalStop, RunsCleanupThenReturnsToTheHost) {
  gWitness = {};
  ProgramCleanupSet(WitnessCleanup);
  bool after = false;
  try {
    ICFatalStop();
    after = true;
  } catch (const HostReturn& r) {
    EXPECT_EQ(r.Reason, HostReturnReason::Normal);
  }
  ProgramCleanupSet(nullptr);
  EXPECT_FALSE(after);
  EXPECT_EQ(gWitness.runs, 1);
}

// A whole program under the launcher: a failed open deep in its main procedure ends it with
// exit status 1 after its clean-up and message 0; nothing after the check runs.
struct ProgramTrace {
  int cleanups = 0;
  // Set after the check and again after the call to it in FailingMain, so it reveals a return at
  // either level.
  bool resumed = false;
} gProgram;

void OpenLocationsOrStop() {
  Status st = kStatusOk;
  OpenICFile(st, kICLocFile, 1);  // the data set has no ICLOC
  CheckICStatus(st, "open location file");
  gProgram.resumed = true;
}

// The failing check sits one call down, so ending the program has to unwind through a caller too.
void FailingMain() {
  OpenLocationsOrStop();
  gProgram.resumed = true;
}

void ProgramCleanupBody() {
  ++gProgram.cleanups;
  CloseAllICFiles();
}

// Runs the launcher as a command line would: a data set without files, a key script that takes a
// snapshot and answers the message, and a file that receives the snapshots.
TEST(CheckICStatus, EndsAWholeProgramWithExitStatusOne) {
  TestDir temp("ics-prog-");
  const std::string& dir = temp.path();
  ASSERT_EQ(DataSetCreate(TestDataSetName(dir + "/data")), kStatusOk);
  // Closed here because the launcher opens the data set itself from the --data argument.
  DataSetClose();
  std::ofstream(dir + "/keys") << "snap Enter\n";
  gProgram = {};
  // Handles left by earlier tests belong to other data sets. With the flag set, the first open
  // clears the table, so no old handle makes ICLOC look open.
  ICHandlesFresh = true;
  EntryProgram program{"icprog", "file failure", 4096, FailingMain, ProgramCleanupBody};
  std::vector<std::string> args{"icprog", "--data", TestDataSetName(dir + "/data"),
                                "--keys", dir + "/keys",
                                "--screens", dir + "/snaps"};
  // The pointers refer to the strings in args, which must therefore stay unchanged until the
  // launcher returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(RunEntryProgram(static_cast<int>(argv.size()), argv.data(), program),
            kExitFileFailure);
  EXPECT_EQ(gProgram.cleanups, 1);
  EXPECT_FALSE(gProgram.resumed);
  std::stringstream snaps;
  snaps << std::ifstream(dir + "/snaps").rdbuf();
  // The status is the host's (102 no such file once the launcher opens the data set's
  // storage, 103 before).
  EXPECT_TRUE(std::regex_search(
      snaps.str(), std::regex("File error 10[23] in open location file   0 open location file")))
      << snaps.str();
}

}  // namespace
