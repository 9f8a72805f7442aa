// Tests of the file definitions table.
#include "ics/icfiledefs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/filedef.h"

using namespace host;

namespace {

TEST(ICFileDefs, EveryFileTheProgramsOpenIsDefined) {
  const char* names[] = {
      "ICSTATUS", "ICMASTER", "ICAUX",    "ICSALESP", "ICLOC",    "ICPOHDR",  "ICPODTL",
      "ICBTCHDR", "ICCTHDR",  "ICCTDTL",  "ICTCTHDR", "ICTCD",    "ICCTMP",   "ICRCPTHD",
      "ICRCPTDT", "ICTRCPHD", "ICTRD",    "ICSOHDR",  "ICCTTMP",  "ICASM",    "ICDPOHDR",
      "ICDPODTL", "ICSER",    "GLBAL",    "GLSUM",    "Coa.img",  "GLSTATUS", "GLFINCAL",
      "ARCUST",   "APVnDes",  "APVnBal",  "APStatus"};
  std::set<std::string> seen;
  for (const char* n : names) {
    const FileDef* d = ICFileDef(n);
    ASSERT_NE(d, nullptr) << n;
    EXPECT_EQ(d->Name, n);
    seen.insert(n);
  }
  EXPECT_EQ(ICFileDefs().size(), seen.size());
}

// Every file of the catalogue: a definition the host accepts, whose keys lie inside its
// record with lengths their types allow. That each segment is a field of the file's record,
// of a type that suits it, and that the record length is the record's size is refused at
// compile time otherwise (host/filekeys.h).
TEST(ICFileDefs, EveryDefinitionIsWellFormed) {
  for (const FileDef& d : ICFileDefs()) {
    EXPECT_EQ(FileDefCheck(d), kStatusOk) << d.Name;
    EXPECT_GT(d.RecordLength, 0) << d.Name;
    EXPECT_EQ(d.Kind == kFileKeyed, !d.Keys.empty()) << d.Name;
    for (const KeyDef& k : d.Keys) {
      ASSERT_FALSE(k.Segments.empty()) << d.Name;
      for (const KeySegment& s : k.Segments) {
        EXPECT_LE(s.Offset + s.Length, d.RecordLength) << d.Name;
        if (s.Type == kSegDate) {
          EXPECT_EQ(s.Length, 4) << d.Name;
        }
        if (s.Type == kSegInt || s.Type == kSegUInt) {
          EXPECT_TRUE(s.Length == 1 || s.Length == 2 || s.Length == 4) << d.Name;
        }
        if (s.FoldCase) {
          EXPECT_TRUE(s.Type == kSegPText || s.Type == kSegText) << d.Name;
        }
      }
    }
  }
}

// What a data set stores of each file, in catalogue order (per-workstation files marked
// "station"). Data sets on disk hold exactly this; any difference is a change of their format.
TEST(ICFileDefs, DictionaryIsWhatDataSetsHold) {
  const char* expected =
      "ICSTATUS record 1160\n"
      "ICMASTER keyed 276 key unique seg 0 22 ptext 0 key dup seg 24 41 ptext 1\n"
      "ICAUX keyed 192 key unique seg 0 22 ptext 0\n"
      "ICSALESP keyed 40 key unique seg 0 4 ptext 0\n"
      "ICLOC keyed 208 key unique seg 0 2 int 0 key unique seg 2 2 ptext 0\n"
      "ICDPOHDR keyed 440 key unique seg 10 9 ptext 0\n"
      "ICDPODTL record 84\n"
      "ICPOHDR keyed 440 key unique seg 10 9 ptext 0\n"
      "ICPODTL record 84\n"
      "ICBTCHDR keyed 40 key unique seg 0 4 date 0 seg 4 2 ptext 0\n"
      "ICCTHDR keyed 166 key unique seg 10 4 date 0 seg 14 2 ptext 0 seg 16 9 ptext 0\n"
      "ICCTDTL record 82\n"
      "ICTCTHDR keyed 168"
      " key unique seg 10 4 date 0 seg 14 2 ptext 0 seg 166 2 int 0 seg 16 9 ptext 0\n"
      "ICTCD station record 132\n"
      "ICCTMP keyed 184"
      " key unique seg 0 4 date 0 seg 4 2 ptext 0 seg 6 9 ptext 0 seg 16 2 ptext 0\n"
      "ICRCPTHD keyed 394 key unique seg 10 4 int 0\n"
      "ICRCPTDT record 114\n"
      "ICTRCPHD keyed 396 key unique seg 10 2 int 0 key dup seg 12 4 int 0\n"
      "ICTRD station record 198\n"
      "ICSOHDR keyed 256 key unique seg 10 9 ptext 0\n"
      "ICCTTMP keyed 184"
      " key unique seg 0 4 date 0 seg 4 2 ptext 0 seg 6 9 ptext 0 seg 16 2 ptext 0\n"
      "ICASM keyed 56 key unique seg 0 22 ptext 0 seg 24 22 ptext 0\n"
      "ICSER station record 670\n"
      "GLBAL keyed 92 key unique seg 0 2 uint 0 seg 2 2 uint 0 seg 4 2 uint 0"
      " key dup seg 6 41 ptext 1\n"
      "GLSUM keyed 128 key unique seg 0 22 text 0\n"
      "Coa.img record 92\n"
      "GLSTATUS record 1358\n"
      "GLFINCAL record 482\n"
      "ARCUST keyed 372 key unique seg 0 4 int 0 key dup seg 18 41 ptext 1 key dup seg 4 2 ptext 0"
      " key dup seg 6 2 ptext 0 key dup seg 8 10 ptext 1 key dup seg 246 2 int 0\n"
      "APVnDes keyed 300 key unique seg 0 4 int 0 key dup seg 4 41 ptext 1\n"
      "APVnBal keyed 128 key unique seg 0 4 int 0\n"
      "APStatus record 202\n";
  std::string actual;
  for (const FileDef& d : ICFileDefs())
    actual += d.Name + (ICFileIsPerStation(d.Name) ? " station " : " ") + FileDefText(d) + "\n";
  EXPECT_EQ(actual, expected);
}

TEST(ICFileDefs, NamesMatchWithoutRegardToCase) {
  EXPECT_EQ(ICFileDef("icmaster"), ICFileDef("ICMASTER"));
  EXPECT_EQ(ICFileDef("COA.IMG"), ICFileDef("Coa.img"));
  EXPECT_EQ(ICFileDef("apvndes"), ICFileDef("APVnDes"));
  EXPECT_EQ(ICFileDef("ICDEPT"), nullptr);  // a catalogue file the programs never open
  EXPECT_EQ(ICFileDef(""), nullptr);
  EXPECT_EQ(ICFileDef("ICMASTER2"), nullptr);
}

TEST(ICFileDefs, PerStationFilesByBaseAndSuffix) {
  EXPECT_TRUE(ICFileIsPerStation("ICTCD"));
  EXPECT_TRUE(ICFileIsPerStation("ictrd"));
  EXPECT_TRUE(ICFileIsPerStation("ICSER"));
  EXPECT_FALSE(ICFileIsPerStation("ICTCTHDR"));
  struct Case {
    const char* name;
    const char* base;  // nullptr: no per-station file
  } cases[] = {
      {"ICTCD01", "ICTCD"}, {"ictcd345", "ICTCD"}, {"ICTRD12", "ICTRD"}, {"ICSER07", "ICSER"},
      {"ICTCD", nullptr},   {"ICTCD1", nullptr},   {"ICTCD1234", nullptr}, {"ICTCDAB", nullptr},
      {"ICTCTHDR", nullptr}, {"ICCTDTL01", nullptr},
  };
  for (const Case& c : cases) {
    const FileDef* d = ICStationFileDef(c.name);
    if (c.base == nullptr) {
      EXPECT_EQ(d, nullptr) << c.name;
    } else {
      ASSERT_NE(d, nullptr) << c.name;
      EXPECT_EQ(d->Name, c.base);
    }
  }
}

// The keys whose order the programs and lists rely on.
TEST(ICFileDefs, NameKeysFoldCaseAndAllowDuplicates) {
  for (const char* file : {"ICMASTER", "GLBAL", "ARCUST", "APVnDes"}) {
    const KeyDef& k = ICFileDef(file)->Keys.at(1);
    EXPECT_FALSE(k.Unique) << file;
    ASSERT_EQ(k.Segments.size(), 1u) << file;
    EXPECT_EQ(k.Segments[0].Length, 41) << file;
    EXPECT_TRUE(k.Segments[0].FoldCase) << file;
    EXPECT_EQ(k.Segments[0].Type, kSegPText) << file;
  }
  EXPECT_EQ(ICFileDef("ARCUST")->Keys.size(), 6u);
}

}  // namespace
