// ICGETIID: item ID trimming, formatting and look-up.
#include "ics/icgetiid.h"

#include <string>

using namespace host;

void TrimSpaces(PStrRef text, int16_t mode) {
  std::string_view v = text.view();
  size_t b = 0, e = v.size();
  if (mode == kTrimBoth || mode == kTrimLeading)
    while (b < e && v[b] == ' ') ++b;
  if (mode == kTrimBoth || mode == kTrimTrailing)
    while (e > b && v[e - 1] == ' ') --e;
  std::string t(v.substr(b, e - b));
  text.assign(t);
}

void FormatItemID(PStr<21>& itemID) { (void)itemID; }

void GetItemID(ICMasterRecord& record, Status& status, uint8_t& pickResult) {
  (void)record;
  pickResult = kNoListShown;
  status = kStatusNotOpen;
}
