// ICSELITM: the item pick list by item ID.
#include "ics/icselitm.h"

#include "ics/icselect.h"

using namespace host;

// Derives the bounds of an item ID range from the typed pattern, the low one in record and the
// high one in a cleared second record, and has ICListPick show file 2 by key 1 between them.
void SelectItemByID(uint8_t& result, ICMasterRecord& record) {
  const ListColumn columns[] = {
      ListColumnOf(offsetof(ICMasterRecord, ItemID), 1, 21, kListText),
      ListColumnOf(offsetof(ICMasterRecord, ItemDescription), 23, 40, kListText),
      ListColumnOf(offsetof(ICMasterRecord, ItemDeleted), 67, 1, kListFlag),
  };
  ICMasterRecord high;
  ClearRecord(high);
  KeyRangeFromPattern(record.ItemID, high.ItemID);
  ICListPick(2, 1, columns, 3,
             "Item ID               Description                              Delete", &record,
             &high, result);
}
