// Storing a counter-ticket batch when the database fails at any call of it: every call from
// the store's transaction on is made to fail in turn, each in a run of the program of its own
// on a fresh copy of one data set. Whatever call fails, the permanent files are either all as
// they were or all posted, a failure before the commit is reported by the program's exit
// status, and the program ends without waiting for keys nobody will press.
//
// And when the workstation dies while it works the batch, with no clean-up: at every key
// before the store and at every call of it. Started again, the workstation leaves a data set
// that `icdata check` finds clean, and the permanent files hold all of the batch or none of
// it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/testing/fault_sweep.h"
#include "tavro/tavro.h"
#include "tavro/tavro5_testing.h"

namespace {

using namespace tavrotest;
using host::FaultRun;
using host::FaultSweepOptions;

// The files storing a batch writes for good.
const char* const kPermanentFiles[] = {"ICCTHDR",  "ICCTDTL",  "ICCTMP",
                                       "ICBTCHDR", "ICSTATUS", "GLSTATUS"};

class StoreBatchSweep : public TavroRun {
 protected:
  // Makes the data set once and keeps a copy that each run starts from.
  void Prepare() {
    Create();
    CopyData(Data(), Template());
  }
  fs::path Template() const { return host::TestDataSetName((root_ / "template").string()); }
  void Fresh() {
    RemoveData();
    CopyData(Template(), Data());
  }

  // The contents of the permanent files, in the order of kPermanentFiles.
  std::vector<std::string> Permanent() {
    EXPECT_EQ(host::DataSetOpen(Data().string()), host::kStatusOk);
    std::vector<std::string> out;
    for (const char* name : kPermanentFiles) out.push_back(host::FileContents(name));
    host::DataSetClose();
    return out;
  }

  // Writes a key script to a file of its own; the path.
  std::string Script(const std::string& name, const std::string& keys) {
    fs::path path = root_ / name;
    std::ofstream(path) << keys;
    return path.string();
  }

  // Runs the program in this process, headless on the key script, with cleanup as its
  // clean-up; true when it returned to the host (exit status 0).
  bool RunHere(const std::string& keys, const std::string& mode,
               void (*cleanup)() = TavroCleanUp) {
    const EntryProgram kTavro{"tavro", "counter-ticket batch entry", 4 * 1024, TavroMain,
                              cleanup};
    std::vector<std::string> args{"tavro",
                                  "--data", Data().string(),
                                  "--date", "2026-12-21",
                                  "--mode", mode,
                                  "--keys", keys,
                                  "--screens", (root_ / "screens").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return RunEntryProgram(static_cast<int>(argv.size()), argv.data(), kTavro) == 0;
  }

  // Sweeps the store at the end of keys (which end with the answer to "OK? (Y/N)" typed, not
  // yet entered) in the run mode over every call from the store on, and checks each run.
  void Sweep(const std::string& keys, const std::string& mode = "") {
    Prepare();
    FaultSweepOptions options{.InChild = true};
    // A run up to the answer's Enter makes the calls that come before the store, which are
    // never failed; the key script runs out there, which ends the program at once. What it
    // leaves in the permanent files is what a failed store must leave.
    const std::string upToStore = Script("upto", keys);
    Fresh();
    options.First = host::FaultCalls(options, [&] { return RunHere(upToStore, mode); }) + 1;
    const std::vector<std::string> before = Permanent();
    // Spare keys: a failure's message takes one, and Esc leaves the batch screen.
    const std::string all = Script("all", keys + " Enter Esc Esc Esc Esc\n");
    Fresh();
    const int calls = host::FaultCalls(options, [&] { return RunHere(all, mode); });
    const std::vector<std::string> after = Permanent();
    ASSERT_EQ(Check(), 0);
    ASSERT_NE(after[0], before[0]) << "the store posts no ticket";

    int last = host::FaultSweep(
        options, [&] { Fresh(); }, [&] { return RunHere(all, mode); },
        [&](const FaultRun& run) {
          EXPECT_TRUE(run.Returned) << "call " << run.N << ": the program did not end";
          std::vector<std::string> now = Permanent();
          bool posted = now[0] == after[0];
          for (size_t i = 0; i < now.size(); ++i) {
            EXPECT_TRUE(now[i] == (posted ? after[i] : before[i]))
                << "call " << run.N << ": " << kPermanentFiles[i] << " is not "
                << (posted ? "posted" : "as before") << " like " << kPermanentFiles[0]
                << "; it holds\n" << Dump(kPermanentFiles[i]);
          }
          if (!run.Fired) {
            EXPECT_TRUE(run.Ok && posted) << "the store without a fault";
          } else if (!posted) {
            EXPECT_FALSE(run.Ok) << "call " << run.N << ": a failed store ended as a success";
          }
          return !HasFailure();
        });
    EXPECT_EQ(last, calls + 1) << "the sweep stopped at a failure";
  }

  // The workstation started again and left at once: what a run that died left is removed.
  void Restart(const std::string& mode) { ASSERT_EQ(Run("Esc\n", mode), 0); }

  // Kills a run of keys (which end with the answer to "OK? (Y/N)" typed, not yet entered) in
  // the run mode at every call from the store on, and checks each run once the workstation
  // has started again.
  void KillSweep(const std::string& keys, const std::string& mode) {
    Prepare();
    FaultSweepOptions options{.InChild = true};
    // Both ends, each after the restart (every start stamps the inventory status): the run
    // dead where the store begins, and the run that stored the batch.
    const std::string upToStore = Script("upto", keys);
    Fresh();
    options.First = host::FaultCalls(options, [&] { return RunHere(upToStore, mode); }) + 1;
    Restart(mode);
    const std::vector<std::string> none = Permanent();
    const std::string all = Script("all", keys + " Enter Esc\n");
    Fresh();
    host::FaultCalls(options, [&] { return RunHere(all, mode); });
    Restart(mode);
    const std::vector<std::string> stored = Permanent();
    ASSERT_NE(stored, none);

    int last = host::FaultSweep(
        options, [&] { Fresh(); }, [&] { return RunHere(all, mode, DieInsteadOfCleaningUp); },
        [&](const FaultRun& run) {
          Restart(mode);
          EXPECT_EQ(Check(), 0) << "killed at call " << run.N;
          std::vector<std::string> now = Permanent();
          EXPECT_TRUE(now == none || now == stored) << "killed at call " << run.N;
          return !HasFailure();
        });
    EXPECT_NE(last, 0) << "the sweep stopped at a failure";
  }

  // The clean-up of a workstation that loses its power: wherever the program would clean up
  // (a file operation failed, or the program ends), the process dies.
  static void DieInsteadOfCleaningUp() { std::raise(SIGKILL); }
};

constexpr const char* kStoreKeys = "F7 Enter \"Y\"";

// A batch without a header yet: an invoice with two lines paid in cash, and a void.
TEST_F(StoreBatchSweep, ANewBatchIsPostedWholeOrNotAtAll) {
  Sweep(kNewInvoice + Header("20", "0") + Line("HAMMER-16", "1", "10") +
        Line("SCREWDRIVER", "1", "10") + "End " + PayCash("20") + kVoidTicket + kStoreKeys);
}

// The seeded batch changed, one step a line: its invoice 100 given a description (its lines
// and payment written again), and a void 200 added.
const std::vector<std::string> kChangeSeededBatch = {
    kOpenSeededBatch,
    "\"100\" Enter Enter Enter \"Y\" Enter ",
    Keys({"", "", "", "", "changed", "", "", "", ""}),
    "End " + PayCash("107"),
    std::string("\"200\" ") + kVoidTicket,
};

// The keys of its first n steps, of all by default.
std::string ChangeSeededBatch(size_t n = kChangeSeededBatch.size()) {
  std::string keys;
  for (size_t i = 0; i < n; ++i) keys += kChangeSeededBatch[i];
  return keys;
}

TEST_F(StoreBatchSweep, AChangedBatchIsPostedWholeOrNotAtAll) {
  Sweep(ChangeSeededBatch() + kStoreKeys, "E");
}

TEST_F(StoreBatchSweep, AWorkstationKilledWhileStoringLeavesAllOfTheBatchOrNone) {
  KillSweep(ChangeSeededBatch() + kStoreKeys, "E");
}

TEST_F(StoreBatchSweep, AWorkstationKilledBeforeStoringLeavesThePermanentFilesAsTheyWere) {
  Prepare();
  Restart("E");
  Restart("E");
  const std::vector<std::string> none = Permanent();
  // The key script ends after step n (exit 4, no clean-up), then at the batch totals.
  for (size_t n = 1; n <= kChangeSeededBatch.size() + 1; ++n) {
    Fresh();
    std::string keys = n <= kChangeSeededBatch.size() ? ChangeSeededBatch(n)
                                                      : ChangeSeededBatch() + "F7 Enter";
    EXPECT_EQ(Run(keys + "\n", "E"), 4) << "after step " << n;
    Restart("E");
    EXPECT_EQ(Check(), 0) << "after step " << n;
    EXPECT_TRUE(Permanent() == none) << "after step " << n;
  }
}

// The seeded batch's only ticket deleted: posting removes the ticket and the batch.
TEST_F(StoreBatchSweep, AnEmptiedBatchIsRemovedWholeOrNotAtAll) {
  Sweep(std::string(kOpenSeededBatch) + "\"100\" Enter F4 \"Y\" Enter " + kStoreKeys, "E");
}

}  // namespace
