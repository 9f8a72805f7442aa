// GetLineNumber: range checks with message 121, Escape gives 0, other keys ask again.
#include "ics/icedlin.h"

#include <gtest/gtest.h>

#include "host/testing/term_testing.h"

using namespace host;

namespace {

struct Case {
  int16_t start;
  const char* keys;
  int16_t result;
};

const Case kCases[] = {
    {2, R"("4" Enter)", 4},
    {2, R"(Enter)", 2},                         // the shown number is taken as it stands
    {2, R"("6" Enter Enter "3" Enter)", 3},     // 6 > 5: message 121, asked again
    {2, R"("0" Enter Enter Enter)", 2},         // 0: message 121, the old number again
    {2, R"("5" Down "1" Enter)", 1},            // a valid number with another key: asked again
    {2, R"("4" Esc)", 0},
    {2, R"(Esc)", 0},
    {2, R"("9" Enter "x" Esc)", 0},             // the message takes any key; then Escape
};

TEST(GetLineNumberTest, RangeEscapeAndOtherKeys) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ScriptRun run(c.keys);
    Screen().Put(1, 12, std::string(80, '='), kAttrNormal);
    std::string before = Screen().Text();
    int16_t line = c.start;
    GetLineNumber(5, line);
    EXPECT_EQ(line, c.result);
    EXPECT_EQ(Screen().Text(), before);
  }
}

TEST(GetLineNumberTest, OutOfRangeShowsMessage121AndThenTheOldNumberAgain) {
  ScriptRun run(R"(snap "6" Enter snap Enter snap Esc)");
  int16_t line = 3;
  GetLineNumber(5, line);
  EXPECT_EQ(run.SnapRow(1, 12), std::string(28, ' ') + "│Line Number    3    │" + std::string(30, ' '));
  EXPECT_NE(run.SnapRow(2, 22).find("121 ICEDLIN"), std::string::npos);
  EXPECT_EQ(run.SnapRow(2, 12), std::string(28, ' ') + "│Line Number    6    │" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(3, 12), std::string(28, ' ') + "│Line Number    3    │" + std::string(30, ' '));
  EXPECT_EQ(run.SnapRow(3, 22), std::string(80, ' '));  // the message is gone
  EXPECT_EQ(line, 0);
}

}  // namespace
