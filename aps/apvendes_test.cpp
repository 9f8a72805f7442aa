/*
 * Exercises opening, reading and closing the vendor file together with its balance file. The
 * handles are globals that outlive a test, so the fixture closes them after each one; otherwise
 * the next test would find a handle other than -1 and skip its open.
 */
#include "aps/apvendes.h"

#include <gtest/gtest.h>

#include "gls/gltestenv.h"
#include "ics/icfiledefs.h"

namespace {

APVendor Vendor(int32_t no, const char* name) {
  APVendor v{};
  v.VendorNo = no;
  v.VendorName = name;
  return v;
}

std::vector<host::FileDef> VendorDefs() {
  return {*ICFileDef("APVnDes"), *ICFileDef("APVnBal")};
}

class VendFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    ASSERT_EQ(AddRecords<APVendor>("APVnDes", {Vendor(100, "ACME TOOL SUPPLY")}), 0);
  }
  // Runs before data_ is destroyed, so the files are closed while their data set still exists.
  void TearDown() override {
    host::Status st;
    CloseVendors(st);
  }
  TestDataSet data_{VendorDefs()};
};

TEST_F(VendFile, ReadOpensKeyOneAndTheBalanceFile) {
  APVendor v{};
  v.VendorNo = 100;
  host::Status st;
  // No open comes first: the read itself must open key 1 and, with it, the balance file.
  ReadVendor(v, 0, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(v.VendorName.str(), "ACME TOOL SUPPLY");
  EXPECT_NE(VendHandles[0], -1);
  EXPECT_NE(VendBalHandle, -1);
  v.VendorNo = 101;
  ReadVendor(v, 0, st);
  EXPECT_EQ(st, host::kStatusNotFound);
}

TEST_F(VendFile, TheBalanceFileIsOpenedOnce) {
  host::Status st;
  OpenVendors(1, st);
  ASSERT_EQ(st, 0);
  // Kept for two checks: opening key 2 must not replace this handle, and after the close it must
  // no longer work.
  int16_t bal = VendBalHandle;
  EXPECT_EQ(OpenVendorKey(2, 1), 0);
  EXPECT_NE(VendHandles[1], -1);
  EXPECT_EQ(VendBalHandle, bal);
  CloseVendors(st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(VendHandles[0], -1);
  EXPECT_EQ(VendHandles[1], -1);
  EXPECT_EQ(VendBalHandle, -1);
  APVendor v{};
  // Reads through the saved handle number, because VendBalHandle being -1 would not prove that the
  // host closed the file.
  host::KeyedRead(st, bal, &v, 3);  // really closed
  EXPECT_EQ(st, host::kStatusNotOpen);
}

TEST(VendFileMissing, OpenFailureIsReturned) {
  TestDataSet data({});
  ASSERT_TRUE(data.ok());
  host::Status st;
  OpenVendors(1, st);
  EXPECT_EQ(st, host::kStatusNoFile);
  EXPECT_EQ(VendHandles[0], -1);
}

}  // namespace
