// The harness of the receipt program's end-to-end tests: a data set made by `icdata init
// --seed` from the example seed (adapted by each test), runs of the brisel executable headless
// on it, and the files read back afterwards. Test files use it with `using namespace brtest;`.
//
//   TEST_F(BriselRun, Example) {
//     seed_["files"]["ICSTATUS"]["LastReceiptNo"] = 7;   // adapt the seed, then
//     Create();
//     EXPECT_EQ(Run("Esc\n", "N"), 0);                    // run mode "N": new receipts
//     EXPECT_EQ(Dumped("ICRCPTHD").size(), 1u);
//     EXPECT_EQ(Check(), 0);
//   }
//
// A second workstation can be made to act while the first one waits at a chosen point of its
// script (StartPaused with a PausedRun).
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host/testing/program_testing.h"

namespace brtest {

namespace fs = std::filesystem;
using nlohmann::json;
using host::ExitStatusOf;
using host::PausedRun;
using host::ReadText;
using host::RowOf;

inline std::string BinDir() { return host::ProgramDir(); }

// One data set from the example seed (adapted by the test) and the runs of brisel on it
// (host/testing/program_testing.h). Every run names its mode: "N" new receipts, any other
// text changes stored ones.
class BriselRun : public host::ProgramRun {
 protected:
  BriselRun() : ProgramRun("brisel") {}
};

}  // namespace brtest
