/*
 * Tests the customer lists by replaying scripted keys against a small ARCUST file and comparing
 * the picked number, the result code and the text shown on the screen. The name pattern is checked
 * by itself, without a data set. The list tests share a fixture that loads four customers, and the
 * keys are installed before a list is opened, because the selection consumes them while it runs.
 */
#include "ars/arselcid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CustNamePattern, Table) {
  struct {
    std::string text, want;
  } cases[] = {
      {"SM", "SM*"},
      {"SMITH, JOHN", "SMITH*"},
      {"SMITH, J", "SMITH*"},
      {",SMITH", ",SMITH*"},  // a comma first: nothing cut
      {"SM*TH", "SM*TH"},
      {std::string(45, 'X'), std::string(39, 'X') + "*"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CustNamePattern(host::Str80::of(c.text)).str(), c.want) << c.text;
}

}  // namespace

#include "gls/gltestenv.h"
#include "ics/icfiledefs.h"

namespace {

using host::KeyId;
using host::NamedKey;

ARCustomer Customer(int32_t no, const char* name) {
  ARCustomer c{};
  c.CustomerNo = no;
  c.CustName = name;
  return c;
}

class CustList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    ASSERT_EQ(AddRecords<ARCustomer>("ARCUST", {Customer(1001, "SMITH"),
                                                Customer(1002, "BAKER HARDWARE"),
                                                Customer(1003, "Smithfield Farms"),
                                                Customer(1004, "SNOW")}),
              0);
  }
  // Built with the fixture, before SetUp runs, so SetUp can check it and then add records; each
  // test gets its own.
  TestDataSet data_{{*ICFileDef("ARCUST")}};
};

// Picks the line the keys lead to from the list of text; returns the picked number (0 for
// none) and the result code.
int32_t PickByName(const char* text, std::vector<host::Key> keys, uint8_t& result,
                   std::shared_ptr<KeysTerminal::Shared>* term = nullptr) {
  auto t = InstallKeys(std::move(keys));
  if (term) *term = t;
  // The marker name tells an untouched record from a picked one.
  ARCustomer rec = Customer(0, "UNCHANGED");
  SelectCustByName(result, host::Str80::of(text), rec);
  return rec.CustName.str() == "UNCHANGED" ? 0 : rec.CustomerNo.get();
}

// Ignoring case, the "sm" range holds SMITH (1001) and Smithfield Farms (1003), so Enter alone
// takes the first and End the last; SNOW falls outside.
TEST_F(CustList, NamePatternsFoldCase) {
  struct {
    const char* text;
    std::vector<host::Key> keys;
    int32_t picked;
  } cases[] = {
      {"sm", {NamedKey(KeyId::Enter)}, 1001},
      {"sm", {NamedKey(KeyId::End), NamedKey(KeyId::Enter)}, 1003},  // SMITHFIELD is the last
      {"SMITH, J", {NamedKey(KeyId::End), NamedKey(KeyId::Enter)}, 1003},
      {"sn", {NamedKey(KeyId::Enter)}, 1004},
  };
  for (const auto& c : cases) {
    // 99 is no result code, so a call that fails to set result is noticed.
    uint8_t result = 99;
    EXPECT_EQ(PickByName(c.text, c.keys, result), c.picked) << c.text;
    EXPECT_EQ(result, 0) << c.text;
  }
}

TEST_F(CustList, NothingPicked) {
  uint8_t result = 99;
  std::shared_ptr<KeysTerminal::Shared> term;
  EXPECT_EQ(PickByName("sm", {NamedKey(KeyId::Esc)}, result, &term), 0);
  EXPECT_EQ(result, 3);
  // term now refers to this second run, so the message is looked for on its terminal.
  EXPECT_EQ(PickByName("zz", {NamedKey(KeyId::Enter)}, result, &term), 0);
  EXPECT_EQ(result, 34);
  EXPECT_TRUE(ScreenShowed(*term, "1 SelectCustNum"));
}

TEST_F(CustList, ByNumberListsEveryCustomer) {
  auto term = InstallKeys({NamedKey(KeyId::End), NamedKey(KeyId::Enter)});
  ARCustomer rec{};
  uint8_t result = 99;
  SelectCustNum(result, rec);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(rec.CustomerNo, 1004);
  EXPECT_TRUE(ScreenShowed(*term, "Cust ID  Customer Name"));
  EXPECT_TRUE(ScreenShowed(*term, "BAKER HARDWARE"));
}

}  // namespace
