/*
 * Checks the code page 437 conversions in both directions: a round trip of all 256 bytes, known
 * pairs of byte and character, control characters, and texts that must be refused. The round trip
 * alone would miss two swapped characters, which the table of known pairs can catch.
 */
#include "host/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

TEST(Cp437, EveryByteComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string utf8 = Cp437ToUtf8(all);
  std::string back;
  ASSERT_TRUE(Utf8ToCp437(utf8, back));
  EXPECT_EQ(all, back);
}

TEST(Cp437, BoxDrawingAndAccentedCharacters) {
  struct Case {
    uint8_t byte;
    const char* utf8;
  } cases[] = {
      {0xC9, "╔"}, {0xCD, "═"}, {0xBB, "╗"}, {0xBA, "║"}, {0xC8, "╚"}, {0xBC, "╝"},
      {0xDA, "┌"}, {0xC4, "─"}, {0xBF, "┐"}, {0xB3, "│"}, {0xC0, "└"}, {0xD9, "┘"},
      {0xC5, "┼"}, {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"}, {0xDB, "█"}, {0xFE, "■"},
      {0x82, "é"}, {0x81, "ü"}, {0x84, "ä"}, {0x94, "ö"}, {0x8E, "Ä"}, {0x99, "Ö"},
      {0x9A, "Ü"}, {0xE1, "ß"}, {0xA4, "ñ"}, {0xA5, "Ñ"}, {0x87, "ç"}, {0x85, "à"},
      {0x9C, "£"}, {0xE6, "µ"}, {0xF8, "°"}, {0xFF, "\u00A0"}, {0x01, "☺"}, {0x7F, "⌂"},
      {'A', "A"},  {0x00, ""},  // U+0000
  };
  for (const auto& c : cases) {
    std::string byte(1, static_cast<char>(c.byte));
    // A C string ends at its first zero byte, so the text for byte 0x00 is built as a
    // one-character string instead of coming from the table.
    std::string utf8 = c.byte == 0 ? std::string(1, '\0') : std::string(c.utf8);
    EXPECT_EQ(utf8, Cp437ToUtf8(byte)) << int(c.byte);
    std::string back;
    ASSERT_TRUE(Utf8ToCp437(utf8, back)) << int(c.byte);
    EXPECT_EQ(byte, back) << int(c.byte);
  }
  std::string text;
  ASSERT_TRUE(Utf8ToCp437("Müller ╔═╗ café", text));
  EXPECT_EQ("M\x81ller \xC9\xCD\xBB caf\x82", text);
}

TEST(Cp437, ControlCharactersAreTheirBytes) {
  std::string out;
  ASSERT_TRUE(Utf8ToCp437("a\tb\x7F", out));
  EXPECT_EQ("a\tb\x7F", out);
}

// The reported position is where the bad sequence starts: "ab" followed by a cut-short character
// fails at byte 2. A correctly encoded U+FFFD is reported as a character the code page lacks, not
// as invalid UTF-8.
TEST(Cp437, Refusals) {
  struct Case {
    std::string utf8;
    const char* error;
  } cases[] = {
      {"€", "character U+20AC at byte 0"},
      {"ab\xE2\x82", "invalid UTF-8 at byte 2"},        // cut short
      {"\xC0\xAF", "invalid UTF-8 at byte 0"},          // overlong
      {"x\xED\xA0\x80", "invalid UTF-8 at byte 1"},     // surrogate
      {"\xFF", "invalid UTF-8 at byte 0"},
      {"ok \xEF\xBF\xBD", "character U+FFFD at byte 3"},
      {"日本", "character U+65E5 at byte 0"},
  };
  for (const auto& c : cases) {
    std::string out = "unchanged";
    std::string error;
    EXPECT_FALSE(Utf8ToCp437(c.utf8, out, &error)) << c.utf8;
    // find returning 0 means the message begins with the expected text; more may follow it.
    EXPECT_EQ(0u, error.find(c.error)) << error;
    EXPECT_EQ("unchanged", out);
  }
  EXPECT_EQ(-1, UnicodeToCp437(0x20AC));
}

}  // namespace
}  // namespace host
