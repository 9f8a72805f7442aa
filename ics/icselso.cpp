// ICSELSO: pick list.
#include "ics/icselso.h"

void SelectSalesOrder(uint8_t& result, SOHeaderRecord& record) {
  (void)record;
  result = 34;
}
