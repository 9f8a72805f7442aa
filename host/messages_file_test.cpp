// The host's message file: every message number that the libraries and the two programs show
// has a text, each text puts in the parameters its callers fill, and the file keeps its format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "host/messages.h"

using host::MessageText;
using host::MsgParamText;
using host::MsgParams;

namespace {

// Every message number shown anywhere, with the slots its callers fill.
struct UsedMessage {
  int16_t Number;
  std::vector<int16_t> Slots;
};

const std::vector<UsedMessage> kUsed = {
    // start-up check, status check, date range, number message
    {0, {1, 2}}, {900, {1}}, {1, {}}, {2, {}}, {3, {}}, {9, {}}, {10, {}}, {165, {}}, {95, {}}, {83, {1, 2}},
    // lists and dialogs of the libraries
    {64, {}}, {66, {}}, {121, {}}, {308, {}},
    // ledger account validation (the read status is always in slot 1; only 26 shows it)
    {25, {}}, {26, {1}}, {27, {}}, {29, {}}, {309, {}}, {310, {}}, {311, {}}, {312, {}},
    {313, {}}, {314, {}}, {315, {}}, {316, {}}, {317, {}}, {318, {}}, {319, {}}, {320, {}},
    {321, {}}, {322, {}}, {323, {}}, {324, {}}, {325, {}},
    // counter tickets
    {11, {}}, {12, {}}, {14, {}}, {15, {}}, {18, {}}, {22, {}}, {24, {}}, {50, {}}, {85, {}},
    {86, {}}, {87, {}}, {88, {}}, {89, {}}, {91, {}}, {92, {}}, {112, {}}, {122, {}}, {145, {}},
    {156, {}}, {157, {}}, {158, {}}, {164, {}}, {170, {}}, {198, {}}, {203, {}}, {204, {}},
    {275, {}}, {166, {1}},
    // item receipts
    {71, {}}, {74, {}}, {75, {}}, {79, {}}, {80, {}}, {82, {}}, {123, {}}, {124, {}}, {125, {}},
    {126, {}}, {127, {}}, {128, {}}, {129, {1}}, {130, {}}, {131, {}}, {135, {}}, {136, {}},
    {137, {}}, {138, {}}, {139, {}}, {140, {}}, {141, {}}, {142, {}}, {143, {}}, {144, {}},
    {146, {}}, {148, {}}, {149, {}}, {150, {}}, {161, {1}}, {194, {}}, {195, {}}, {217, {1}},
};

// The text the test puts into slot s: "<s>".
std::string SlotMark(int16_t s) {
  std::string mark(1, '<');
  mark.append(std::to_string(s)).append(1, '>');
  return mark;
}

TEST(MessageFile, EveryUsedNumberHasATextWithItsParameters) {
  for (const UsedMessage& m : kUsed) {
    MsgParams params{};
    for (int16_t s = 1; s <= host::kMsgSlots; ++s) MsgParamText(params, SlotMark(s), s);
    std::string text;
    ASSERT_TRUE(MessageText(m.Number, params, text)) << "message " << m.Number << " is missing";
    EXPECT_FALSE(text.empty()) << m.Number;
    for (int16_t s = 1; s <= host::kMsgSlots; ++s) {
      bool filled = std::find(m.Slots.begin(), m.Slots.end(), s) != m.Slots.end();
      EXPECT_EQ(filled, text.find(SlotMark(s)) != std::string::npos)
          << "message " << m.Number << " slot " << s << ": " << text;
    }
  }
}

TEST(MessageFile, ParametersReadAsTheCallersMeanThem) {
  struct Case {
    int16_t Number;
    const char* Slot1;
    const char* Slot2;
    const char* Expected;
  };
  const Case cases[] = {
      {0, "105", "open batch header", "File error 105 in open batch header"},
      {83, "3", "Receipt", "Receipt is being changed at workstation 3"},
      {83, "2", "Counter Ticket Batch", "Counter Ticket Batch is being changed at workstation 2"},
      {217, "Receipt", "", "Receipt not on file"},
  };
  for (const Case& c : cases) {
    MsgParams params{};
    MsgParamText(params, c.Slot1, 1);
    MsgParamText(params, c.Slot2, 2);
    std::string text;
    ASSERT_TRUE(MessageText(c.Number, params, text));
    EXPECT_EQ(text, c.Expected);
  }
}

// One message a line, "number blank text", numbers rising, "%" only before a slot 1 to 4.
TEST(MessageFile, LinesAreSortedAndWellFormed) {
  std::ifstream in(std::string(ICS_SOURCE_DIR) + "/messages/messages.txt");
  ASSERT_TRUE(in.is_open());
  std::string line;
  int previous = -1;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    ASSERT_GT(digits, 0u) << "line " << lineNo;
    ASSERT_LT(digits + 1, line.size()) << "line " << lineNo << " has no text";
    ASSERT_EQ(line[digits], ' ') << "line " << lineNo;
    int number = std::stoi(line.substr(0, digits));
    EXPECT_GT(number, previous) << "line " << lineNo << " is out of order or repeats a number";
    previous = number;
    for (size_t i = digits; i < line.size(); ++i) {
      if (line[i] != '%') continue;
      bool slot = i + 1 < line.size() && line[i + 1] >= '1' && line[i + 1] <= '0' + host::kMsgSlots;
      EXPECT_TRUE(slot) << "line " << lineNo << ": \"%\" not followed by a slot 1 to 4";
    }
  }
  EXPECT_GE(previous, 0) << "the file holds no message";
}

}  // namespace
