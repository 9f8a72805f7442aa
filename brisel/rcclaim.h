// RCCLAIM: the claim records that keep workstations from changing the same stored receipt.
//
// In the mode that changes stored receipts each workstation has one claim record in ICTRCPHD
// (key 1 its StationNo): the ReceiptTempHeader of the receipt on its screens, bound to batch
// slot 2 (InitTRC, ics/icrct.h). Its ReceiptNo names the stored receipt the workstation has
// taken, 0 while it has none. A stored receipt is free when no claim record carries its number.
// The caller runs CheckReceiptFree and ClaimReceipt inside one inventory transaction and
// ReleaseReceipt inside another (ICTRANS); a failed file operation ends the program through
// CheckICStatus with the quoted where-text.
#pragma once

#include <cstdint>

#include "ics/icrc.h"
#include "ics/icrct.h"

// Makes claim this workstation's idle claim record (all zero but StationNo) and adds it, in
// a transaction of its own ("AddTRCHdr"). claim must be the header bound to slot 2.
void AddClaimRecord(ReceiptTempHeader& claim);

// True when stored receipt receiptNo exists and no workstation's claim record carries it; the
// receipt is then read into permHeader and bound to slot 1. Otherwise commits the caller's
// transaction and tells the user: message 83 with the claiming workstation's number and
// "Receipt", or, when the receipt is not on file, message 217 "Receipt" (where-text
// "BRISEL"); returns false. A read failure other than "not found" ends the program ("rd trc
// hdr", "rd rc hdr").
bool CheckReceiptFree(int32_t receiptNo, ReceiptHeader& permHeader);

// The claim record claim (bound to slot 2) takes receiptNo and is rewritten ("ModTRCHdr").
void ClaimReceipt(ReceiptTempHeader& claim, int32_t receiptNo);

// The claim record claim gives its receipt back: ReceiptNo 0, rewritten ("ModTRCHdr").
void ReleaseReceipt(ReceiptTempHeader& claim);
