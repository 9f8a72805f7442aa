// APSELM2: pick a vendor from a list.
#include "aps/apselm2.h"

#include <cstddef>

#include "aps/apmisc2.h"
#include "gls/glselacc.h"
#include "host/text.h"

using namespace host;

namespace {

// A column whose record offset SelectVendor sets.
constexpr ListColumn Column(uint8_t column, uint8_t width, uint16_t type) {
  return ListColumnOf(0, column, width, type);
}

// Same order as VendColumns, since SelectVendor pairs the two by index. VendorAddress is an array,
// so its offset is that of the first line.
constexpr size_t kOffsets[kVendColumnCount] = {
    offsetof(APVendor, VendorNo), offsetof(APVendor, VendorName),
    offsetof(APVendor, VendorAddress), offsetof(APVendor, VendorDeleted)};

constexpr int32_t kHighVendorNo = 1000000;

}  // namespace

ListColumn VendColumns[kVendColumnCount] = {
    Column(1, 6, kListInt32), Column(10, 30, kListText), Column(42, 20, kListText),
    Column(64, 1, kListFlag)};

void SelectVendor(bool byNumber, const PStr<40>& text, APVendor& record, uint8_t& result) {
  for (int i = 0; i < kVendColumnCount; ++i)
    VendColumns[i].Offset = static_cast<uint16_t>(kOffsets[i]);
  Str80 path;
  APFilePath("APVnDes", path);
  // Clearing makes the low end of the range vendor number 0 and discards whatever the caller had
  // in record.
  ClearRecord(record);
  APVendor high{};
  high.VendorNo = kHighVendorNo;
  int16_t key = 1;
  if (!byNumber) {
    key = 2;
    // The pattern from text is turned into the low name in record and the high name in high, which
    // bound the range on key 2.
    StrPad(40, ListNamePattern(text), 40, record.VendorName, 40, high.VendorName);
  }
  ListPick(path, key, kVendColumnCount, kVendListHeader, VendColumns, 7, 6, 74, 21, &record,
           &high, result);
}
