// ICSELITM: pick list.
#include "ics/icselitm.h"

void SelectItemByID(uint8_t& result, ICMasterRecord& record) {
  (void)record;
  result = 34;
}
