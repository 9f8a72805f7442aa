// Tests of the payment record: its key fields come from the ticket.
#include "ics/icctmp.h"

#include <gtest/gtest.h>

namespace {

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
