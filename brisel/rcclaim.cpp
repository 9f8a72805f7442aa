// RCCLAIM: adding, checking, taking and giving back claims on stored receipts.
#include "brisel/rcclaim.h"

#include "host/messages.h"
#include "host/station.h"
#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icmisc.h"
#include "ics/ictrans.h"

using namespace host;

// A receipt may be taken only when two reads inside the caller's transaction agree: no claim
// record carries its number and its stored header exists. That answer holds only while the
// transaction stays open, so the claim must be written before the commit. Adding the record runs a
// transaction of its own, while claiming and releasing only rewrite it and leave the commit to the
// caller.
void AddClaimRecord(ReceiptTempHeader& claim) {
  claim = ReceiptClaimRecord(StationNumber());
  CheckICStatus(ICTransBegin(), "AddTRCHdr");
  AddTRCHdr();
  CheckICStatus(ICTransCommit(), "AddTRCHdr");
}

bool CheckReceiptFree(int32_t receiptNo, ReceiptHeader& permHeader) {
  ReceiptTempHeader holder;
  ClearRecord(holder);
  holder.Receipt.ReceiptNo = receiptNo;
  Status claimed = kStatusOk;
  ReadTRCHdr(claimed, holder, 2, kReadEqual);
  if (claimed != kStatusNotFound) CheckICStatus(claimed, "rd trc hdr");

  permHeader.Receipt.ReceiptNo = receiptNo;
  Status stored = kStatusOk;
  ReadRCHdr(permHeader, kReadEqual, stored);
  if (stored != kStatusNotFound) CheckICStatus(stored, "rd rc hdr");

  if (claimed == kStatusNotFound && stored == kStatusOk) return true;
  // Commits before either message is shown, so the transaction is not left open while the user
  // reads it.
  CheckICStatus(ICTransCommit(), "commit");
  // A claim decides the message first, even when the stored header was not found.
  if (claimed == kStatusOk) {
    ShowNumberMessage("Receipt", holder.StationNo);
  } else {
    MsgParams params{};
    MsgParamText(params, "Receipt", 1);
    MsgShow(217, 3, params, "BRISEL");
  }
  return false;
}

void ClaimReceipt(ReceiptTempHeader& claim, int32_t receiptNo) {
  claim.Receipt.ReceiptNo = receiptNo;
  ModTRCHdr();
}

void ReleaseReceipt(ReceiptTempHeader& claim) {
  claim.Receipt.ReceiptNo = 0;
  ModTRCHdr();
}
