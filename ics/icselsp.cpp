// ICSELSP: the salesperson pick list.
#include "ics/icselsp.h"

#include "ics/icselect.h"

using namespace host;

// Shows salespersons by ID, with four flag columns beside the name. The pattern in
// record.SalespersonID becomes the low key in place, its upper bound goes into a cleared second
// record, and ICListPick lists file 4 by key 1 between the two, leaving a picked salesperson in
// record.
void SelectSalesperson(uint8_t& result, ICSalespRecord& record) {
  const ListColumn columns[] = {
      ListColumnOf(offsetof(ICSalespRecord, SalespersonID), 1, 3, kListText),
      ListColumnOf(offsetof(ICSalespRecord, SalespersonName), 6, 29, kListText),
      ListColumnOf(offsetof(ICSalespRecord, SalespersonDeleted), 37, 1, kListFlag),
      ListColumnOf(offsetof(ICSalespRecord, SystemFlag), 46, 1, kListFlag),
      ListColumnOf(offsetof(ICSalespRecord, InvoiceFlag), 56, 1, kListFlag),
      ListColumnOf(offsetof(ICSalespRecord, ImportedFlag), 66, 1, kListFlag),
  };
  ICSalespRecord high;
  ClearRecord(high);
  KeyRangeFromPattern(record.SalespersonID, high.SalespersonID);
  ICListPick(4, 1, columns, 6,
             "ID   Salesperson Name             Delete   System   Invoice   Imported", &record,
             &high, result);
}
