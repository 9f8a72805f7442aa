/*
 * Checks the account pick lists by driving them with scripted keys against a small "GLBAL" file,
 * and the name pattern on its own with a table of texts around the 40 character limit. The fixture
 * adds four accounts and sets the system account, where the list by number begins. The list tests
 * install their keys before the call, then look at the result byte and the record, and some also
 * at the screens the terminal kept.
 */
#include "gls/glselacc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ListNamePattern, Table) {
  const std::string s45(45, 'A');
  struct {
    std::string text, want;
  } cases[] = {
      {"CASH", "CASH*"},
      {"CA*", "CA*"},
      {"", "*"},
      {s45, std::string(39, 'A') + "*"},  // cut to 40 with "*" as the 40th
      {std::string(40, 'B'), std::string(39, 'B') + "*"},
      {std::string(39, 'C'), std::string(39, 'C') + "*"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListNamePattern(c.text).str(), c.want) << c.text;
}

}  // namespace

#include "gls/glfiles.h"
#include "gls/gltestenv.h"
#include "host/sysinfo.h"

namespace {

using host::KeyId;
using host::NamedKey;

GLAccount Named(uint16_t a, const char* name) {
  GLAccount r{};
  r.AccountNo = GLAccountOf(a, 0, 0);
  r.AccountName = name;
  return r;
}

class SelAcc : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    ASSERT_EQ(AddRecords<GLAccount>("GLBAL", {Named(1000, "Cash in bank"),
                                              Named(1010, "CASH ON HAND"),
                                              Named(4000, "Sales"), Named(9999, "Suspense")}),
              0);
    // Above the lowest account, 1000-0-0, so that the list by number has one to leave out.
    const uint16_t first[3] = {1010, 0, 0};
    host::SysInfoSet("", 0, first);
  }
  void TearDown() override {
    const uint16_t none[3] = {0, 0, 0};
    // The system information outlives the fixture, so the account is set back to zeros for later
    // tests.
    host::SysInfoSet("", 0, none);
  }
  TestDataSet data_{GLFileDefs()};
};

TEST_F(SelAcc, ByNumberStartsAtTheSystemAccount) {
  // End goes to the last account, 9999-0-0, which is still within the upper limit 9999-9999-9999.
  auto term = InstallKeys({NamedKey(KeyId::End), NamedKey(KeyId::Enter)});
  GLAccount rec{};
  uint8_t result = 99;
  GLSelAcc(rec, result);
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(SameAccount(rec.AccountNo, GLAccountOf(9999, 0, 0)));
  EXPECT_TRUE(ScreenShowed(*term, "Account Number         Account Name"));
  EXPECT_TRUE(ScreenShowed(*term, "1010-0-0"));
  EXPECT_FALSE(ScreenShowed(*term, "Cash in bank"));  // below SysGLAccount
}

TEST_F(SelAcc, ByNameFoldsCase) {
  // Down passes "Cash in bank", so Enter reaches "CASH ON HAND" only when both spellings match
  // "cash*".
  InstallKeys({NamedKey(KeyId::Down), NamedKey(KeyId::Enter)});
  GLAccount rec{};
  uint8_t result = 99;
  GLSelAccByName(host::Str80::of("cash"), rec, result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rec.AccountName.str(), "CASH ON HAND");
}

// "zz*" matches none of the four names and gives 34 with the message; "s*" matches Sales and
// Suspense, so there is a list to leave with Escape.
TEST_F(SelAcc, NothingPickedLeavesTheRecord) {
  struct {
    const char* pattern;
    std::vector<host::Key> keys;
    uint8_t result;
    bool message308;
  } cases[] = {
      {"zz", {NamedKey(KeyId::Enter)}, 34, true},
      {"s", {NamedKey(KeyId::Esc)}, 3, false},
  };
  for (const auto& c : cases) {
    auto term = InstallKeys(c.keys);
    GLAccount rec = Named(1234, "MINE");
    uint8_t result = 99;
    GLSelAccByName(host::Str80::of(c.pattern), rec, result);
    EXPECT_EQ(result, c.result) << c.pattern;
    EXPECT_EQ(rec.AccountName.str(), "MINE") << c.pattern;
    EXPECT_EQ(ScreenShowed(*term, "308 GLSelAcc"), c.message308) << c.pattern;
  }
}

}  // namespace
