// ICGETIID: item IDs as users type them: trimming, the two-part form, and the look-up.
//
// ItemIDLength of the inventory status record sets the form of item IDs. 20 or more: one
// part of at most 20 characters, stored as typed. L below 20: two parts typed with one
// blank between them; the stored form is the base (at most L characters) padded with
// blanks to L + 1 characters, then the suffix, trailing blanks removed, at most 21 in all
// (with L = 6, "ABC 12" is stored as "ABC    12"). A typed ID containing "*" is a pattern:
// the item list by ID opens on the IDs that begin with the characters before the "*".
#pragma once

#include <cstdint>

#include "host/fields.h"
#include "host/status.h"
#include "host/text.h"
#include "ics/icmaster.h"

// Trim modes of TrimSpaces.
enum : int16_t { kTrimBoth = 0, kTrimLeading = 1, kTrimTrailing = 2 };

// Removes blanks from text in place: mode 0 at both ends, 1 leading only, 2 trailing only.
void TrimSpaces(host::PStrRef text, int16_t mode);

// Puts a typed two-part ID into its stored form, in place. Leaves it unchanged when IDs are
// one-part, when fewer than 3 characters remain after trimming, or when the first blank
// comes before the second character.
void FormatItemID(host::PStr<21>& itemID);

// A typed item ID as GetItemID and ValidateItemID judge it.
struct TypedItemID {
  host::PStr<21> ID;  // the typed ID trimmed at both ends
  int16_t BlankPos;   // position (from 1) of its first blank, 0 none
  int16_t StarPos;    // position of its first "*", 0 none
  bool Malformed;     // empty; first blank past ItemIDLength + 1 without "*"; or two-part
                      // IDs and neither blank nor "*"
  bool ToSplit;       // the first blank is within ItemIDLength + 1 and before any "*"
};
TypedItemID JudgeTypedItemID(const host::PStr<21>& typed);

// The two-part form of a trimmed ID: split at its first blank (nothing happens when that is
// before position 2), the base padded with blanks to ItemIDLength + 1 characters, the
// trimmed suffix appended, cut to 21 characters and trimmed.
void SplitItemID(host::PStr<21>& id);

// Pick results of GetItemID (besides the list results 0 picked and 3 Escape).
constexpr uint8_t kNoListShown = 2;

// Looks up the item whose ID the user typed into record.ItemID.
//   status 1, record unchanged: the ID is malformed (empty; its first blank past position
//     ItemIDLength + 1 without a "*"; or two-part IDs and no blank and no "*").
//   With a "*": the item list by ID is shown from the typed pattern; status 0 and
//     pickResult the list's result (0 picked, the record holds the item; 3 Escape; 34 none
//     in the range).
//   Otherwise pickResult 2; the normalised ID (cut to 20 characters for one-part IDs) is
//     read by key 1: status 0, the record holds the item; 101 no such item; other values
//     are the read's failure, unchecked.
// Needs key 1 of file 2 open and the inventory status record loaded.
void GetItemID(ICMasterRecord& record, host::Status& status, uint8_t& pickResult);
