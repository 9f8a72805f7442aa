// Tests of reading input files: JSON refused when it nests without end or repeats a key, and
// files that are not files.
#include "tools/icdata/icinput.h"

#include <gtest/gtest.h>

#include <filesystem>

using Json = nlohmann::ordered_json;

namespace {

std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"a\": [";
  text += "1";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

TEST(ICInput, JsonThatNestsTooDeepOrRepeatsAKeyIsRefused) {
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), "nested more than 64 levels deep"},
      {Nested(33), "nested more than 64 levels deep"},
      {R"({"files": {}, "files": {}})", "\"files\" is given twice"},
      {R"({"files": {"ICLOC": [], "ICLOC": []}})", "\"ICLOC\" is given twice in files"},
      {R"({"files": {"ICLOC": [{"LocationNo": 1}, {"LocationNo": 2, "LocationNo": 3}]}})",
       "\"LocationNo\" is given twice in files.ICLOC[2]"},
      {R"([{"PONumber": "1", "Lines": [[], {"POItemID": "A", "POItemID": "B"}]}])",
       "\"POItemID\" is given twice in [1].Lines[2]"},
      {R"({"a": )", "not JSON: "},
  };
  for (const Case& c : cases) {
    Json value;
    std::string error;
    EXPECT_FALSE(ParseInputJson(c.text, value, error)) << c.text.substr(0, 80);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  const std::string accepted[] = {
      Nested(32),  // 64 levels
      R"([{"LocationNo": 1}, {"LocationNo": 2, "Lines": {"LocationNo": 3}}])",
  };
  for (const std::string& text : accepted) {
    Json value;
    std::string error;
    EXPECT_TRUE(ParseInputJson(text, value, error)) << error;
    EXPECT_EQ(value, Json::parse(text));
  }
}

TEST(ICInput, WhatIsNotAReadableFileIsRefused) {
  std::string text, error;
  std::string dir = std::filesystem::temp_directory_path().string();
  EXPECT_FALSE(ReadInputFile(dir, text, error));
  EXPECT_EQ(error, dir + ": is a directory");
  EXPECT_FALSE(ReadInputFile(dir + "/no-such-input.json", text, error));
  EXPECT_EQ(error, dir + "/no-such-input.json: cannot be read");
}

}  // namespace
