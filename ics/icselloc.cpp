// ICSELLOC: the location pick list.
#include "ics/icselloc.h"

#include "ics/icselect.h"

using namespace host;

// Offers the locations whose ID fits the pattern in record.LocationID. It fixes six columns,
// splits the pattern into a low key left in record and a high key in a cleared second record, and
// calls ICListPick on file 6 by key 2, which sets result.
void SelectLocation(uint8_t& result, ICLocRecord& record) {
  const ListColumn columns[] = {
      ListColumnOf(offsetof(ICLocRecord, LocationID), 2, 1, kListText),
      ListColumnOf(offsetof(ICLocRecord, LocationName), 6, 30, kListText),
      ListColumnOf(offsetof(ICLocRecord, LocationDeleted), 37, 1, kListFlag),
      ListColumnOf(offsetof(ICLocRecord, Warehouse), 47, 1, kListFlag),
      ListColumnOf(offsetof(ICLocRecord, LocationSeq), 56, 1, kListInt16),
      ListColumnOf(offsetof(ICLocRecord, AllocPct), 67, 3, kListInt16),
  };
  ICLocRecord high;
  ClearRecord(high);
  KeyRangeFromPattern(record.LocationID, high.LocationID);
  ICListPick(6, 2, columns, 6,
             "ID   Location Trade Name          Delete   WhHouse  Sequence  Alloc Pct", &record,
             &high, result);
}
