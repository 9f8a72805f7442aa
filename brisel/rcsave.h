// RCSAVE: storing a receipt in the permanent files, and loading a stored one back for change.
//
// Here are the receipt numbers, the details each line becomes, the shares of a serialized
// line's extension and the receipts-in-process counts.
// The receipt on the screens is a ReceiptTempHeader bound to batch slot 2, its lines in this
// workstation's ICTRD file; the stored receipt is a ReceiptHeader bound to slot 1 (InitTRC,
// ics/icrct.h). A line is stored as details (ReceiptDetail): one per piece of a serialized
// line of two or more pieces, each carrying its serial number and a share of the extension;
// otherwise one receipt detail; and a cancellation detail for the quantity it cancels on its
// order line. A failed file operation ends the program through CheckICStatus with the quoted
// where-text; inside SaveReceipt that abandons its transaction, so nothing of it is kept.
#pragma once

#include <cstdint>
#include <functional>

#include "host/decimal.h"
#include "host/text.h"
#include "ics/icrc.h"
#include "ics/icrct.h"

// The number a new receipt gets: LastReceiptNo + 1 (1 after 32767), passing over every
// number that is still on file in ICRCPTHD. Reads ICSTATUS into ICStatusRec first ("rd
// ICStatus"); a failed look-up ends the program ("rd rc hdr"), and so does a file in which
// every number is taken ("AddRCHdr"). Nothing is reserved.
int32_t NextReceiptNo();

// Reserves the next receipt number (NextReceiptNo) for permHeader: LastReceiptNo := it,
// PendingFlag := 0, ICSTATUS written ("wr ICStatus"). When permHeader's ReceiptNo was another
// number (the one shown was taken meanwhile), it becomes the new one and text is the new
// number in decimal; otherwise text is empty.
void AssignReceiptNumber(ReceiptHeader& permHeader, host::PStr<80>& text);

// Adds delta to GLPendingCount of the ledger status (GLStatusRec) and to ReceiptsInProcess of
// the inventory status (ICStatusRec), neither falling below 0, and writes each record back
// ("rd GLStatus", "rd ICStatus", "wr GLStatus", "wr ICStatus"). Returns nullptr when done.
// When delta would take either count past 32767, nothing is written and the result is that
// count's name as the clerk reads it in message 166 ("inventory work waiting for the ledger",
// "receipts in process"); counting out (delta below 0) always has room. Runs inside the
// caller's transaction, which a failure abandons.
const char* AdjustReceiptsInProcess(int16_t delta);

// The number of details PostReceiptLines stores for line: |QtyReceived| for an InUse,
// Serialized line of two or more pieces; otherwise 1 for an InUse line that receives something
// or cancels nothing; plus 1 when QtyCanceled is not 0. The detail limit of a receipt counts
// these.
int32_t ReceiptLineDetails(const ReceiptLine& line);

// The shares of extension over the pieces of a serialized line of quantity pieces (not 0):
// whole cents that add up exactly to extension rounded to cents, the first `count` pieces
// carrying one cent more (upper) than the others (lower). Shares have extension's sign.
void SplitExtension(const host::Decimal10& extension, int32_t pieces, host::Decimal10& upper,
                    host::Decimal10& lower, int32_t& count);

// Appends the details of every line of the temporary chain (slot 2), in order, to the receipt
// bound to slot 1 ("AddRCDtl"), each with receiptNo. A serial piece takes its serial number
// from the line's block chain in the serial-number file (the next slot as stored; "unknown"
// for every slot of a Freed block and once the chain is exhausted). A line that cannot be read
// ends the program ("rd trc dtl").
void PostReceiptLines(int32_t receiptNo);

// Stores the receipt on the screens (screenHeader, bound to slot 2) as the receipt bound to
// slot 1 (permHeader), in one inventory transaction: ReceiptNo to DiscountAmount and
// APVoucherRef are copied into permHeader; a new receipt is counted in process (+1) and
// AssignReceiptNumber reserves its number, or in changeMode the old details are freed
// ("delallrc"); the lines are posted, the temporary lines freed ("delalltrc"); then a new
// receipt is added ("AddRCHdr"), a changed one rewritten ("ModRCHdr"), or, when it has no
// details left, deleted ("DelRCHdr") and counted out (-1). permHeader is bound to slot 1 again
// with no lines ("initrchdr"). When another workstation took the number shown meanwhile, the
// user is told the number the system assigned instead (NumberTakenMessage). Returns true.
// A new receipt that a count of receipts in process has no room for is not stored: the
// transaction is abandoned before anything of it is written, message 166 names the count, and
// the result is false; screenHeader and the temporary lines are as they were, so the receipt
// can still be stored once the count has room, or given up.
bool SaveReceipt(bool changeMode, ReceiptTempHeader& screenHeader, ReceiptHeader& permHeader);

// Deletes the stored receipt with permHeader's ReceiptNo and its details (DelRCWithDtls) and,
// only when it was deleted, counts it out of the receipts in process (-1). True when deleted;
// false when it was no longer on file; any other failure ends the program ("DelRCWithDtls").
// Runs inside the caller's transaction.
bool DeleteReceipt(ReceiptHeader& permHeader);

// Completes a line loaded from a stored detail before it is added to the temporary chain: the
// program's refresh from the item master and from the order line (QtyOpen, QtyRemaining,
// BadPO, BadPOLine).
using LoadedLineRefresh = std::function<void(ReceiptLine& line)>;

// Loads the details of the receipt bound to slot 1 into the temporary chain (slot 2) for
// change, through line and prevLine (the page line and its previous values): for each detail
// in order both are cleared, line takes the detail's bytes, a cancellation detail becomes a
// line that cancels its quantity (QtyCanceled, QtyReceived 0, CancelFlag kept), refresh
// completes it and it is added ("AddTRCDtl"). A serial piece comes back as a line of its own.
// lostOrder: some line came back with BadPO or BadPOLine set; details: the details the loaded
// lines would store (ReceiptLineDetails). A detail that cannot be read ends the program ("rd rc
// dtl").
void LoadReceiptLines(ReceiptLine& line, ReceiptLine& prevLine, const LoadedLineRefresh& refresh,
                      bool& lostOrder, int32_t& details);
