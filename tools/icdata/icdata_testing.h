// Helpers of the data-set tool's tests: the tool run in this process, the example seed, the
// comparison of a seed's values with dumped ones, and another workstation that stores counter
// tickets when told to.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/dataset.h"
#include "host/decimal.h"
#include "host/testing/fault_backend.h"
#include "tools/icdata/icdatacli.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icseed.h"

namespace icdata_testing {

using Json = nlohmann::ordered_json;

// What a run of the tool gave: its exit status and what it wrote.
struct ToolRun {
  int status;
  std::string out, err;
};

// Runs `icdata args...` in this process.
inline ToolRun Icdata(std::vector<std::string> args) {
  args.insert(args.begin(), "icdata");
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  int st = IcdataMain(static_cast<int>(argv.size()), argv.data(), out, err);
  return {st, out.str(), err.str()};
}

inline std::string ExampleSeedPath() {
  return std::string(ICS_SOURCE_DIR) + "/tools/icdata/seed-example.json";
}

inline Json ExampleSeed() {
  std::ifstream in(ExampleSeedPath());
  EXPECT_TRUE(in.good());
  return Json::parse(in);
}

inline bool IsZero(const Json& v) {
  if (v.is_number()) return v == 0;
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  host::Decimal10 d;
  return s.empty() || s == "0" || s == "0-0-0" ||
         (host::DecimalFromText(s, d) && d == host::DecimalOf(0));
}

// The seed's value and the dumped one say the same: equal JSON, or equal amounts ("0" and
// "0.00"), or lists whose extra dumped elements are zero.
inline bool Same(const Json& seed, const Json& dumped) {
  if (seed == dumped) return true;
  if (seed.is_string() && dumped.is_string()) {
    host::Decimal10 a, b;
    return host::DecimalFromText(seed.get<std::string>(), a) &&
           host::DecimalFromText(dumped.get<std::string>(), b) && a == b;
  }
  if (seed.is_array() && dumped.is_array() && seed.size() <= dumped.size()) {
    for (size_t i = 0; i < dumped.size(); ++i) {
      if (i < seed.size() ? !Same(seed[i], dumped[i]) : !IsZero(dumped[i])) return false;
    }
    return true;
  }
  if (seed.is_object() && dumped.is_object()) {
    for (auto it = seed.begin(); it != seed.end(); ++it) {
      if (!dumped.contains(it.key()) || !Same(it.value(), dumped[it.key()])) return false;
    }
    return true;
  }
  return false;
}

// Longer than a read snapshot lasts by itself (host/storage.h).
inline constexpr std::chrono::milliseconds kPastASnapshot{30};

// Another workstation on the data set dir, in a process of its own: Post() has it store the
// counter tickets given (JSON ICCTHDR records with their Lines, as a load adds them: headers,
// lines and CTHeaderCount in one transaction) and returns once they are committed. Made while
// this process has no data set open; the process ends with the object.
class OtherWorkstation {
 public:
  OtherWorkstation(const std::string& dir, const Json& tickets) {
    FileRecords records;
    std::string error;
    EXPECT_TRUE(BuildFileRecords(*ICDataSchema("ICCTHDR"), tickets, records, error)) << error;
    if (::pipe(ask_) != 0 || ::pipe(done_) != 0) return;
    pid_ = ::fork();
    if (pid_ != 0) {
      ::close(ask_[0]);
      ::close(done_[1]);
      return;
    }
    ::close(ask_[1]);
    ::close(done_[0]);
    bool ok = host::DataSetOpen(dir) == host::kStatusOk;
    for (char c; ::read(ask_[0], &c, 1) == 1;) {
      char result = ok && AddFileRecords(records, error) ? 1 : 0;
      (void)!::write(done_[1], &result, 1);
    }
    ::_exit(0);
  }
  ~OtherWorkstation() {
    ::close(ask_[1]);
    ::close(done_[0]);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  OtherWorkstation(const OtherWorkstation&) = delete;
  OtherWorkstation& operator=(const OtherWorkstation&) = delete;

  // True when the tickets were stored.
  bool Post() {
    char c = 1, result = 0;
    return pid_ > 0 && ::write(ask_[1], &c, 1) == 1 && ::read(done_[0], &result, 1) == 1 &&
           result == 1;
  }

  // Has fault post the tickets once, just before the first call named call (FaultBackend) on
  // the file called file, and then wait pause before the call goes on. Posted() tells whether
  // that happened and the tickets were stored.
  void PostBefore(host::FaultBackend& fault, std::string call, std::string file,
                  std::chrono::milliseconds pause = {}) {
    fault.Arm(0);
    fault.BeforeCall([this, call, file, pause](std::string_view c, const host::FileDef* def) {
      if (asked_ || c != call || (def != nullptr ? def->Name : "") != file) return;
      asked_ = true;
      posted_ = Post();
      std::this_thread::sleep_for(pause);
    });
  }
  bool Posted() const { return posted_; }

 private:
  bool asked_ = false;
  bool posted_ = false;
  int ask_[2] = {-1, -1};
  int done_[2] = {-1, -1};
  pid_t pid_ = -1;
};

// An invoice ticket of location A with two lines, as a list of one for a load.
inline Json TicketOfTwoLines(const std::string& date, const std::string& number) {
  return Json::array({{{"TicketDate", date},
                       {"Location", "A"},
                       {"TicketNo", number},
                       {"TicketType", "I"},
                       {"Lines", Json::array({{{"ItemID", "HAMMER-16"}, {"QtySold", 1}},
                                              {{"ItemID", "HAMMER-16"}, {"QtySold", 2}}})}}});
}

}  // namespace icdata_testing
