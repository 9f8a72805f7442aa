// ICSELIT2: the item pick list by description.
#include "ics/icselit2.h"

#include "ics/icselect.h"

using namespace host;

// Turns the description pattern in record into a low and a high key and lets ICListPick run the
// list over key 2 of file 2; record carries the low key in and the picked item out.
void SelectItemByDesc(uint8_t& result, ICMasterRecord& record) {
  const ListColumn columns[] = {
      ListColumnOf(offsetof(ICMasterRecord, ItemID), 1, 21, kListText),
      ListColumnOf(offsetof(ICMasterRecord, ItemDescription), 23, 40, kListText),
      ListColumnOf(offsetof(ICMasterRecord, ItemDeleted), 67, 1, kListFlag),
  };
  ICMasterRecord high;
  ClearRecord(high);
  KeyRangeFromPattern(record.ItemDescription, high.ItemDescription);
  ICListPick(2, 2, columns, 3,
             "Item ID               Description                              Delete", &record,
             &high, result);
}
