// DeleteOK: only Enter or Escape ends the question; true only for Yes with Enter.
#include "ics/icdelok.h"

#include <gtest/gtest.h>

#include "host/testing/term_testing.h"

using namespace host;

namespace {

void DrawBackground() {
  for (int r = 1; r <= 24; ++r) Screen().Put(1, r, std::string(80, static_cast<char>('a' + r % 26)), kAttrNormal);
}

struct Case {
  const char* keys;
  bool result;
};

const Case kCases[] = {
    {R"("y" Enter)", true},
    {R"("Y" Enter)", true},
    {R"("n" Enter)", false},
    {R"(Enter)", false},                   // an empty answer is not Yes
    {R"("y" Esc)", false},
    {R"("y" Down Up Tab PgDn "y" Enter)", true},  // movement keys do not end the question
    {R"("x" "q" "y" Enter)", true},        // other letters are refused
};

TEST(DeleteOKTest, AnswersAndEndingKeys) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ScriptRun run(c.keys);
    DrawBackground();
    std::string before = Screen().Text();
    EXPECT_EQ(DeleteOK(), c.result);
    EXPECT_EQ(Screen().Text(), before);  // the screen is restored
  }
}

TEST(DeleteOKTest, AskesInAOneLineWindowOnRow22AndWaitsThroughMovementKeys) {
  ScriptRun run(R"(snap "y" Down snap)");
  DrawBackground();
  EXPECT_THROW(DeleteOK(), ScriptEnded);  // still waiting after Down
  EXPECT_EQ(run.SnapRow(1, 21), std::string(27, 'v') + "┌───────────────────┐" + std::string(32, 'v'));
  EXPECT_EQ(run.SnapRow(1, 22), std::string(27, 'w') + "│Delete OK? (Y/N)   │" + std::string(32, 'w'));
  EXPECT_EQ(run.SnapRow(1, 23), std::string(27, 'x') + "└───────────────────┘" + std::string(32, 'x'));
  EXPECT_EQ(run.SnapRow(2, 22), std::string(27, 'w') + "│Delete OK? (Y/N)   │" + std::string(32, 'w'));
}

}  // namespace
