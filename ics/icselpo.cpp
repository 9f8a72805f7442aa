// ICSELPO: the purchase-order and draft purchase-order pick lists.
#include "ics/icselpo.h"

#include "host/keyline.h"
#include "host/lists.h"
#include "ics/icfile.h"
#include "ics/icselect.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// Runs one pick list for two files that share a record type, orders and drafts, as a window or as
// a full screen. SelectPO chooses file, heading and columns by drafts and turns the number into a
// key range. It then either gives ListPick the file's path or opens the file itself and gives
// ListPickEx a handle. Both ways end with the trimming of the number.
constexpr int16_t kDraftPOHdrFile = 36;  // ICDPOHDR

using PO = POHeaderRecord;

constexpr const char* kOrderHeader =
    " PO No.     PO Date  Buyer  Loc  Vendor              Items  To Print  St Ord ";
constexpr const char* kDraftHeader =
    " Draft PO   PO Date  Buyer  Loc  Vendor                          Items  Hold ";

// The columns of the list of orders or of drafts; returns how many.
int16_t ListColumns(bool drafts, ListColumn (&columns)[8]) {
  columns[0] = ListColumnOf(offsetof(PO, PONumber), 2, 8, kListText);
  columns[1] = ListColumnOf(offsetof(PO, PODate), 13, 8, kListDate);
  columns[2] = ListColumnOf(offsetof(PO, Buyer), 24, 1, kListText);
  columns[3] = ListColumnOf(offsetof(PO, POLocation), 30, 1, kListText);
  if (drafts) {
    // Drafts have one flag column less, which leaves the vendor name 27 characters, columns 34 to
    // 60; in the order list it has 20, up to column 53, before the count at 55.
    columns[4] = ListColumnOf(offsetof(PO, POVendorName), 34, 27, kListText);
    columns[5] = ListColumnOf(offsetof(PO, DetailCount), 66, 4, kListInt16);
    columns[6] = ListColumnOf(offsetof(PO, OnHold), 74, 1, kListFlag);
    // columns[7] stays unset for drafts, so the count must go to the list along with the array.
    return 7;
  }
  columns[4] = ListColumnOf(offsetof(PO, POVendorName), 34, 20, kListText);
  columns[5] = ListColumnOf(offsetof(PO, DetailCount), 55, 4, kListInt16);
  columns[6] = ListColumnOf(offsetof(PO, ToPrint), 64, 1, kListFlag);
  columns[7] = ListColumnOf(offsetof(PO, StandingOrder), 74, 1, kListFlag);
  return 8;
}

}  // namespace

void SelectPO(bool drafts, bool fullScreen, POHeaderRecord& record, uint8_t& result) {
  const int16_t file = drafts ? kDraftPOHdrFile : int16_t{kICPOHdrFile};
  ListColumn columns[8];
  const int16_t columnCount = ListColumns(drafts, columns);
  const char* header = drafts ? kDraftHeader : kOrderHeader;
  // Must come before KeyRangeFromPattern: it replaces any typed number so that the range covers
  // the whole file.
  if (fullScreen) record.PONumber.assign("*");
  POHeaderRecord high;
  ClearRecord(high);
  KeyRangeFromPattern(record.PONumber, high.PONumber);
  if (!fullScreen) {
    PStr<81> path;
    ICFilePath(file, path);
    ListPick(path, 1, columnCount, header, columns, 2, 4, 78, 21, &record, &high, result);
  } else {
    Status status = kStatusOk;
    OpenICFile(status, file, 1);
    KeyLineBegin();
    KeyLabel(5, 20, "F5:Delete");
    if (!drafts) KeyLabel(6, 5, "F6:Review");
    KeyEnable(2);
    // Preset for a failed open: ListPickEx is then skipped and the caller gets the result of an
    // empty list.
    result = kListEmpty;
    if (status == kStatusOk)
      ListPickEx(ICHandle(file, 1), sizeof record, columnCount, header, columns, &record, &high,
                 result);
  }
  // Runs for each way out, so the key of order 4002, for one, reaches the caller as plain "4002".
  TrimPONumber(record.PONumber);
}
