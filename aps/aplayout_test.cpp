// The ledger and payables records against the suite's file definitions: record lengths and
// the fields their keys are made of.
#include <gtest/gtest.h>

#include <cstddef>

#include "aps/apstatus.h"
#include "aps/apvendes.h"
#include "gls/glfincal.h"
#include "gls/glgenldg.h"
#include "gls/glstatus.h"
#include "ics/icfiledefs.h"

namespace {

struct KeyField {
  size_t offset, length;
};

// Compares one file definition with a record. An ASSERT failure returns from this helper alone, so
// the remaining ExpectLayout calls of the test still run.
void ExpectLayout(const char* name, size_t size, std::vector<KeyField> keys) {
  const host::FileDef* def = ICFileDef(name);
  ASSERT_NE(def, nullptr) << name;
  EXPECT_EQ(def->RecordLength, size) << name;
  // The definition may have more keys than the caller lists; an empty list checks the record
  // length alone.
  ASSERT_GE(def->Keys.size(), keys.size()) << name;
  for (size_t k = 0; k < keys.size(); ++k) {
    const auto& segs = def->Keys[k].Segments;
    // A key may consist of several segments, so its length is their sum, while its offset is that
    // of the first segment.
    size_t length = 0;
    for (const auto& s : segs) length += s.Length;
    EXPECT_EQ(segs.front().Offset, keys[k].offset) << name << " key " << k + 1;
    EXPECT_EQ(length, keys[k].length) << name << " key " << k + 1;
  }
}

TEST(Layouts, LedgerAndPayablesRecordsMatchTheirFiles) {
  ExpectLayout("GLBAL", sizeof(GLAccount),
               {{offsetof(GLAccount, AccountNo), sizeof(GLAccountNo)},
                {offsetof(GLAccount, AccountName), sizeof(host::PStr<40>)}});
  // SumKey is expected at the very start of GLSummary, hence the literal offset 0.
  ExpectLayout("GLSUM", sizeof(GLSummary), {{0, sizeof(GLSummary::SumKey)}});
  ExpectLayout("Coa.img", sizeof(ChartImage), {});
  ExpectLayout("GLSTATUS", sizeof(GLStatus), {});
  ExpectLayout("GLFINCAL", sizeof(FiscalCalendar), {});
  ExpectLayout("APVnDes", sizeof(APVendor),
               {{offsetof(APVendor, VendorNo), 4},
                {offsetof(APVendor, VendorName), sizeof(host::PStr<40>)}});
  ExpectLayout("APStatus", sizeof(APStatus), {});
  // Index 1 is key 2, the name key in both files; its first segment must fold case for name
  // lookups to ignore case.
  EXPECT_TRUE(ICFileDef("APVnDes")->Keys[1].Segments[0].FoldCase);
  EXPECT_TRUE(ICFileDef("GLBAL")->Keys[1].Segments[0].FoldCase);
}

}  // namespace
