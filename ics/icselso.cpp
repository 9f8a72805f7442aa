// ICSELSO: the sales-order pick list.
#include "ics/icselso.h"

#include "ics/icpo.h"
#include "ics/icselect.h"

using namespace host;

// Lists the sales orders between two keys made from the pattern in record.SONumber, using
// ICListPick on file 60 by key 1 with five columns, and then trims the number that comes back.
void SelectSalesOrder(uint8_t& result, SOHeaderRecord& record) {
  const ListColumn columns[] = {
      ListColumnOf(offsetof(SOHeaderRecord, SONumber), 2, 8, kListText),
      ListColumnOf(offsetof(SOHeaderRecord, SODate), 18, 8, kListDate),
      ListColumnOf(offsetof(SOHeaderRecord, SOLocation), 28, 1, kListText),
      ListColumnOf(offsetof(SOHeaderRecord, SOSalesperson), 38, 3, kListText),
      ListColumnOf(offsetof(SOHeaderRecord, SOCustomerNo), 51, 6, kListInt32),
  };
  SOHeaderRecord high;
  ClearRecord(high);
  KeyRangeFromPattern(record.SONumber, high.SONumber);
  ICListPick(60, 1, columns, 5, "Sales Order #   Date      Location  Salesperson  Customer",
             &record, &high, result);
  // Comes last because the list works on numbers in their stored key form.
  TrimPONumber(record.SONumber);
}
