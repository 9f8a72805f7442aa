// Key encoding: byte order of encoded keys is key order, for every segment type.
#include "host/internal/keycodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace host {
namespace {

// A record of 8 bytes and a one-segment key over its start.
struct Case {
  const char* what;
  KeySegment seg;
  std::vector<uint8_t> lower;   // record bytes of the lower key
  std::vector<uint8_t> higher;  // record bytes of the higher key (equal when same is true)
  bool same = false;
};

// Pads the bytes with zeros to 8, so a case lists just the bytes that matter, and checks for each
// key that the encoded size is what KeyWidth promises.
std::string Encode(const KeySegment& seg, std::vector<uint8_t> bytes) {
  bytes.resize(8, 0);
  KeyDef key{{seg}, true};
  std::string out;
  KeyEncode(key, bytes.data(), out);
  EXPECT_EQ(out.size(), KeyWidth(key));
  return out;
}

// The number rows sit where the raw record bytes would sort wrongly. For int16, 255 is FF 00 and
// 256 is 00 01 in the record, but they encode as 80 FF and 81 00.
TEST(KeyEncode, ByteOrderIsKeyOrder) {
  // The values are offset, length, type and case folding, in that order.
  const KeySegment i1{0, 1, kSegInt, false}, i2{0, 2, kSegInt, false}, i4{0, 4, kSegInt, false};
  const KeySegment u1{0, 1, kSegUInt, false}, u2{0, 2, kSegUInt, false}, u4{0, 4, kSegUInt, false};
  const KeySegment date{0, 4, kSegDate, false};
  const KeySegment text{0, 3, kSegText, false}, textFold{0, 3, kSegText, true};
  // Length includes the length byte, so these segments hold at most 4 characters.
  const KeySegment p4{0, 5, kSegPText, false}, p4Fold{0, 5, kSegPText, true};
  const Case cases[] = {
      {"int8 -1 < 0", i1, {0xFF}, {0x00}},
      {"int8 -128 < 127", i1, {0x80}, {0x7F}},
      {"int16 -2 < 1", i2, {0xFE, 0xFF}, {0x01, 0x00}},
      {"int16 255 < 256", i2, {0xFF, 0x00}, {0x00, 0x01}},
      {"int32 -65536 < -1", i4, {0x00, 0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"int32 1 < 16777216", i4, {0x01, 0, 0, 0}, {0, 0, 0, 0x01}},
      {"uint8 127 < 128", u1, {0x7F}, {0x80}},
      {"uint16 255 < 65535", u2, {0xFF, 0x00}, {0xFF, 0xFF}},
      {"uint32 2^31-1 < 2^31", u4, {0xFF, 0xFF, 0xFF, 0x7F}, {0, 0, 0, 0x80}},
      {"date before day 0 < day 0", date, {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}},
      {"date 300 < 70000", date, {0x2C, 0x01, 0, 0}, {0x70, 0x11, 0x01, 0}},
      {"text byte order", text, {'A', 'B', 'Z'}, {'A', 'C', 'A'}},
      {"text case matters", text, {'A', 'B', 'C'}, {'a', 'b', 'c'}},
      {"text folded", textFold, {'a', 'b', 'c'}, {'A', 'B', 'C'}, true},
      {"folded cp437 umlaut", textFold, {0x84, 0, 0}, {0x8E, 0, 0}, true},
      {"pstr shorter first", p4, {2, 'A', 'B'}, {3, 'A', 'B', ' '}},
      {"pstr bytes past length ignored", p4, {1, 'A', 'X', 'Y'}, {1, 'A', 'Q', 'R'}, true},
      {"pstr length over maximum is cut", p4, {9, 'A', 'B', 'C', 'D'}, {4, 'A', 'B', 'C', 'D'},
       true},
      {"pstr empty first", p4, {0}, {1, 0x01}},
      {"pstr folded", p4Fold, {2, 'a', 'b'}, {2, 'A', 'B'}, true},
  };
  for (const Case& c : cases) {
    std::string lo = Encode(c.seg, c.lower), hi = Encode(c.seg, c.higher);
    if (c.same) {
      EXPECT_EQ(lo, hi) << c.what;
    } else {
      EXPECT_LT(lo, hi) << c.what;  // std::string compares as unsigned bytes, as memcmp
    }
  }
}

// The segment listed first decides, although it lies later in the record. Record a encodes as 80
// 01 5A 5A 5A and b as 80 02 41 00 00, so a comes first even though its text is the greater one.
TEST(KeyEncode, SegmentsCompareInTheirOrder) {
  // Key: int16 at offset 4 first, then a PStr<3> at offset 0.
  KeyDef key{{{4, 2, kSegInt, false}, {0, 4, kSegPText, true}}, false};
  uint8_t a[6] = {3, 'Z', 'Z', 'Z', 0x01, 0x00};  // (1, "ZZZ")
  uint8_t b[6] = {1, 'a', 0, 0, 0x02, 0x00};      // (2, "A")
  uint8_t c[6] = {1, 'A', 0, 0, 0x02, 0x00};      // (2, "A")
  std::string ka, kb, kc;
  KeyEncode(key, a, ka);
  KeyEncode(key, b, kb);
  KeyEncode(key, c, kc);
  // Two bytes for the int16 and three for the characters; the PStr's length byte adds nothing.
  EXPECT_EQ(KeyWidth(key), 5u);
  EXPECT_LT(ka, kb);
  EXPECT_EQ(kb, kc);
}

// Starts from one definition that passes FileDefCheck, takes it through text and back, then alters
// copies of it to get the bad ones.
TEST(FileDef, TextFormRoundTripsAndBadDefinitionsAreRefused) {
  FileDef def;
  def.Name = "ICMASTER";
  def.RecordLength = 100;
  // The fields fill bytes 0 to 21, 22 to 62, 63 to 66 and 67 to 68, all within the 100-byte
  // record. The second key lists its segments out of record order and uses the first field again
  // without folding.
  def.Keys = {KeyDef{{{0, 22, kSegPText, true}}, true},
              KeyDef{{{22, 41, kSegPText, true}, {0, 22, kSegPText, false}}, false},
              KeyDef{{{63, 4, kSegDate, false}, {67, 2, kSegUInt, false}}, false}};
  ASSERT_EQ(FileDefCheck(def), kStatusOk);
  FileDef back;
  ASSERT_EQ(FileDefParse("ICMASTER", FileDefText(def), back), kStatusOk);
  EXPECT_EQ(FileDefText(back), FileDefText(def));

  struct Bad {
    const char* what;
    // A lambda without captures converts to this plain function pointer, so each row can carry its
    // own change.
    void (*change)(FileDef&);
    Status expected;
  };
  // Several rows depend on the numbers in def: offset 90 with a 22-byte segment ends at 112,
  // beyond the record length of 100.
  const Bad bad[] = {
      {"no keys", [](FileDef& d) { d.Keys.clear(); }, kStatusBadDefinition},
      {"nine keys", [](FileDef& d) { d.Keys.resize(9, d.Keys[0]); }, kStatusBadDefinition},
      {"segment past the record", [](FileDef& d) { d.Keys[0].Segments[0].Offset = 90; },
       kStatusBadDefinition},
      {"int of 3 bytes", [](FileDef& d) { d.Keys[2].Segments[1].Length = 3; },
       kStatusBadDefinition},
      {"date of 2 bytes", [](FileDef& d) { d.Keys[2].Segments[0].Length = 2; },
       kStatusBadDefinition},
      {"no segments", [](FileDef& d) { d.Keys[1].Segments.clear(); }, kStatusBadDefinition},
      {"record length 0", [](FileDef& d) { d.RecordLength = 0; }, kStatusBadDefinition},
      {"record file with keys", [](FileDef& d) { d.Kind = kFileRecord; }, kStatusBadDefinition},
      {"name with a slash", [](FileDef& d) { d.Name = "a/b"; }, kStatusBadName},
  };
  for (const Bad& b : bad) {
    // Each row changes a fresh copy, so no change carries over into the next row.
    FileDef d = def;
    b.change(d);
    EXPECT_EQ(FileDefCheck(d), b.expected) << b.what;
  }
  // This text has "maybe" where the next one has "unique"; the next has "float" where this one has
  // "text".
  EXPECT_EQ(FileDefParse("X", "keyed 10 key maybe seg 0 1 text 0", back), kStatusBadDefinition);
  EXPECT_EQ(FileDefParse("X", "keyed 10 key unique seg 0 1 float 0", back),
            kStatusBadDefinition);
}

// A dot is accepted between other characters but not at the start or twice in a row, which keeps
// out ".." and hidden names.
TEST(FileNameValid, LettersDigitsAndDotsOnly) {
  for (const char* ok : {"ICMASTER", "ICTCD01", "Coa.img", "a", "APVnDes"}) {
    EXPECT_TRUE(FileNameValid(ok)) << ok;
  }
  for (const char* bad : {"", "../x", "..", ".hidden", "a/b", "a\\b", "x'y", "x\"y", "a b",
                          "a..b", "a;b", "A-B", "nul\x01"}) {
    EXPECT_FALSE(FileNameValid(bad)) << bad;
  }
  // Both sides of the length limit: 80 characters pass and 81 do not.
  EXPECT_TRUE(FileNameValid(std::string(80, 'A')));
  EXPECT_FALSE(FileNameValid(std::string(81, 'A')));
}

}  // namespace
}  // namespace host
