// Tests of the payment record: its key fields and the file definitions.
#include "ics/icctmp.h"

#include <gtest/gtest.h>

#include "ics/icfiledefs.h"

namespace {

TEST(ICCTMP, LayoutAgreesWithBothPaymentFiles) {
  for (const char* name : {"ICCTMP", "ICCTTMP"}) {
    const host::FileDef* d = ICFileDef(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->RecordLength, sizeof(CTPayment)) << name;
    ASSERT_EQ(d->Keys.size(), 1u) << name;
    const auto& s = d->Keys[0].Segments;
    ASSERT_EQ(s.size(), 4u) << name;
    EXPECT_EQ(s[0].Offset, offsetof(CTPayment, TicketDate));
    EXPECT_EQ(s[0].Length, sizeof(CTPayment::TicketDate));
    EXPECT_EQ(s[1].Offset, offsetof(CTPayment, Location));
    EXPECT_EQ(s[1].Length, sizeof(CTPayment::Location));
    EXPECT_EQ(s[2].Offset, offsetof(CTPayment, TicketNo));
    EXPECT_EQ(s[2].Length, sizeof(CTPayment::TicketNo));
    EXPECT_EQ(s[3].Offset, offsetof(CTPayment, TicketType));
    EXPECT_EQ(s[3].Length, sizeof(CTPayment::TicketType));
  }
}

TEST(ICCTMP, KeyComesFromTheTicket) {
  CTHeader t;
  host::ClearRecord(t);
  SetCTHeaderKey(t, 9000, host::PStr<1>::of("A"), host::PStr<8>::of("A100"));
  t.TicketType = "I";
  CTPayment p;
  host::ClearRecord(p);
  p.CashAmount = host::DecimalOf(5);
  SetCTPaymentKey(p, t);
  EXPECT_EQ(p.TicketDate, 9000);
  EXPECT_EQ(p.Location.view(), "A");
  EXPECT_EQ(p.TicketNo.view(), "A100");
  EXPECT_EQ(p.TicketType.view(), "I");
  EXPECT_TRUE(p.CashAmount == host::DecimalOf(5));
}

}  // namespace
