// ICSELSP: pick list.
#include "ics/icselsp.h"

void SelectSalesperson(uint8_t& result, ICSalespRecord& record) {
  (void)record;
  result = 34;
}
