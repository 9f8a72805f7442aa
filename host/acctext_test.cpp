/*
 * Checks both GLAccountText overloads, from record bytes and from separate parts, under both ways
 * of writing 0-0-0.
 */
#include "host/acctext.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace host {
namespace {

TEST(GLAccountText, Texts) {
  const struct {
    // Low byte first: 0x00 0x01 is 256 and 0x2C 0x01 is 300. Only the all-zero row differs between
    // the two texts.
    uint8_t bytes[6];  // the parts as a record holds them
    const char* blank;
    const char* zeros;
  } cases[] = {
      {{0, 0, 0, 0, 0, 0}, "", "0-0-0"},
      {{0xD4, 0x17, 0, 0, 0, 0}, "6100-0-0", "6100-0-0"},
      {{0, 0, 0, 0, 1, 0}, "0-0-1", "0-0-1"},
      {{0, 0, 0x07, 0, 0, 0}, "0-7-0", "0-7-0"},
      {{0x0F, 0x27, 0x0F, 0x27, 0x0F, 0x27}, "9999-9999-9999", "9999-9999-9999"},
      {{0x00, 0x01, 0x2C, 0x01, 0x0C, 0x00}, "256-300-12", "256-300-12"},
      {{0xFF, 0xFF, 0, 0x80, 0, 0}, "65535-32768-0", "65535-32768-0"},  // parts are unsigned
  };
  // The zeros text labels a failure because the blank text can be empty.
  for (const auto& c : cases) {
    EXPECT_EQ(GLAccountText(c.bytes, NoAccountAs::Blank), c.blank) << c.zeros;
    EXPECT_EQ(GLAccountText(c.bytes, NoAccountAs::Zeros), c.zeros) << c.zeros;
  }
  EXPECT_EQ(GLAccountText(6100, 2, 3, NoAccountAs::Blank), "6100-2-3");
  EXPECT_EQ(GLAccountText(0, 0, 0, NoAccountAs::Zeros), "0-0-0");
}

}  // namespace
}  // namespace host
