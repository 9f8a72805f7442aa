// Tests of the counter-ticket records: key forms, stored ticket numbers, line and detail.
#include "ics/icct.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ics/icfiledefs.h"

using host::PStr;

namespace {

PStr<8> P8(std::string_view s) { return PStr<8>::of(s); }

TEST(ICCT, TicketKeyFormTable) {
  struct Case {
    const char* in;
    const char* key;
  } cases[] = {
      {"312", "     312"},      // all digits: right-aligned
      {"A12", "A12     "},      // any other text: left-aligned
      {"  77 ", "      77"},    // surrounding blanks trimmed first
      {"1 2", "1 2     "},      // an inner blank is not a digit
      {"", "        "},         // empty: eight blanks
      {"12345678", "12345678"},
  };
  for (const Case& c : cases) {
    PStr<8> t = P8(c.in);
    CTTicketKeyForm(t);
    EXPECT_EQ(t.len, 8) << c.in;
    EXPECT_EQ(t.view(), c.key) << c.in;
    CTTicketDisplayForm(t);
    std::string trimmed(c.in);
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    EXPECT_EQ(t.view(), trimmed) << c.in;
  }
}

TEST(ICCT, LengthByteAboveEightIsAnEmptyNumber) {
  PStr<8> t = P8("A1");
  t.len = 9;
  CTTicketKeyForm(t);
  EXPECT_EQ(t.view(), "        ");
  t.len = 200;
  CTTicketDisplayForm(t);
  EXPECT_TRUE(t.empty());
}

TEST(ICCT, StoredTicketNumberCarriesTheLocation) {
  EXPECT_EQ(CTStoredTicketNo(PStr<1>::of("3"), "12").view(), "312");
  EXPECT_EQ(CTStoredTicketNo(PStr<1>::of("A"), "12").view(), "A12");
  EXPECT_EQ(CTStoredTicketNo(PStr<1>::of("A"), "1234567").view(), "A1234567");
  EXPECT_EQ(CTTypedTicketNo(P8("A123")), "123");
  EXPECT_EQ(CTTypedTicketNo(P8("")), "");
}

TEST(ICCT, DetailIsTheFirst82BytesOfALine) {
  CTLine line;
  std::memset(&line, 0x5A, sizeof line);
  line.Item.QtySold = -7;
  CTDetail d = CTDetailOf(line);
  EXPECT_EQ(std::memcmp(&d, &line, sizeof d), 0);
  CTLine back;
  std::memset(&back, 0x11, sizeof back);
  CTLineFrom(d, back);
  EXPECT_EQ(std::memcmp(&back, &line, sizeof d), 0);
  EXPECT_EQ(back.Item.QtySold, -7);
  EXPECT_TRUE(back.ItemDescription.empty());
  EXPECT_EQ(back.Serialized, 0);
}

// ---- Layouts against the file definitions ---------------------------------------------------


struct SegCase {
  const char* file;
  int key;      // 1-based
  size_t seg;   // 0-based
  size_t offset;
  size_t length;
};

void ExpectSegments(std::initializer_list<SegCase> cases) {
  for (const SegCase& c : cases) {
    const host::FileDef* d = ICFileDef(c.file);
    ASSERT_NE(d, nullptr) << c.file;
    ASSERT_GE(d->Keys.size(), size_t(c.key)) << c.file;
    const host::KeyDef& k = d->Keys[size_t(c.key - 1)];
    ASSERT_GT(k.Segments.size(), c.seg) << c.file;
    EXPECT_EQ(k.Segments[c.seg].Offset, c.offset) << c.file << " key " << c.key;
    EXPECT_EQ(k.Segments[c.seg].Length, c.length) << c.file << " key " << c.key;
  }
}

TEST(ICCT, LayoutsAgreeWithTheFileDefinitions) {
  EXPECT_EQ(ICFileDef("ICCTHDR")->RecordLength, sizeof(CTHeader));
  EXPECT_EQ(ICFileDef("ICCTDTL")->RecordLength, sizeof(CTDetail));
  EXPECT_EQ(ICFileDef("ICTCD")->RecordLength, sizeof(CTLine));
  EXPECT_EQ(ICFileDef("ICBTCHDR")->RecordLength, sizeof(CTBatchHeader));
  ExpectSegments({
      {"ICCTHDR", 1, 0, offsetof(CTHeader, TicketDate), sizeof(CTHeader::TicketDate)},
      {"ICCTHDR", 1, 1, offsetof(CTHeader, Location), sizeof(CTHeader::Location)},
      {"ICCTHDR", 1, 2, offsetof(CTHeader, TicketNo), sizeof(CTHeader::TicketNo)},
      {"ICBTCHDR", 1, 0, offsetof(CTBatchHeader, BatchDate), sizeof(CTBatchHeader::BatchDate)},
      {"ICBTCHDR", 1, 1, offsetof(CTBatchHeader, BatchLocation),
       sizeof(CTBatchHeader::BatchLocation)},
  });
  EXPECT_EQ(ICFileDef("ICCTHDR")->Keys.size(), 1u);
  EXPECT_TRUE(ICFileDef("ICCTHDR")->Keys[0].Unique);
}

}  // namespace
