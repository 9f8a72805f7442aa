// ICGETIID: item ID trimming, formatting and look-up.
#include "ics/icgetiid.h"

#include <string>

#include "ics/icselitm.h"
#include "ics/icstatus.h"

using namespace host;

namespace {

// Turns an item ID as typed into its stored form and looks the item up. GetItemID has the ID
// judged and trimmed, formats it if it has two parts, writes it back to the record, then opens the
// item list or reads by key. ItemIDLength in the shared ICStatusRec decides the form, so it must
// be set first. Positions count from 1, which leaves 0 for an absent character.
int16_t PosOf(const PStr<21>& id, char c) {
  std::string_view v = id.view();
  size_t p = v.find(c);
  return p == std::string_view::npos ? 0 : static_cast<int16_t>(p + 1);
}

}  // namespace

void TrimSpaces(PStrRef text, int16_t mode) {
  std::string_view v = text.view();
  size_t b = 0, e = v.size();
  if (mode == kTrimBoth || mode == kTrimLeading)
    while (b < e && v[b] == ' ') ++b;
  if (mode == kTrimBoth || mode == kTrimTrailing)
    while (e > b && v[e - 1] == ' ') --e;
  // The view points into the text being assigned, so the kept part is copied out first.
  std::string t(v.substr(b, e - b));
  text.assign(t);
}

TypedItemID JudgeTypedItemID(const PStr<21>& typed) {
  TypedItemID t{};
  t.ID.assign(typed.view());
  TrimSpaces(t.ID, kTrimBoth);
  t.BlankPos = PosOf(t.ID, ' ');
  t.StarPos = PosOf(t.ID, '*');
  const int16_t length = ICStatusRec.ItemIDLength;
  const bool star = t.StarPos != 0;
  t.Malformed = t.ID.empty() || (t.BlankPos > length + 1 && !star) ||
                (t.BlankPos == 0 && length < 20 && !star);
  // Also true without a blank (position 0), where FormatItemID changes nothing. With length 6, "A
  // B*" splits (2 < 4) but "AB* 12" does not (4 > 3).
  t.ToSplit = t.BlankPos <= length + 1 && (t.BlankPos < t.StarPos || !star);
  return t;
}

void SplitItemID(PStr<21>& id) {
  const int16_t length = ICStatusRec.ItemIDLength;
  const int16_t p = PosOf(id, ' ');
  if (p < 2) return;
  std::string_view v = id.view();
  std::string base(v.substr(0, static_cast<size_t>(p - 1)));
  // For "ABC 12" with length 6, p is 4: the base "ABC" is padded to 7 characters and "12" follows
  // from position 8.
  PStr<80> suffix = PStr<80>::of(v.substr(static_cast<size_t>(p)));
  while (static_cast<int>(base.size()) <= length) base += ' ';
  TrimSpaces(suffix, kTrimBoth);
  base += suffix.view();
  PStr<80> whole = PStr<80>::of(std::string_view(base).substr(0, 21));
  TrimSpaces(whole, kTrimBoth);
  id.assign(whole.view());
}

void FormatItemID(PStr<21>& itemID) {
  if (ICStatusRec.ItemIDLength >= 20) return;
  // Work on a copy, so that the early returns leave even the outer blanks of itemID in place.
  PStr<21> work;
  work.assign(itemID.view());
  TrimSpaces(work, kTrimBoth);
  if (work.size() < 3) return;
  if (PosOf(work, ' ') < 2) return;
  SplitItemID(work);
  itemID.assign(work.view());
}

void GetItemID(ICMasterRecord& record, Status& status, uint8_t& pickResult) {
  pickResult = kNoListShown;
  status = kStatusOk;
  TypedItemID typed = JudgeTypedItemID(record.ItemID);
  if (typed.Malformed) {
    status = 1;
    return;
  }
  if (typed.ToSplit) FormatItemID(typed.ID);
  record.ItemID.assign(typed.ID.view());
  if (typed.StarPos != 0) {
    SelectItemByID(pickResult, record);
    return;
  }
  if (ICStatusRec.ItemIDLength >= 20 && record.ItemID.size() > 20)
    record.ItemID.assign(record.ItemID.view().substr(0, 20));
  ReadICMaster(record, 0, 1, status);
}
