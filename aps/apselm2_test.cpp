/*
 * Drives the vendor pick list with scripted keys against a data set of four vendors. Each case
 * installs its keys first, then calls SelectVendor and checks the result code, the picked record
 * and the header on the screen.
 */
#include "aps/apselm2.h"

#include <gtest/gtest.h>

#include "gls/gltestenv.h"
#include "ics/icfiledefs.h"

namespace {

using host::KeyId;
using host::NamedKey;

// Fills the first address line too, so a test can tell that the whole record came back and not
// just its key.
APVendor Vendor(int32_t no, const char* name) {
  APVendor v{};
  v.VendorNo = no;
  v.VendorName = name;
  v.VendorAddress[0] = "1 Main St";
  return v;
}

class VendList : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    ASSERT_EQ(AddRecords<APVendor>("APVnDes",
                                   {Vendor(100, "ACME TOOL SUPPLY"), Vendor(200, "SMITH SUPPLY"),
                                    Vendor(300, "Smithers"), Vendor(400, "VALLEY PAINT")}),
              0);
  }
  // Both payables vendor files are defined here, though SetUp adds records to "APVnDes" alone.
  TestDataSet data_{{*ICFileDef("APVnDes"), *ICFileDef("APVnBal")}};
};

TEST_F(VendList, Lists) {
  struct {
    bool byNumber;
    const char* text;
    std::vector<host::Key> keys;
    uint8_t result;
    int32_t picked;
  } cases[] = {
      {false, "sm", {NamedKey(KeyId::Enter)}, 0, 200},  // name keys fold case
      {false, "sm", {NamedKey(KeyId::End), NamedKey(KeyId::Enter)}, 0, 300},
      {false, "", {NamedKey(KeyId::End), NamedKey(KeyId::Enter)}, 0, 400},  // every vendor
      {false, "", {NamedKey(KeyId::Enter)}, 0, 100},
      {true, "", {NamedKey(KeyId::Down), NamedKey(KeyId::Enter)}, 0, 200},
      {false, "zz", {NamedKey(KeyId::Enter)}, 34, 0},
      {true, "", {NamedKey(KeyId::Esc)}, 3, 0},
  };
  // With "sm" the range holds vendors 200 and 300: Enter takes the first, SMITH SUPPLY, and End
  // then Enter takes Smithers.
  for (const auto& c : cases) {
    auto term = InstallKeys(c.keys);
    // The record and result start with values no case expects, so an untouched output cannot pass.
    APVendor rec = Vendor(999, "MINE");
    uint8_t result = 99;
    SelectVendor(c.byNumber, host::PStr<40>::of(c.text), rec, result);
    EXPECT_EQ(result, c.result) << c.text;
    // The record is compared just for a pick; after Escape (3) or an empty range (34) it holds no
    // chosen vendor.
    if (c.result == 0) {
      EXPECT_EQ(rec.VendorNo, c.picked) << c.text;
      EXPECT_EQ(rec.VendorAddress[0].str(), "1 Main St");
      EXPECT_TRUE(ScreenShowed(*term, "Vendor ID  Name")) << c.text;
    }
  }
}

}  // namespace
