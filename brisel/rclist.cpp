// RCLIST: the list of stored receipts and deleting a stored receipt from it.
#include "brisel/rclist.h"

#include <cstddef>
#include <iterator>

#include "brisel/brisel.h"
#include "brisel/rcclaim.h"
#include "brisel/rcsave.h"
#include "host/keyline.h"
#include "host/lists.h"
#include "host/messages.h"
#include "ics/icdelok.h"
#include "ics/icfile.h"
#include "ics/iclstfrm.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"

using namespace host;

namespace {

constexpr const char* kHeader =
    " Receipt    Receipt Date    Loc  Vendor                      No. Items ";

const ListColumn kColumns[] = {
    ListColumnOf(offsetof(ReceiptHeader, Receipt.ReceiptNo), 2, 8, kListInt32),
    ListColumnOf(offsetof(ReceiptHeader, Receipt.ReceiptDate), 13, 8, kListDate),
    ListColumnOf(offsetof(ReceiptHeader, Receipt.Location), 29, 1, kListText),
    ListColumnOf(offsetof(ReceiptHeader, Receipt.VendorName), 34, 27, kListText),
    ListColumnOf(offsetof(ReceiptHeader, DetailCount), 66, 4, kListInt16),
};
constexpr int16_t kColumnCount = static_cast<int16_t>(std::size(kColumns));

}  // namespace

void PickReceipt(bool fullScreen, ReceiptHeader& record, uint8_t& result,
                 const ListKeyAction& onKey) {
  ReceiptHeader high{};
  high.Receipt.ReceiptNo = 999999999;
  if (fullScreen) {
    record.Receipt.ReceiptNo = 0;
    KeyLineBegin();
    KeyLabel(5, kRKDelLine, "F5:Delete");
    KeyEnable(2);
    ListPickEx(ICHandle(kICRcptHdFile, 1), sizeof(ReceiptHeader), kColumnCount, kHeader,
               kColumns, &record, &high, result, onKey);
    return;
  }
  PStr<81> path{};
  CheckICStatus(ICFilePath(kICRcptHdFile, path), "rcpt path");
  ListPick(path, 1, kColumnCount, kHeader, kColumns, 2, 5, 78, 21, &record, &high, result);
}

void PickReceiptToChange() {
  while (MainState == 0) {
    // The list's own key line is cleared by the next ShowLineKeys (false).
    LineKeysShown = 1;
    uint8_t result = 0;
    // F5 deletes the receipt under the cursor with the list drawn behind the question; the
    // list goes on over the receipts left, and ends (20) when none is.
    PickReceipt(true, PermHeader, result, [](int16_t code) {
      if (code != kRKDelLine) return false;
      DeleteStoredReceipt();
      return MainState == 0;
    });
    switch (result) {
      case kListPicked:
        CheckICStatus(ICTransBegin(), "begin");
        if (CheckReceiptFree(PermHeader.Receipt.ReceiptNo, PermHeader)) {
          ClaimReceipt(CurHeader, PermHeader.Receipt.ReceiptNo);
          CheckICStatus(ICTransCommit(), "commit");
          LoadStoredReceipt();
          MainState = 1;
        }
        break;
      case kListEscape:
        MainState = 2;
        break;
      case kListEmpty: {
        // Another workstation has deleted the last stored receipt meanwhile.
        MsgParams params{};
        MsgShow(64, 3, params, "BRISEL");
        MainState = 2;
        break;
      }
      default:
        break;
    }
  }
}

void DeleteStoredReceipt() {
  if (!DeleteOK()) return;
  CheckICStatus(ICTransBegin(), "begin");
  if (!CheckReceiptFree(PermHeader.Receipt.ReceiptNo, PermHeader)) return;
  DeleteReceipt(PermHeader);
  CheckICStatus(ICTransCommit(), "commit");
  // The list goes on from the receipt after the deleted one; none left ends the program.
  ReceiptHeader next{};
  uint8_t moved = 1;
  Status status = kStatusOk;
  KifGetNext(ICHandle(kICRcptHdFile, 1), &next, moved, false, status);
  if (status == kKifFileEmpty) MainState = 2;
}
