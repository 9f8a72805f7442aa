/*
 * Checks the customer file through its global handles: open, read by number, open a second key,
 * close. Reads need OpenCustomers first, and the fixture closes the keys after each test so that
 * the next one starts with them at -1.
 */
#include "ars/arcust.h"

#include <gtest/gtest.h>

#include "gls/gltestenv.h"
#include "ics/icfiledefs.h"

namespace {

ARCustomer Customer(int32_t no, const char* name, const char* second = "") {
  ARCustomer c{};
  c.CustomerNo = no;
  c.CustName = name;
  c.CustName2 = second;
  return c;
}

class CustFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    ASSERT_EQ(AddRecords<ARCustomer>("ARCUST", {Customer(1001, "SMITH", "JOHN"),
                                                Customer(1002, "BAKER HARDWARE")}),
              0);
  }
  void TearDown() override {
    host::Status st;
    CloseCustomers(st);
  }
  TestDataSet data_{{*ICFileDef("ARCUST")}};
};

TEST_F(CustFile, ReadByNumber) {
  host::Status st;
  OpenCustomers(1, st);
  ASSERT_EQ(st, 0);
  // CustOpenMode starts as 0, so 1 shows that the open recorded its argument.
  EXPECT_EQ(CustOpenMode, 1);
  ARCustomer c{};
  c.CustomerNo = 1001;
  ReadCustomer(c, 0, st);
  EXPECT_EQ(st, 0);
  // The request set just CustomerNo, so the second name must have come from the file.
  EXPECT_EQ(c.CustName2.str(), "JOHN");
  c.CustomerNo = 1003;
  ReadCustomer(c, 0, st);
  EXPECT_EQ(st, host::kStatusNotFound);
}

TEST_F(CustFile, OpeningAnOpenKeyIsANoOpAndCloseResetsAllHandles) {
  host::Status st;
  OpenCustomers(1, st);
  // An unchanged handle after the next call shows that the key was not opened again.
  int16_t first = CustHandles[0];
  OpenCustKey(1, st);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(CustHandles[0], first);
  OpenCustKey(2, st);
  EXPECT_EQ(st, 0);
  EXPECT_NE(CustHandles[1], -1);
  CloseCustomers(st);
  EXPECT_EQ(st, 0);
  for (int16_t h : CustHandles) EXPECT_EQ(h, -1);
  ARCustomer c{};
  c.CustomerNo = 1001;
  // With key 1 closed the read must be refused, even though customer 1001 is on file.
  ReadCustomer(c, 0, st);
  EXPECT_EQ(st, host::kStatusNotOpen);
}

TEST(CustFileMissing, OpenFailureIsReturnedWithEverythingClosed) {
  TestDataSet data({});
  ASSERT_TRUE(data.ok());
  host::Status st;
  OpenCustomers(1, st);
  EXPECT_EQ(st, host::kStatusNoFile);
  // The failed OpenCustomers has done its own cleanup, so no CloseCustomers is needed here.
  for (int16_t h : CustHandles) EXPECT_EQ(h, -1);
}

}  // namespace
