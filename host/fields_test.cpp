#include "host/fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>

namespace host {
namespace {

// Each value is stored one byte into a buffer with a guard byte on either side, so a case
// also shows that the codec needs no alignment and touches exactly sizeof(T) bytes.
template <typename T>
void ExpectByteOrder(std::initializer_list<std::pair<T, std::array<uint8_t, sizeof(T)>>> cases) {
  for (const auto& [value, bytes] : cases) {
    SCOPED_TRACE(testing::Message() << sizeof(T) * 8 << "-bit " << +value);
    uint8_t buf[sizeof(T) + 2];
    std::memset(buf, 0xA5, sizeof buf);
    StoreLE<T>(buf + 1, value);
    EXPECT_EQ(0, std::memcmp(buf + 1, bytes.data(), sizeof(T)));
    EXPECT_EQ(buf[0], 0xA5);
    EXPECT_EQ(buf[sizeof(T) + 1], 0xA5);
    EXPECT_EQ(LoadLE<T>(bytes.data()), value);

    // A record held as chars: bytes of 0x80 and above must not sign-extend.
    std::string rec(reinterpret_cast<const char*>(bytes.data()), sizeof(T));
    EXPECT_EQ(LoadLE<T>(rec.data()), value);

    // The record field types read and write the same bytes.
    LE<T> field;
    field = value;
    EXPECT_EQ(0, std::memcmp(field.b, bytes.data(), sizeof(T)));
    std::memcpy(field.b, bytes.data(), sizeof(T));
    EXPECT_EQ(field.get(), value);
  }
}

TEST(LittleEndian, ByteOrder) {
  ExpectByteOrder<int16_t>({{0, {0x00, 0x00}},
                            {0x1234, {0x34, 0x12}},
                            {255, {0xFF, 0x00}},
                            {-1, {0xFF, 0xFF}},
                            {-256, {0x00, 0xFF}},
                            {std::numeric_limits<int16_t>::min(), {0x00, 0x80}},
                            {std::numeric_limits<int16_t>::max(), {0xFF, 0x7F}}});
  ExpectByteOrder<uint16_t>({{0x8001, {0x01, 0x80}}, {0xFFFF, {0xFF, 0xFF}}, {9999, {0x0F, 0x27}}});
  ExpectByteOrder<int32_t>({{0x12345678, {0x78, 0x56, 0x34, 0x12}},
                            {0xFF, {0xFF, 0x00, 0x00, 0x00}},
                            {-2, {0xFE, 0xFF, 0xFF, 0xFF}},
                            {-65536, {0x00, 0x00, 0xFF, 0xFF}},
                            {std::numeric_limits<int32_t>::min(), {0x00, 0x00, 0x00, 0x80}}});
  ExpectByteOrder<uint32_t>({{0x80000000u, {0x00, 0x00, 0x00, 0x80}},
                             {0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
                             {0x00FF00FFu, {0xFF, 0x00, 0xFF, 0x00}}});
  ExpectByteOrder<int64_t>(
      {{0x0102030405060708, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
       {-1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
       {std::numeric_limits<int64_t>::min(), {0, 0, 0, 0, 0, 0, 0, 0x80}},
       {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}}});
  ExpectByteOrder<uint64_t>({{0x8000000000000001u, {0x01, 0, 0, 0, 0, 0, 0, 0x80}},
                             {0xFFFFFFFF00000000u, {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}}});
}

constexpr uint8_t kConstBytes[] = {0x34, 0x12};
static_assert(LoadLE<uint16_t>(kConstBytes) == 0x1234);

}  // namespace
}  // namespace host
