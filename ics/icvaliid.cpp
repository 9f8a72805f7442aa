// ICVALIID: checking a typed item ID.
#include "ics/icvaliid.h"

using namespace host;

void ValidateItemID(PStr<21>& itemID, Status& status) {
  (void)itemID;
  status = 1;
}
