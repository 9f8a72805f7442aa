// AreYouSure: 3 only for Yes with Enter; Escape gives 0 even after Y; other keys ring.
#include "gls/glays.h"

#include <gtest/gtest.h>

#include "host/testing/term_testing.h"

using namespace host;

namespace {

struct Case {
  const char* keys;
  uint8_t answer;
};

const Case kCases[] = {
    {R"("y" Enter)", 3},  {R"("n" Enter)", 0}, {R"(Enter)", 0},
    {R"("y" Esc)", 0},    {R"(Esc)", 0},       {R"("y" Up "y" Enter)", 3},
    {R"("y" Up Enter)", 0},  // each round starts with an empty answer
};

TEST(AreYouSureTest, Answers) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ScriptRun run(c.keys);
    Screen().Put(1, 22, std::string(80, '#'), kAttrNormal);
    std::string before = Screen().Text();
    uint8_t answer = 99;
    AreYouSure(answer);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(Screen().Text(), before);
  }
}

TEST(AreYouSureTest, AsksOnRow22WithTheAnswerInWindowColumn22) {
  ScriptRun run(R"("y" snap Enter)");
  uint8_t answer = 0;
  AreYouSure(answer);
  EXPECT_EQ(run.SnapRow(1, 22), std::string(25, ' ') + "│Are You Sure? (Y/N)  Y │" + std::string(30, ' '));
  EXPECT_EQ(answer, 3);
}

}  // namespace
