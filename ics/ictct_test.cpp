// Tests of the temporary ticket header: claim record and deletion marker.
#include "ics/ictct.h"

#include <gtest/gtest.h>

using host::PStr;

namespace {

// Each stored number is marked, recognised and unmarked again, and must come back unchanged,
// including the empty number, whose marked form is seven blanks and a D. The other tests cover a
// full-length number without the marker and the empty number of a claim record.
TEST(ICTCT, DeletionMarkerRoundTrip) {
  struct Case {
    const char* stored;
    const char* marked;
  } cases[] = {
      {"A12", "A12    D"},
      {"312", "312    D"},
      {"A123456", "A123456D"},
      {"", "       D"},
  };
  for (const Case& c : cases) {
    PStr<8> t = PStr<8>::of(c.stored);
    EXPECT_FALSE(CTIsDeletionRequest(t)) << c.stored;
    CTMarkDeletion(t);
    EXPECT_EQ(t.view(), c.marked);
    EXPECT_TRUE(CTIsDeletionRequest(t));
    CTUnmarkDeletion(t);
    EXPECT_EQ(t.view(), c.stored);
  }
}

TEST(ICTCT, EightCharacterNumberNotEndingInDIsNoRequest) {
  // Eight characters pass the length test, so the last one, "7", decides, and unmarking must leave
  // the number whole.
  PStr<8> t = PStr<8>::of("A1234567");
  EXPECT_FALSE(CTIsDeletionRequest(t));
  CTUnmarkDeletion(t);
  EXPECT_EQ(t.view(), "A1234567");
}

TEST(ICTCT, ClaimRecordHasAnEmptyTicketNumber) {
  CTTempHeader h;
  host::ClearRecord(h);
  SetCTTempHeaderKey(h, 1000, PStr<1>::of("A"), 3, PStr<8>());
  EXPECT_TRUE(CTIsClaimRecord(h));
  EXPECT_EQ(h.StationNo, 3);
  EXPECT_EQ(h.Ticket.TicketDate, 1000);
  // Only the ticket number changes here, which shows that the date, location and station play no
  // part in the claim test.
  h.Ticket.TicketNo = "A1";
  EXPECT_FALSE(CTIsClaimRecord(h));
}

}  // namespace
