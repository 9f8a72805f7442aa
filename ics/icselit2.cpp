// ICSELIT2: pick list.
#include "ics/icselit2.h"

void SelectItemByDesc(uint8_t& result, ICMasterRecord& record) {
  (void)record;
  result = 34;
}
