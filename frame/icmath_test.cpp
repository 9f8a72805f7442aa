/*
 * Checks the decimal operations against amounts written as text, and what happens when a result
 * does not fit. D and T turn text into an amount and back, so expected values read as numbers. The
 * overflow tests share the process-wide handler: one installs a recording handler and restores the
 * old one, the others first ask for the default with nullptr. The last test runs a small entry
 * program on a temporary data set to see the default handler leave through the frame.
 */
#include "frame/icmath.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "host/dataset.h"
#include "host/testing/dataset_testing.h"
#include "host/launcher.h"

namespace {

using host::Decimal10;

// A text that cannot be read fails the test but does not stop it.
Decimal10 D(const char* text) {
  Decimal10 d;
  EXPECT_TRUE(host::DecimalFromText(text, d)) << text;
  return d;
}

std::string T(const Decimal10& d) { return host::DecimalToText(d); }

TEST(Icmath, DecZeroIsTenZeroBytes) {
  const uint8_t zero[10] = {};
  EXPECT_EQ(0, std::memcmp(DecZero.b, zero, 10));
  EXPECT_TRUE(DecZero == LongToDec(0));
}

TEST(Icmath, PredicatesOfAClearedField) {
  Decimal10 field;
  std::memset(&field, 0, sizeof field);
  EXPECT_TRUE(IsZeroDec(field));
  EXPECT_FALSE(IsPosDec(field));
  EXPECT_FALSE(IsNegDec(field));
  EXPECT_FALSE(IsNonZeroDec(field));
}

// The first two cases lie one unit of the eighth decimal place from zero, and "-0" must count as
// zero without a sign.
TEST(Icmath, Predicates) {
  struct Case {
    const char* x;
    bool pos, neg, nonzero, zero;
  } cases[] = {
      {"0.00000001", true, false, true, false},
      {"-0.00000001", false, true, true, false},
      {"-0", false, false, false, true},
      {"12.50", true, false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.pos, IsPosDec(D(c.x))) << c.x;
    EXPECT_EQ(c.neg, IsNegDec(D(c.x))) << c.x;
    EXPECT_EQ(c.nonzero, IsNonZeroDec(D(c.x))) << c.x;
    EXPECT_EQ(c.zero, IsZeroDec(D(c.x))) << c.x;
  }
}

TEST(Icmath, Arithmetic) {
  EXPECT_EQ("3.75", T(AddDec(D("1.25"), D("2.5"))));
  EXPECT_EQ("-1.25", T(SubDec(D("1.25"), D("2.5"))));
  EXPECT_EQ("3.125", T(MulDec(D("1.25"), D("2.5"))));
  EXPECT_EQ("0.50", T(DivDec(D("1.25"), D("2.5"))));
  EXPECT_EQ("0.00", T(DivDec(D("1.25"), DecZero)));  // the program goes on
  // INT32_MIN has no positive counterpart in 32 bits, so it would catch a conversion that negates
  // first.
  EXPECT_EQ("-2147483648.00", T(LongToDec(INT32_MIN)));
  EXPECT_EQ("2147483647.00", T(LongToDec(INT32_MAX)));
}

// The last value is the largest amount, so its negation has to fit as well.
TEST(Icmath, SubDecOfZeroIsTheNegation) {
  for (const char* x : {"12.34", "-0.01", "0", "6044629098073145.87353087"}) {
    Decimal10 neg;
    host::DecUnary(0, D(x), neg);
    EXPECT_TRUE(SubDec(DecZero, D(x)) == neg) << x;
  }
}

// A distributed amount compared with its total: sums of cents are exact.
TEST(Icmath, SumsOfCentsAreExact) {
  Decimal10 sum = DecZero;
  for (int i = 0; i < 1000; ++i) sum = AddDec(sum, D("0.01"));
  EXPECT_TRUE(sum == D("10"));
  // 10 / 3 gives 3.33333333, and three of those make 9.99999999, not 10.
  Decimal10 third = DivDec(D("10"), D("3"));
  EXPECT_FALSE(AddDec(AddDec(third, third), third) == D("10"));
}

const char* g_overflowed = nullptr;
// Returns, unlike the default handler, so the operation goes on and its result can be checked.
void Record(const char* operation) { g_overflowed = operation; }

// 6000000000000000 fits below the limit of about 6044629098073145, but each case comes to
// 12000000000000000 or its negative. The result then stops at the limit, with the sign of the true
// result.
TEST(Icmath, OverflowCallsTheHandler) {
  DecOverflowHandler before = SetDecOverflowHandler(Record);
  const Decimal10 big = D("6000000000000000");
  struct Case {
    Decimal10 (*op)(const Decimal10&, const Decimal10&);
    Decimal10 a, b;
    const char* name;
    const char* result;
  } cases[] = {
      {AddDec, big, big, "AddDec", "6044629098073145.87353087"},
      {SubDec, D("-6000000000000000"), big, "SubDec", "-6044629098073145.87353087"},
      {MulDec, big, D("-2"), "MulDec", "-6044629098073145.87353087"},
      {DivDec, big, D("0.5"), "DivDec", "6044629098073145.87353087"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a name left by the one before cannot pass for a new call.
    g_overflowed = nullptr;
    Decimal10 r = c.op(c.a, c.b);
    ASSERT_NE(nullptr, g_overflowed) << c.name;
    EXPECT_STREQ(c.name, g_overflowed);
    EXPECT_EQ(c.result, T(r)) << c.name;
  }
  g_overflowed = nullptr;
  DivDec(big, DecZero);
  AddDec(big, D("1"));
  EXPECT_EQ(nullptr, g_overflowed) << "division by zero and sums that fit are no overflow";
  SetDecOverflowHandler(before);
}

// No entry program is running here, so the start word is 0 and the handler ends the child process
// through std::exit.
TEST(IcmathDeathTest, DefaultHandlerEndsTheProgram) {
  SetDecOverflowHandler(nullptr);
  const Decimal10 big = D("6000000000000000");
  EXPECT_EXIT(AddDec(big, big), testing::ExitedWithCode(1), "decimal overflow in AddDec");
}

// Inside an entry program the default handler runs the program's clean-up and goes back to
// the host with the failure exit status; nothing after the overflowing operation runs.
int gCleanups = 0;
bool gResumed = false;
// The product is not used; the call is there for its overflow, whose way out skips the line after
// it.
void OverflowingMain() {
  const Decimal10 big = D("6000000000000000");
  MulDec(big, big);
  gResumed = true;
}
void CountCleanup() { ++gCleanups; }

TEST(Icmath, OverflowInsideAProgramEndsItThroughItsCleanup) {
  SetDecOverflowHandler(nullptr);
  host::TestDir temp("icmath_test");
  const std::string dir = host::TestDataSetName(temp.path());
  ASSERT_EQ(host::DataSetCreate(dir), host::kStatusOk);
  host::DataSetClose();
  EntryProgram program{"overflow", "test", 4096, OverflowingMain, CountCleanup};
  std::ofstream(temp / "keys") << "snap\n";
  std::vector<std::string> args{"overflow", "--data", dir, "--keys", temp / "keys",
                                "--screens", temp / "snaps"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  testing::internal::CaptureStderr();
  int status = RunEntryProgram(static_cast<int>(argv.size()), argv.data(), program);
  std::string err = testing::internal::GetCapturedStderr();
  // The death test ends with status 1 too, so the clean-up count is what shows that the way out
  // led through the frame.
  EXPECT_EQ(host::kExitFileFailure, status);
  EXPECT_EQ(1, gCleanups);
  EXPECT_FALSE(gResumed);
  EXPECT_NE(std::string::npos, err.find("decimal overflow in MulDec")) << err;
}

}  // namespace
