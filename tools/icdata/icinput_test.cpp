// Tests of reading input files: JSON refused when it nests without end or repeats a key, and
// files that are not files.
#include "tools/icdata/icinput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

namespace {

// Each level opens an object and a list inside it, so the text nests twice as deep as levels says:
// Nested(32) reaches 64 and is accepted, while Nested(33) would reach 66 and is refused where its
// 65th bracket opens.
std::string Nested(int levels) {
  std::string text;
  for (int i = 0; i < levels; ++i) text += "{\"a\": [";
  text += "1";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}

// An object of the keys "k0" to "k<count - 1>", then those of more.
std::string Keys(int count, std::vector<int> more = {}) {
  std::string text = "{";
  // Puts 0 to count - 1 in front of more, in rising order, so that a repeated key comes after its
  // first use: Keys(3, {1}) gives k0, k1, k2, k1.
  for (int i = 0; i < count; ++i) more.insert(more.begin() + i, i);
  for (size_t i = 0; i < more.size(); ++i)
    text += (i ? ", \"k" : "\"k") + std::to_string(more[i]) + "\": 1";
  return text + "}";
}

TEST(ICInput, JsonThatNestsTooDeepOrRepeatsAKeyIsRefused) {
  // The places in these errors count list elements from 1. The three cases of Keys meet the repeat
  // in different ways: after 15 keys the reader still compares one by one; after 40 it looks in a
  // set, into which k3 was carried over from the listed keys and k39 was put directly.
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
      {Keys(15, {3}), "\"k3\" is given twice"},
      {Keys(40, {3}), "\"k3\" is given twice"},
      {Keys(40, {39}), "\"k39\" is given twice"},
  };
  for (const Case& c : cases) {
    Json value;
    std::string error;
    EXPECT_FALSE(ParseInputJson(c.text, value, error)) << c.text.substr(0, 80);
    // Only the start is compared, because what follows "not JSON: " is the JSON library's own
    // wording.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // One name may stand in sibling objects and in an object nested in another. The last text has
  // two objects at the same depth, which share one Level of the reader: k16 of the second would
  // pass for a repeat if the set filled by the first were not cleared.
  const std::string accepted[] = {
      Nested(32),  // 64 levels
      R"([{"LocationNo": 1}, {"LocationNo": 2, "Lines": {"LocationNo": 3}}])",
      "[" + Keys(40) + ", " + Keys(17) + "]",
  };
  for (const std::string& text : accepted) {
    Json value;
    std::string error;
    EXPECT_TRUE(ParseInputJson(text, value, error)) << error;
    EXPECT_EQ(value, Json::parse(text));
  }
}

// The pieces of a document as one line each: how each value was taken and where it stands.
struct PieceLog {
  std::vector<std::string> lines;
  std::string stopAt;  // a place whose begin stops the reading

  static std::string Where(const JsonPlace& place) {
    std::string w = "/";
    for (const JsonStep& s : place) w += (s.element ? std::to_string(s.index) : s.key) + "/";
    return w;
  }
  // The three calls hold this, so the log must stay in place for as long as its pieces are in use.
  JsonPieces Pieces() {
    JsonPieces p;
    p.begin = [this](const JsonPlace& place, Json::value_t type, JsonTake& take,
                     std::string& error) {
      std::string w = Where(place);
      // An empty stopAt matches no place, since Where starts each one with "/".
      if (w == stopAt) {
        error = "stopped at " + w;
        return false;
      }
      // The document and "a" are entered, "skip" is skipped, the rest taken whole.
      take = w == "/" || w == "/a/" ? JsonTake::kEnter
             : w == "/skip/"        ? JsonTake::kSkip
                                    : JsonTake::kWhole;
      lines.push_back("begin " + w + (type == Json::value_t::array ? " list" : ""));
      return true;
    };
    p.whole = [this](const JsonPlace& place, Json& value, std::string&) {
      lines.push_back("whole " + Where(place) + " " + value.dump());
      return true;
    };
    p.end = [this](const JsonPlace& place, std::string&) {
      lines.push_back("end " + Where(place));
      return true;
    };
    return p;
  }
};

TEST(ICInput, ADocumentReadInPiecesIsEnteredSkippedAndTakenWholeAsAsked) {
  const std::string text =
      R"({"a": [1, {"b": [2, {"c": null}]}], "skip": {"x": [1, 2]}, "d": "e"})";
  // The list and object inside /a/1/ bring no begin of their own, because that value is taken
  // whole, and neither does anything under /skip/. Only the entered values, /a/ and the document,
  // get an end.
  const std::vector<std::string> expected = {
      "begin /",
      "begin /a/ list",
      "begin /a/0/",
      "whole /a/0/ 1",
      "begin /a/1/",
      "whole /a/1/ {\"b\":[2,{\"c\":null}]}",
      "end /a/",
      "begin /skip/",
      "begin /d/",
      "whole /d/ \"e\"",
      "end /",
  };
  std::string path = (std::filesystem::path(ICS_BINARY_DIR) / "test-icinput-pieces.json").string();
  // The unnamed stream is closed at the end of the statement, so the text is on file before it is
  // read.
  std::ofstream(path) << text;
  PieceLog read, walked;
  std::string error;
  ASSERT_TRUE(ReadJsonPieces(path, read.Pieces(), error)) << error;
  EXPECT_EQ(read.lines, expected);
  ASSERT_TRUE(WalkJsonPieces(Json::parse(text), walked.Pieces(), error)) << error;
  EXPECT_EQ(walked.lines, expected);

  // A stop by the pieces is their own error; a refused text, even in a part skipped, names
  // the file.
  PieceLog stopped;
  // The error is compared without the path: a stop by begin leaves TextRefused false, so
  // ReadJsonPieces passes the message on as it is.
  stopped.stopAt = "/d/";
  EXPECT_FALSE(ReadJsonPieces(path, stopped.Pieces(), error));
  EXPECT_EQ(error, "stopped at /d/");
  std::ofstream(path) << R"({"a": [], "skip": {"x": 1, "x": 2}})";
  PieceLog refused;
  EXPECT_FALSE(ReadJsonPieces(path, refused.Pieces(), error));
  EXPECT_EQ(error, path + ": \"x\" is given twice in skip");
  std::filesystem::remove(path);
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
