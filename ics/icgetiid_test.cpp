// Tests of ICGETIID and ICVALIID: trimming, the two-part item ID form and its checks.
#include "ics/icgetiid.h"

#include <gtest/gtest.h>

#include <string>

#include "ics/icstatus.h"
#include "ics/ictestdata.h"
#include "ics/icvaliid.h"

using namespace host;

namespace {

// Checks the item ID rules in two layers: tables of typed and stored forms run on plain strings,
// then GetItemID runs against a real item file with scripted keys for the list. ItemIDLength is
// global state that decides nearly every expected value, so a test sets it before it formats or
// looks up an ID. The tables that vary it put it back to 20 at the end.
void SetLength(int16_t length) { ICStatusRec.ItemIDLength = length; }

// Covers the ends of the trimming loops too: a text of blanks only must shrink to empty, and an
// empty one must stay so.
TEST(TrimSpaces, Modes) {
  struct Case {
    const char* text;
    int16_t mode;
    const char* want;
  } cases[] = {
      {"  a b  ", kTrimBoth, "a b"},    {"  a b  ", kTrimLeading, "a b  "},
      {"  a b  ", kTrimTrailing, "  a b"}, {"    ", kTrimBoth, ""},
      {"", kTrimLeading, ""},            {"x", kTrimTrailing, "x"},
  };
  for (const Case& c : cases) {
    PStr<80> t = PStr<80>::of(c.text);
    TrimSpaces(t, c.mode);
    EXPECT_EQ(t.str(), c.want) << '"' << c.text << "\" mode " << c.mode;
  }
}

// One row for both FormatItemID and ValidateItemID: the ItemIDLength in force, the text typed and
// the text expected afterwards.
struct FormatCase {
  int16_t length;
  const char* typed;
  const char* stored;
};

// With length 6 the suffix starts at position 8, so "A B" gets six blanks after "A", while "ABCDEF
// 12" already has the stored form and comes back the same.
TEST(FormatItemID, TwoPartForm) {
  const FormatCase cases[] = {
      {6, "ABC 12", "ABC    12"},
      {6, "  ABC 12  ", "ABC    12"},
      {6, "ABC   12", "ABC    12"},          // blanks before the suffix go
      {6, "A B", "A      B"},               // one-character base and suffix
      {6, "AB", "AB"},                      // two characters: unchanged
      {6, " AB ", " AB "},                  // two characters after trimming: untouched
      {6, "ABC", "ABC"},                    // no blank
      {6, "ABCDEF 12", "ABCDEF 12"},
      {6, "ABC 12 3", "ABC    12 3"},       // blanks inside the suffix stay
      {6, "ABCDEF 123456789012345", "ABCDEF 12345678901234"},  // cut to 21
      {10, "AB C", "AB         C"},
      {20, "ABC 12", "ABC 12"},             // one-part IDs: no formatting
      {20, " ABC ", " ABC "},
  };
  for (const FormatCase& c : cases) {
    SetLength(c.length);
    PStr<21> id = PStr<21>::of(c.typed);
    FormatItemID(id);
    EXPECT_EQ(id.str(), c.stored) << "length " << c.length << " \"" << c.typed << '"';
  }
  // The length outlives the test, so the last row's value must not leak into the next one.
  SetLength(20);
}

// Unlike FormatItemID, validation also trims one-part IDs: " HAMMER 16 " loses its outer blanks
// here, but " ABC " keeps them in the table above.
TEST(ValidateItemID, AcceptedAndNormalised) {
  const FormatCase cases[] = {
      {6, "ABC 12", "ABC    12"},
      {6, " ABC 12 ", "ABC    12"},
      {6, "ABCDEF X", "ABCDEF X"},          // blank at ItemIDLength + 1
      {6, "AB*", "AB*"},
      {6, "AB* 12", "AB* 12"},              // "*" before the blank: not split
      {6, "A B*", "A      B*"},
      {6, "*", "*"},
      {20, "HAMMER-16", "HAMMER-16"},
      {20, " HAMMER 16 ", "HAMMER 16"},
      {20, "ABCDEFGHIJKLMNOPQRS*U", "ABCDEFGHIJKLMNOPQRS*U"},
      {20, "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
  };
  for (const FormatCase& c : cases) {
    SetLength(c.length);
    PStr<21> id = PStr<21>::of(c.typed);
    // Starts at a value the call must overwrite, so a status that was never set cannot pass.
    Status status = 99;
    ValidateItemID(id, status);
    EXPECT_EQ(status, 0) << "length " << c.length << " \"" << c.typed << '"';
    EXPECT_EQ(id.str(), c.stored) << "length " << c.length << " \"" << c.typed << '"';
  }
  SetLength(20);
}

// A refused ID must come back exactly as typed, outer blanks included, so " ABC " is not even
// trimmed.
TEST(ValidateItemID, MalformedLeavesTheIDAsTyped) {
  const struct {
    int16_t length;
    const char* typed;
  } cases[] = {
      {6, ""},
      {6, "   "},
      {6, "ABC"},                    // two-part IDs need the blank
      {6, " ABC "},
      {6, "ABCDEFG X"},              // first blank at 8, past ItemIDLength + 1
      {6, "ABCDEFGH X"},
      {20, ""},
      {20, "ABCDEFGHIJKLMNOPQRSTU"},  // 21 characters, no "*"
  };
  for (const auto& c : cases) {
    SetLength(c.length);
    PStr<21> id = PStr<21>::of(c.typed);
    // Preset to success, so that the 1 can only come from the call.
    Status status = 0;
    ValidateItemID(id, status);
    EXPECT_EQ(status, 1) << "length " << c.length << " \"" << c.typed << '"';
    EXPECT_EQ(id.str(), c.typed);
  }
  SetLength(20);
}

}  // namespace

namespace {

// Runs GetItemID on file 2 opened with key 1, the key its exact read goes through.
class GetItemIDTest : public ICDataTest {
 protected:
  void SetUp() override {
    ICDataTest::SetUp();
    Open(2, 1);
  }
  void Add(const char* id, const char* description) {
    ICMasterRecord r;
    ClearRecord(r);
    r.ItemID = id;
    r.ItemDescription = description;
    AddICMaster(r, 1);
  }
  // GetItemID on what the user typed; the record's description starts as "typed".
  ICMasterRecord Get(const char* typed, Status& status, uint8_t& pick) {
    ICMasterRecord r;
    ClearRecord(r);
    r.ItemID = typed;
    // Marks the record as unread: the text survives unless a read or a pick replaces the record.
    r.ItemDescription = "typed";
    GetItemID(r, status, pick);
    return r;
  }
};

// The typed "  ABC 12 " matches only because it is trimmed and padded to "ABC    12" before the
// key is compared.
TEST_F(GetItemIDTest, TwoPartIDsAreFormattedBeforeTheRead) {
  SetLength(6);
  Add("ABC    12", "Two-part item");
  Status st = 9;
  uint8_t pick = 9;
  ICMasterRecord r = Get("  ABC 12 ", st, pick);
  EXPECT_EQ(st, 0);
  EXPECT_EQ(pick, kNoListShown);
  EXPECT_EQ(r.ItemDescription.str(), "Two-part item");

  r = Get("ABC 99", st, pick);
  EXPECT_EQ(st, kStatusNotFound);
  EXPECT_EQ(r.ItemID.str(), "ABC    99");  // the normalised ID stays for the caller
}

// The three rows take different branches of the check: no blank, empty, and a first blank at 9,
// past the limit of 7.
TEST_F(GetItemIDTest, MalformedIDsAreRefusedUnread) {
  SetLength(6);
  for (const char* typed : {"ABC", "", "ABCDEFGH X"}) {
    Status st = 0;
    uint8_t pick = 9;
    ICMasterRecord r = Get(typed, st, pick);
    EXPECT_EQ(st, 1) << typed;
    EXPECT_EQ(pick, kNoListShown) << typed;
    EXPECT_EQ(r.ItemID.str(), typed);
    EXPECT_EQ(r.ItemDescription.str(), "typed");
  }
}

// The 21-character ID loses its final "U" and so finds the item ending in "T". ValidateItemID
// refuses the same text, so the two differ here on purpose of neither trimming nor blanks but of
// length.
TEST_F(GetItemIDTest, OnePartIDsAreReadAsTypedAndCutTo20) {
  SetLength(20);
  Add("HAMMER-16", "Claw hammer");
  Add("ABCDEFGHIJKLMNOPQRST", "Twenty");
  Status st = 9;
  uint8_t pick = 9;
  EXPECT_EQ(Get("HAMMER-16", st, pick).ItemDescription.str(), "Claw hammer");
  EXPECT_EQ(st, 0);
  EXPECT_EQ(Get("ABCDEFGHIJKLMNOPQRSTU", st, pick).ItemDescription.str(), "Twenty");
  EXPECT_EQ(st, 0);
  // Key 1 compares case, unlike the description key, which is folded.
  Get("hammer-16", st, pick);  // item IDs are exact
  EXPECT_EQ(st, kStatusNotFound);
}

}  // namespace

namespace {

// Items sort as "ABC    12", "ABC    13", "ABD    1", so two Downs from the top of "AB*" reach the
// third. "ABC 1*" becomes "ABC    1*" first and leaves two items, so one Down reaches "ABC    13".
TEST_F(GetItemIDTest, AStarOpensTheListInsteadOfReading) {
  SetLength(6);
  Add("ABC    12", "First");
  Add("ABC    13", "Second");
  Add("ABD    1", "Third");
  const struct {
    const char* typed;
    const char* keys;
    uint8_t pick;
    const char* item;
  } cases[] = {
      {"AB*", "Down Down Enter", 0, "ABD    1"},
      {"ABC 1*", "Down Enter", 0, "ABC    13"},  // formatted before the list
      {"AB* 12", "Enter", 0, "ABC    12"},      // "*" before the blank: not formatted
      {"AB*", "Esc", 3, ""},
      {"Z*", "", 34, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.keys);
    // The keys must be queued before Get, because the list takes its input during that call.
    ScriptRun run(c.keys);
    Status st = 9;
    uint8_t pick = 9;
    ICMasterRecord r = Get(c.typed, st, pick);
    // Status stays 0 even after Escape or an empty range; only the pick result tells these
    // outcomes apart.
    EXPECT_EQ(st, 0);
    EXPECT_EQ(pick, c.pick);
    if (c.pick == 0) {
      EXPECT_EQ(r.ItemID.str(), c.item);
    }
  }
}

}  // namespace
