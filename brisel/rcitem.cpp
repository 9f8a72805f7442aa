// RCITEM: the item of a receipt line.
#include "brisel/rcitem.h"

#include "brisel/brisel.h"
#include "frame/frame.h"
#include "host/status.h"
#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icgetiid.h"
#include "ics/icselit2.h"

using namespace host;

namespace {

// Turns the item ID, description or unit typed on a receipt line into the shared records ItemWork
// and AuxWork. Both lookups save ItemWork, let a list or a keyed read fill it, grade the outcome
// in result and end in FinishLookup, which reads the auxiliary record or puts the old item back.
// LookupUnit instead loads the line's item through ReadLineItem and matches the unit with
// UnitFactorOf.
constexpr uint8_t kListPicked = 0;

// Step common to both lookups: a found item must have its auxiliary record; a rejected one
// leaves ItemWork as it was (kept) and the text as it was (previous).
template <size_t N>
void FinishLookup(const ICMasterRecord& kept, const PStr<N>& previous, PStr<N>& text,
                  int16_t& result) {
  // This must come first: ReadItemAux can turn a found item into a rejected one, and the tests
  // below then restore ItemWork and the text.
  if (result == kLookupChanged) ReadItemAux(result);
  if (result == kLookupRejected) ItemWork = kept;
  if (result == kLookupPrevious || result == kLookupRejected) text = previous;
}

}  // namespace

void LookupItem(const PStr<21>& previous, PStr<21>& id, int16_t& result) {
  ICMasterRecord kept = ItemWork;
  ItemWork.ItemID = id;
  Status status = kStatusOk;
  uint8_t pick = kNoListShown;
  GetItemID(ItemWork, status, pick);
  // Once a list was shown, pick alone decides and status is not looked at.
  if (pick == kListPicked) {
    result = SameText(ItemWork.ItemID, previous) ? kLookupPrevious : kLookupChanged;
  } else if (pick != kNoListShown) {
    result = kLookupRejected;
  } else if (status == kStatusOk) {
    result = SameText(ItemWork.ItemID, previous) ? kLookupNothing : kLookupChanged;
  } else if (status == 1 || status == kStatusNotFound) {
    result = kLookupRejected;
    MessageNo = 50;
  } else {
    CheckICStatus(status, "get i id");
  }
  FinishLookup(kept, previous, id, result);
}

void LookupItemByDesc(const PStr<40>& previous, PStr<40>& description, int16_t& result) {
  ICMasterRecord kept = ItemWork;
  ItemWork.ItemDescription = description;
  if (StrPos("*", description) > 0) {
    uint8_t picked = 3;
    SelectItemByDesc(picked, ItemWork);
    if (picked == kListPicked)
      result = SameText(ItemWork.ItemDescription, previous) ? kLookupPrevious : kLookupChanged;
    else
      result = kLookupRejected;
  } else {
    Status status = kStatusOk;
    ReadICMaster(ItemWork, kReadEqual, 2, status);
    if (status == kStatusOk) {
      // A successful read counts as changed without a comparison with previous, so the auxiliary
      // record is read again even for the same description.
      result = kLookupChanged;
    } else if (status == kStatusNotFound) {
      result = kLookupRejected;
      MessageNo = 50;
    } else {
      CheckICStatus(status, "rd i name");
    }
  }
  FinishLookup(kept, previous, description, result);
}

void ReadItemAux(int16_t& result) {
  if (ItemWork.NoAuxRecord != 0) {
    MessageNo = 71;
    result = kLookupRejected;
    return;
  }
  AuxWork.ItemID = ItemWork.ItemID;
  Status status = kStatusOk;
  ReadICAux(AuxWork, kReadEqual, 1, status);
  // NoAuxRecord was tested above, so a record not found here is an error, not a rejection.
  if (status != kStatusOk) CheckICStatus(status, "rd i aux item");
}

void ReadLineItem(const PStr<21>& id, const char* masterWhere, const char* auxWhere) {
  Status status = kStatusOk;
  if (!StrEqual(ItemWork.ItemID, id)) {
    ICMasterRecord item{};
    item.ItemID = id;
    ReadICMaster(item, kReadEqual, 1, status);
    if (status != kStatusOk) CheckICStatus(status, masterWhere);
    ItemWork = item;
  }
  // Tested on its own, since a lookup fills ItemWork before AuxWork and the two can hold different
  // items.
  if (!StrEqual(AuxWork.ItemID, id)) {
    ICAuxRecord aux{};
    aux.ItemID = id;
    ReadICAux(aux, kReadEqual, 1, status);
    if (status != kStatusOk) CheckICStatus(status, auxWhere);
    AuxWork = aux;
  }
}

bool UnitFactorOf(const ICMasterRecord& item, const ICAuxRecord& aux, PStr<4>& unit,
                  int32_t& factor) {
  struct Choice {
    const PStr<4>& unit;
    int32_t factor;
  };
  // The first match wins. With AltUnit CS and AltFactor 12, a typed cs becomes CS with factor 12.
  const Choice choices[] = {
      {item.StockUnit, 1}, {aux.AltUnit, aux.AltFactor}, {item.PurchaseUnit, item.PurchaseFactor}};
  for (const Choice& c : choices) {
    // An empty slot is skipped, or a blank unit would match it and take its factor.
    if (c.unit.empty() || !SameText(c.unit, unit)) continue;
    unit = c.unit;
    factor = c.factor;
    return true;
  }
  return false;
}

void LookupUnit(const PStr<21>& itemID, uint8_t& ok, PStr<4>& unit, I32& factor) {
  if (itemID.empty()) {  // a line without an item has no units
    ok = 0;
    MessageNo = 82;
    return;
  }
  ReadLineItem(itemID, "rd mast unit", "rd aux unit");
  int32_t f = factor;
  ok = UnitFactorOf(ItemWork, AuxWork, unit, f) ? 1 : 0;
  if (ok)
    factor = f;
  else
    MessageNo = 82;
}
