// Tests of the temporary ticket header: claim record and deletion marker.
#include "ics/ictct.h"

#include <gtest/gtest.h>

#include "ics/icfiledefs.h"

using host::PStr;

namespace {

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
  h.Ticket.TicketNo = "A1";
  EXPECT_FALSE(CTIsClaimRecord(h));
}


TEST(ICTCT, LayoutAgreesWithTheFileDefinition) {
  const host::FileDef* d = ICFileDef("ICTCTHDR");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->RecordLength, sizeof(CTTempHeader));
  ASSERT_EQ(d->Keys.size(), 1u);
  const auto& s = d->Keys[0].Segments;
  ASSERT_EQ(s.size(), 4u);
  // date, location, workstation, ticket number: one workstation's tickets of a batch are
  // contiguous.
  size_t base = offsetof(CTTempHeader, Ticket);
  EXPECT_EQ(s[0].Offset, base + offsetof(CTHeader, TicketDate));
  EXPECT_EQ(s[0].Length, sizeof(CTHeader::TicketDate));
  EXPECT_EQ(s[1].Offset, base + offsetof(CTHeader, Location));
  EXPECT_EQ(s[1].Length, sizeof(CTHeader::Location));
  EXPECT_EQ(s[2].Offset, offsetof(CTTempHeader, StationNo));
  EXPECT_EQ(s[2].Length, sizeof(CTTempHeader::StationNo));
  EXPECT_EQ(s[3].Offset, base + offsetof(CTHeader, TicketNo));
  EXPECT_EQ(s[3].Length, sizeof(CTHeader::TicketNo));
  EXPECT_TRUE(d->Keys[0].Unique);
}

}  // namespace
