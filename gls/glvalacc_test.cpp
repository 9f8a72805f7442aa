/*
 * Runs ValGLAccount against stored accounts. The fixture builds a data set, fills GLBAL with
 * accounts of chosen flags, kinds and count words, sets the two status accounts in GLStatusRec and
 * opens the files. Each test passes in a record holding just an account number, then compares the
 * message number, the fields read or the screens shown. GLStatusRec lives outside the data set, so
 * the fixture both sets and clears it.
 */
#include "gls/glvalacc.h"

#include <gtest/gtest.h>

#include "gls/glstatus.h"
#include "gls/glfiles.h"
#include "gls/gltestenv.h"

namespace {

// countB and countA are indexes into the seven-word arrays, not values; -1 leaves that array all
// zero. Account(4000, 2, 0, -1, 6) sets the last AccountCountsA word, which the check reports as
// 319 + 6 = 325.
GLAccount Account(uint16_t a, uint8_t flag, uint8_t kind, int countB = -1, int countA = -1) {
  GLAccount r{};
  r.AccountNo = GLAccountOf(a, 0, 0);
  r.AccountName = "ACCOUNT";
  r.AccountFlag58 = flag;
  r.AccountKind = kind;
  if (countB >= 0) r.AccountCountsB[countB] = 5;
  if (countA >= 0) r.AccountCountsA[countA] = 5;
  return r;
}

class ValAcc : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.ok());
    ASSERT_EQ(AddRecords<GLAccount>("GLBAL",
                                    {
                                        Account(1000, 0, 0),
                                        Account(2000, 1, 0, 0),  // flag 1 and a count word
                                        Account(3000, 0, 0, 2),  // third AccountCountsB word
                                        Account(3900, 0, 0),     // status account 1
                                        Account(3950, 0, 0),     // status account 2
                                        Account(4000, 2, 0, -1, 6),
                                        Account(5000, 1, 11),
                                        Account(6000, 0, 11, 1, 0),
                                    }),
              0);
    // The checks compare with GLStatusRec in memory. Accounts 3900 and 3950 are also on file,
    // because a failed read would return 25 before the status account checks are reached.
    GLStatusRec.GLStatusAccount1 = GLAccountOf(3900, 0, 0);
    GLStatusRec.GLStatusAccount2 = GLAccountOf(3950, 0, 0);
    host::Status st;
    OpenGLFiles(st, 1);
    ASSERT_EQ(st, 0);
  }
  void TearDown() override {
    host::Status st;
    CloseGLFiles(st);
    // The record is global, so its status accounts would otherwise carry over into later tests.
    host::ClearRecord(GLStatusRec);
  }
  TestDataSet data_{GLFileDefs()};
};

TEST_F(ValAcc, ChecksInTheirOrder) {
  // Account 3000 with 0x68 passes 0x20 (flag 0) and 0x08 (not 3950), then word 2 of AccountCountsB
  // gives 312 + 2 = 314. Account 1000 takes 0xEE, each option but 0x10, since its flag is 0.
  struct {
    uint16_t account;
    uint8_t options;
    int16_t message;
  } cases[] = {
      {1000, 0xEE, 0},   {1000, 0x00, 0},   {4000, 0xFE, 325},
      {9999, 0x00, 25},  {9999, 0x68, 25},  // not on file, whatever is asked
      {2000, 0x68, 27},  // flag 1 comes before the count words
      {2000, 0x10, 0},   {1000, 0x10, 309},
      {3000, 0x68, 314}, {3000, 0x80, 0},
      {3900, 0x04, 310}, {3900, 0x08, 0},   {3950, 0x68, 311}, {3950, 0x0C, 311},
      {4000, 0x80, 325}, {4000, 0xC0, 325}, {4000, 0x10, 0},
      {5000, 0x02, 29},  {5000, 0x22, 27},  {5000, 0x82, 29},
      {6000, 0xC2, 313}, {6000, 0x82, 319}, {6000, 0x02, 29},  {6000, 0x50, 309},
  };
  for (const auto& c : cases) {
    GLAccount rec{};
    rec.AccountNo = GLAccountOf(c.account, 0, 0);
    // ValGLAccount never yields -1, so a result left unset would fail the comparison.
    int16_t msg = -1;
    ValGLAccount(rec, c.options, false, msg);
    EXPECT_EQ(msg, c.message) << c.account << " options " << int(c.options);
  }
}

TEST_F(ValAcc, TheAccountIsReadIntoTheRecord) {
  GLAccount rec{};
  rec.AccountNo = GLAccountOf(3000, 0, 0);
  int16_t msg = -1;
  ValGLAccount(rec, 0, false, msg);
  EXPECT_EQ(rec.AccountName.str(), "ACCOUNT");
  EXPECT_EQ(rec.AccountCountsB[2], 5);
}

TEST_F(ValAcc, ShowsTheFailingMessageWithTheReadStatus) {
  auto term = InstallKeys({host::NamedKey(host::KeyId::Enter)});
  GLAccount rec{};
  rec.AccountNo = GLAccountOf(9999, 0, 0);
  int16_t msg = -1;
  ValGLAccount(rec, kValEntryOptions, true, msg);
  EXPECT_EQ(msg, 25);
  ASSERT_EQ(term->screens.size(), 1u);  // one message, one key
  EXPECT_TRUE(ScreenShowed(*term, "25 ValGLAccount"));

  term = InstallKeys({});
  rec.AccountNo = GLAccountOf(1000, 0, 0);
  ValGLAccount(rec, kValEntryOptions, true, msg);
  EXPECT_EQ(msg, 0);
  EXPECT_TRUE(term->screens.empty());  // nothing shown when all checks pass
}

TEST_F(ValAcc, AReadFailureIsMessage26) {
  host::Status st;
  // With the files closed the read fails with a status other than kStatusNotFound, hence 26 and
  // not 25.
  CloseGLFiles(st);
  GLAccount rec{};
  rec.AccountNo = GLAccountOf(1000, 0, 0);
  int16_t msg = -1;
  ValGLAccount(rec, 0, false, msg);
  EXPECT_EQ(msg, 26);
}

}  // namespace
