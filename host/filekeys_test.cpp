/*
 * Checks that record fields turn into the right key segments and file definitions. The first test
 * asks KeyFieldSuits directly about accepted and refused pairings of field and segment type. The
 * second builds definitions from a sample record whose layout fixes the expected offsets, passes
 * them through FileDefCheck and compares them as FileDefText strings, so a change to that text
 * form also fails here.
 */
#include "host/filekeys.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// Which field types a segment type accepts.
TEST(FileKeys, SegmentTypesSuitTheirFields) {
  struct Case {
    const char* field;
    SegmentType type;
    bool suits;
    // Filled by calling KeyFieldSuits itself; with HOST_KEY_FIELD a refused pairing would not
    // compile, so it could not be a table row.
    bool got;
  } cases[] = {
      {"PStr<8>", kSegPText, true, KeyFieldSuits<PStr<8>>(kSegPText)},
      {"PStr<8>", kSegText, true, KeyFieldSuits<PStr<8>>(kSegText)},
      {"uint8_t[22]", kSegText, true, KeyFieldSuits<uint8_t[22]>(kSegText)},
      {"I16", kSegInt, true, KeyFieldSuits<I16>(kSegInt)},
      {"I32", kSegInt, true, KeyFieldSuits<I32>(kSegInt)},
      {"I8", kSegInt, true, KeyFieldSuits<I8>(kSegInt)},
      {"U16", kSegUInt, true, KeyFieldSuits<U16>(kSegUInt)},
      {"U8", kSegUInt, true, KeyFieldSuits<U8>(kSegUInt)},
      {"DateField", kSegDate, true, KeyFieldSuits<DateField>(kSegDate)},
      // refused
      {"uint8_t[22]", kSegPText, false, KeyFieldSuits<uint8_t[22]>(kSegPText)},
      {"I16", kSegPText, false, KeyFieldSuits<I16>(kSegPText)},
      {"PStr<1>", kSegInt, false, KeyFieldSuits<PStr<1>>(kSegInt)},
      {"U16", kSegInt, false, KeyFieldSuits<U16>(kSegInt)},
      {"I16", kSegUInt, false, KeyFieldSuits<I16>(kSegUInt)},
      {"I16", kSegDate, false, KeyFieldSuits<I16>(kSegDate)},
      {"uint8_t[4]", kSegInt, false, KeyFieldSuits<uint8_t[4]>(kSegInt)},
      {"uint8_t[4]", kSegDate, false, KeyFieldSuits<uint8_t[4]>(kSegDate)},
  };
  // The unary plus promotes the uint8_t-based enum to int, so a failure prints the type as a
  // number, not a character.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.suits) << c.field << " as type " << +c.type;
}

struct SampleInner {
  PStr<3> Code;
  I16 Number;
};
struct SampleRecord {
  I32 Id;
  SampleInner Part;
  U16 Parts[2];
  DateField When;
  PStr<10> Name;
  uint8_t Raw[3];
};
// The fields take 4 + 6 + 4 + 4 + 11 + 3 bytes without padding, and the offsets expected below
// rely on that.
static_assert(sizeof(SampleRecord) == 32);

inline constexpr RecordKey<SampleRecord> kSampleKeys[] = {
    {kKeyUnique, HOST_KEY_FIELD(SampleRecord, Id, kSegInt)},
    {kKeyDuplicates, HOST_KEY_FIELD_FOLDED(SampleRecord, Name, kSegPText),
     HOST_KEY_FIELD(SampleRecord, When, kSegDate)},
    {kKeyUnique, HOST_KEY_FIELD(SampleRecord, Part.Code, kSegPText),
     HOST_KEY_FIELD(SampleRecord, Parts[1], kSegUInt),
     HOST_KEY_FIELD_FOLDED(SampleRecord, Raw, kSegText)},
};

// Segments take offset and length from their fields, nested members and array elements
// included; the record length is the record's size.
TEST(FileKeys, DefinitionsComeFromTheRecord) {
  FileDef keyed = KeyedFileDef("SAMPLE", kSampleKeys);
  EXPECT_EQ(keyed.Name, "SAMPLE");
  EXPECT_EQ(FileDefCheck(keyed), kStatusOk);
  // Parts[1] lies at 4 + 6 + 2 = 12, and Name takes 11 bytes at 18, its length byte included.
  EXPECT_EQ(FileDefText(keyed),
            "keyed 32 key unique seg 0 4 int 0"
            " key dup seg 18 11 ptext 1 seg 14 4 date 0"
            " key unique seg 4 4 ptext 0 seg 12 2 uint 0 seg 29 3 text 1");

  FileDef records = RecordFileDef<SampleRecord>("SAMPLE.DAT");
  EXPECT_EQ(FileDefCheck(records), kStatusOk);
  EXPECT_EQ(FileDefText(records), "record 32");
}

}  // namespace
}  // namespace host
