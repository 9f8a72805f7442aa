// Helpers of the data-set tool's tests: the example seed and the comparison of a seed's
// values with dumped ones.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "host/decimal.h"

namespace icdata_testing {

using Json = nlohmann::ordered_json;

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

}  // namespace icdata_testing
