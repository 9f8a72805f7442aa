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
  struct Case {
    const char* file;
    int key;
    uint16_t offset;
  } cases[] = {{"ICMASTER", 2, 24}, {"GLBAL", 2, 6}, {"ARCUST", 2, 18}, {"APVnDes", 2, 4}};
  for (const Case& c : cases) {
    const KeyDef& k = ICFileDef(c.file)->Keys.at(c.key - 1);
    EXPECT_FALSE(k.Unique) << c.file;
    ASSERT_EQ(k.Segments.size(), 1u) << c.file;
    EXPECT_EQ(k.Segments[0].Offset, c.offset) << c.file;
    EXPECT_EQ(k.Segments[0].Length, 41) << c.file;
    EXPECT_TRUE(k.Segments[0].FoldCase) << c.file;
    EXPECT_EQ(k.Segments[0].Type, kSegPText) << c.file;
  }
  EXPECT_EQ(ICFileDef("ARCUST")->Keys.size(), 6u);
}

}  // namespace
