// A workstation killed while it works a batch: at every key before the batch is stored (the
// key script ends there: exit 4, no clean-up) and at every file operation of storing it
// (tavrokill_fixture dies there by SIGKILL). Started again, the workstation leaves a data set
// that `icdata check` finds clean, and the permanent files hold all of the batch or none of
// it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

// Changing the seeded batch of 12/18/26: its invoice 100 deleted, an expense 200 of 5.00 on
// one account paid in cash, and the batch stored. One step a line.
const std::vector<std::string> kSteps = {
    "\"12/18/26\" Enter \"A\" Enter \"Y\" Enter\n",
    "\"100\" Enter F4 \"Y\" Enter\n",
    "\"200\" Enter \"E\" Enter \"desc\" Enter \"Y\" Enter\n",
    "Enter Enter Enter \"5.00\" Enter \"6100\" Enter Enter \"5.00\" Enter Enter Enter Enter\n",
    "\"5.00\" Enter End \"Y\" Enter\n",
    "F7 Enter\n",
    "\"Y\" Enter\n",
    "Esc\n",
};

class KillRun : public TavroRun {
 protected:
  void SetUp() override {
    TavroRun::SetUp();
    Create();
    fs::copy(Data(), Pristine(), fs::copy_options::recursive);
    // What the permanent files hold after a run and the restart with nothing of the batch
    // stored (each start stamps the inventory status and counts that change), and with all
    // of it.
    Restart();
    Restart();
    none_ = Permanent();
    Fresh();
    ASSERT_EQ(Run(Script(kSteps.size()), "E"), 0);
    Restart();
    all_ = Permanent();
    ASSERT_NE(none_, all_);
  }

  fs::path Pristine() const { return root_ / "pristine"; }

  // The data set as the seed made it.
  void Fresh() {
    fs::remove_all(Data());
    fs::copy(Pristine(), Data(), fs::copy_options::recursive);
  }

  // The first n steps.
  static std::string Script(size_t n) {
    std::string keys;
    for (size_t i = 0; i < n; ++i) keys += kSteps[i];
    return keys;
  }

  // The files storing a batch writes, as they are now.
  std::string Permanent() {
    return Bytes({"ICCTHDR", "ICCTDTL", "ICCTMP", "ICBTCHDR", "ICSTATUS", "GLSTATUS"});
  }

  // The workstation started again and left at once: what the killed run left is removed.
  void Restart() { ASSERT_EQ(Run("Esc\n", "E"), 0); }

  std::string none_;
  std::string all_;
};

TEST_F(KillRun, AKillBeforeTheBatchIsStoredLeavesThePermanentFilesAsTheyWere) {
  // The script ends after step n, the batch still unstored.
  for (size_t n = 1; n + 2 < kSteps.size(); ++n) {
    Fresh();
    EXPECT_EQ(Run(Script(n), "E"), 4) << "after step " << n;
    Restart();
    EXPECT_EQ(Check(), 0) << "after step " << n;
    EXPECT_TRUE(Permanent() == none_) << "after step " << n;
  }
}

TEST_F(KillRun, AKillWhileTheBatchIsStoredLeavesAllOfItOrNone) {
  const std::string killed = std::string(ICS_BINARY_DIR) + "/tavrokill_fixture ";
  const std::string keys = Script(kSteps.size());
  bool sawNone = false;
  bool sawAll = false;
  // Storage call k of storing, k = 1, 2, ... until a run reaches no call k and ends as
  // tavro does.
  for (int k = 1; k < 1000; ++k) {
    Fresh();
    int rc = RunCommand(killed + std::to_string(k), keys, "E");
    Restart();
    EXPECT_EQ(Check(), 0) << "killed at call " << k;
    std::string now = Permanent();
    EXPECT_TRUE(now == none_ || now == all_) << "killed at call " << k;
    sawNone = sawNone || now == none_;
    sawAll = sawAll || now == all_;
    if (rc == 0) break;
  }
  EXPECT_TRUE(sawNone);
  EXPECT_TRUE(sawAll);
}

}  // namespace
