// ICVALIID: checking a typed item ID.
#include "ics/icvaliid.h"

#include "ics/icgetiid.h"
#include "ics/icstatus.h"

using namespace host;

// The judgement of the typed ID becomes status 0 or 1, and the normalised text is assigned back
// only on the path that ends in status 0.
void ValidateItemID(PStr<21>& itemID, Status& status) {
  TypedItemID typed = JudgeTypedItemID(itemID);
  if (typed.Malformed) {
    status = 1;
    return;
  }
  const int16_t length = ICStatusRec.ItemIDLength;
  if (length >= 20 && typed.StarPos == 0 && typed.ID.size() > 20) {
    status = 1;
    return;
  }
  if (length < 20 && typed.ToSplit) SplitItemID(typed.ID);
  itemID.assign(typed.ID.view());
  status = kStatusOk;
}
