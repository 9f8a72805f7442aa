// The harness of the counter-ticket program's end-to-end tests: a data set made by
// `icdata init --seed` from the example seed (adapted by each test), runs of the tavro
// executable headless on it, and the files read back afterwards. Test files use it with
// `using namespace tavrotest;`.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "host/testing/program_testing.h"

namespace tavrotest {

namespace fs = std::filesystem;
using nlohmann::json;
using host::ReadText;

// Where the programs are (host/testing/dataset_testing.h).
inline std::string BinDir() { return host::ProgramDir(); }

// One data set from the example seed (adapted by the test) and the runs of tavro on it
// (host/testing/program_testing.h); a run without a mode is the program's ordinary entry.
class TavroRun : public host::ProgramRun {
 protected:
  TavroRun() : ProgramRun("tavro") {}

 public:
  using ProgramRun::Run;
  int Run(const std::string& script) { return ProgramRun::Run(script, ""); }
};

// Keys that open the batch of 12/21/26 at location A (the date field offers the processing
// date, 12/21/26) and accept it.
constexpr const char* kOpenTodayA = "Enter \"A\" Enter \"Y\" Enter\n";
// Keys that open the seeded batch of 12/18/26 at location A.
constexpr const char* kOpenSeededBatch = "\"12/18/26\" Enter \"A\" Enter \"Y\" Enter\n";
// On the ticket header screen: take the offered number, make the ticket a void, save it.
constexpr const char* kVoidTicket = "Enter \"V\" Enter \"void\" Enter \"Y\" Enter\n";
// F7, the register shortage as it is, and Y: the batch is stored and posted.
constexpr const char* kStoreBatch = "F7 Enter \"Y\" Enter\n";

}  // namespace tavrotest
