// RCITEM: the item of a receipt line: looked up by its ID or its description (with the item
// lists), its auxiliary record, and the units it may be received in.
//
// The item last looked up is held in ItemWork and its auxiliary record in AuxWork
// (brisel/brisel.h). Lookup results are those of the screens (LookupResult): 0 unchanged, 1 the
// same item picked again, 2 found or changed, 3 rejected. Messages (MessageNo): 50 the item is
// not on file or its ID is malformed, 71 it has no auxiliary record, 82 a unit that is none of
// its units. A failed read other than "not found" ends the program through CheckICStatus with
// the quoted where-text.
#pragma once

#include <cstdint>

#include "host/fields.h"
#include "ics/icaux.h"
#include "ics/icmaster.h"

// Looks up the item whose ID the user typed into id (GetItemID: a "*" opens the item list),
// against previous. Picked from the list: 1 when it is previous, else 2. Read: 0 when it is
// previous, else 2; not on file or malformed: 3 and MessageNo 50 ("get i id" for other
// failures). With 2 the auxiliary record is read as well (ReadItemAux), which may still reject
// it. With 3 ItemWork is as it was; with 1 and 3 id := previous.
void LookupItem(const host::PStr<21>& previous, host::PStr<21>& id, int16_t& result);

// As LookupItem, by description (key 2 of the item master, compared without regard to case):
// a "*" opens the item list by description; otherwise the description is read ("rd i name").
// With 1 and 3 description := previous.
void LookupItemByDesc(const host::PStr<40>& previous, host::PStr<40>& description,
                      int16_t& result);

// Reads the auxiliary record of the item in ItemWork into AuxWork: result 3 and MessageNo 71
// when the item has none (NoAuxRecord); any failed read ends the program ("rd i aux item").
void ReadItemAux(int16_t& result);

// Makes ItemWork and AuxWork hold item id, reading whichever holds another item; a failed
// read ends the program with masterWhere or auxWhere.
void ReadLineItem(const host::PStr<21>& id, const char* masterWhere, const char* auxWhere);

// The factor of unit for item (compared without regard to case): its StockUnit 1, its
// auxiliary AltUnit AltFactor, its PurchaseUnit PurchaseFactor. True with unit spelled as the
// item spells it; false for any other unit (unit and factor unchanged).
bool UnitFactorOf(const ICMasterRecord& item, const ICAuxRecord& aux, host::PStr<4>& unit,
                  int32_t& factor);

// The unit rule for a line of item itemID (read first when ItemWork or AuxWork holds another
// item: "rd mast unit", "rd aux unit"): ok and factor as UnitFactorOf; a unit that is none of
// the item's, or any unit of a line without an item: ok := false and MessageNo 82.
void LookupUnit(const host::PStr<21>& itemID, uint8_t& ok, host::PStr<4>& unit,
                host::I32& factor);
