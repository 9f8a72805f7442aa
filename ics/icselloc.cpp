// ICSELLOC: pick list.
#include "ics/icselloc.h"

void SelectLocation(uint8_t& result, ICLocRecord& record) {
  (void)record;
  result = 34;
}
