// The system-information block, ledger account texts and file names.
#include "host/sysinfo.h"

#include <gtest/gtest.h>

#include <cstring>

namespace host {
namespace {

// Checks the block's byte layout, the account parser and both forms of the path builder. The block
// tests first store settings with SysInfoSet, which stay in force for the process, so each sets
// its own before reading. The parser and path tests preset their outputs with recognisable values,
// which shows whether a call wrote, emptied or left them alone.
TEST(SysInfo, FieldsSitAtTheirOffsets) {
  const uint16_t account[3] = {6100, 2, 0x0304};
  SysInfoSet("N", 0x01020304, account);
  SysInfo info;
  // The fill makes a byte that SysInfoGet leaves unwritten show up in the nonzero count below.
  std::memset(&info, 0xAA, sizeof info);
  SysInfoGet(info);
  const uint8_t* b = reinterpret_cast<const uint8_t*>(&info);
  EXPECT_EQ(b[124], 0);  // SysPath1 empty
  EXPECT_EQ(b[142], 0);  // SysPath2 empty
  EXPECT_EQ(b[322], 1);
  EXPECT_EQ(b[323], 'N');
  // The four bytes differ, so a swapped byte order would fail; the low byte comes first.
  const uint8_t date[4] = {0x04, 0x03, 0x02, 0x01};
  EXPECT_EQ(std::memcmp(b + 348, date, 4), 0);
  // 6100 is 0x17D4, stored as D4 17. The high byte of 2 is zero, which leaves five nonzero account
  // bytes.
  const uint8_t gl[6] = {0xD4, 0x17, 0x02, 0x00, 0x04, 0x03};
  EXPECT_EQ(std::memcmp(b + 492, gl, 6), 0);
  size_t nonzero = 0;
  for (size_t i = 0; i < sizeof info; ++i) nonzero += b[i] != 0;
  EXPECT_EQ(nonzero, 2u + 4u + 5u);  // mode length and "N", the date, the account bytes
}

TEST(SysInfo, RunModeKeepsEightCharacters) {
  const uint16_t account[3] = {0, 0, 0};
  SysInfoSet("ABCDEFGHIJ", 0, account);
  SysInfo info;
  SysInfoGet(info);
  EXPECT_EQ(info.RunMode.str(), "ABCDEFGH");
}

TEST(GLAccountParse, Texts) {
  const struct {
    const char* text;
    uint16_t a, b, c;
  } good[] = {{"6100", 6100, 0, 0},       {"1-2-3", 1, 2, 3}, {"0-0-0", 0, 0, 0},
              {"9999-9999-9999", 9999, 9999, 9999}, {"12-7", 12, 7, 0}};
  for (const auto& g : good) {
    // Starting from 7 proves that parts left out are really written as 0.
    uint16_t parts[3] = {7, 7, 7};
    ASSERT_TRUE(GLAccountParse(g.text, parts)) << g.text;
    EXPECT_EQ(parts[0], g.a);
    EXPECT_EQ(parts[1], g.b);
    EXPECT_EQ(parts[2], g.c);
  }
  // "1-2-x" fails only at its third part, after two have parsed, so a parts[0] still at 7 shows
  // that results are copied out only on full success.
  for (const char* bad : {"", "10000", "1-2-3-4", "a", "1--2", "-1", "1-", " 1", "1-2-x"}) {
    uint16_t parts[3] = {7, 7, 7};
    EXPECT_FALSE(GLAccountParse(bad, parts)) << bad;
    EXPECT_EQ(parts[0], 7) << bad;
  }
}

TEST(FileNameBuild, AcceptsLettersDigitsAndDots) {
  const struct {
    const char *name, *path1, *path2, *path;
  } good[] = {{"ICMASTER", "", "", "ICMASTER"},
              {"ICTCD01", "", "", "ICTCD01"},
              {"Coa.img", "", "", "Coa.img"},
              {"ARCUST", "CO1", "AR", "CO1ARARCUST"}};
  for (const auto& g : good) {
    std::string path = "old";
    EXPECT_EQ(FileNameBuild(g.name, g.path1, g.path2, path), kStatusOk) << g.name;
    EXPECT_EQ(path, g.path);
  }
}

// Some cases pair a good name with a bad path text, such as "ICMASTER" after "/tmp/", since the
// rules apply to the joined text and not to the name alone.
TEST(FileNameBuild, RefusesNamesThatCouldLeaveTheDataSet) {
  const struct {
    std::string_view name, path1, path2;
  } bad[] = {{"../x", "", ""},           {"a\"b", "", ""},       {"it's", "", ""},
             {"x/y", "", ""},            {"/etc/passwd", "", ""}, {"", "", ""},
             {".", "", ""},              {"..", "", ""},         {".hidden", "", ""},
             {"a..b", "", ""},           {"a b", "", ""},        {"a\\b", "", ""},
             {"ICMASTER", "/tmp/", ""},  {"x", "..", ""},        {"x", "", "C:"},
             {std::string_view("a\0b", 3), "", ""},              {"na\xe9me", "", ""},
             {std::string(81, 'A'), "", ""}};
  for (const auto& b : bad) {
    std::string path = "old";
    EXPECT_EQ(FileNameBuild(b.name, b.path1, b.path2, path), kStatusBadName) << b.name;
    EXPECT_TRUE(path.empty()) << b.name;
  }
}

TEST(FileNameBuild, PStrFormRefusesAPathLongerThanItsTarget) {
  PStr<8> path1{}, name = PStr<8>::of("ICMASTER");
  PStr<6> path2{};
  PStr<81> full = PStr<81>::of("old");
  EXPECT_EQ(FileNameBuild(name, path1, path2, full), kStatusOk);
  EXPECT_EQ(full.str(), "ICMASTER");
  PStr<4> tooShort = PStr<4>::of("old");
  // The 8 characters pass the general rules but exceed the target's 4, so the result is a refusal,
  // not "ICMA".
  EXPECT_EQ(FileNameBuild(name, path1, path2, tooShort), kStatusBadName);
  EXPECT_TRUE(tooShort.empty());
  PStr<8> quote = PStr<8>::of("IC\"X");
  // full still holds "ICMASTER" from the first call, so finding it empty afterwards shows that a
  // refusal clears an earlier path.
  EXPECT_EQ(FileNameBuild(quote, path1, path2, full), kStatusBadName);
  EXPECT_TRUE(full.empty());
}

}  // namespace
}  // namespace host
