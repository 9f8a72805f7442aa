// TAVROA: the life of a counter ticket in the temporary files: opening, loading, saving,
// deleting, posting and discarding, the batch running totals, the ticket list, the customer
// fields every ticket screen shares, and the four warnings.
//
// The ticket on screen is CurTicket (tavro/tavro.h), its lines the page LinePage
// (tavro/tavrol.h), its payment CurPayment. Opening a ticket copies it into this
// workstation's temporary files (ICTCTHDR with its StationNo, the ICTCD lines, ICCTTMP);
// saving writes it there; posting moves every temporary ticket of the batch to the permanent
// files; discarding throws them away. Groups of writes that belong together run inside one
// inventory transaction (ics/ictrans.h). A failed write ends the program through
// CheckICStatus with the where-text given at each procedure.
#pragma once

#include <cstdint>

#include "host/screenblock.h"
#include "host/text.h"
#include "ics/icct.h"
#include "ics/icctmp.h"

// ---- Batch running totals ------------------------------------------------------------

// Adds a ticket's amounts to BatchHeader: "I" TotalSales += TicketAmount; any type but "V"
// TotalDeposit += payment.CashAmount ("E": -=); a ticket carrying InError ErrorCount += 1.
void AddTicketTotals(const CTHeader& ticket, const CTPayment& payment);
// The opposite of AddTicketTotals.
void RemoveTicketTotals(const CTHeader& ticket, const CTPayment& payment);
// Moves TotalDeposit by cash taken in on ticket (sign 1) or given back (sign -1); the cash of
// an expense ticket ("E") is paid out of the drawer and moves it the other way.
void MoveDeposit(const CTHeader& ticket, const host::Decimal10& cash, int sign);

// Takes what the batch totals count for the ticket on screen out of them: its header as last
// loaded or saved (TempHeader) and its cash as the payment screen last counted it
// (PrevPayment), whatever the screens show now, and its InError from ErrorCount. Afterwards
// nothing is counted for it: TempHeader's TicketAmount, InError and PrevPayment's CashAmount
// are zero.
void UncountTicket();

// The ticket on screen now has CurTicket's type: what the totals counted for it goes
// (UncountTicket), its temporary payment record of the old type is deleted, both payment
// buffers are cleared and TempHeader takes the new type; Taxable becomes 1 for an invoice,
// 0 for any other type. Saving the ticket then counts it afresh.
void TakeNewTicketType();

// ---- The batch claim -----------------------------------------------------------------
//
// While this workstation works a batch, ICTCTHDR holds a record of the batch with its
// StationNo (the claim record, or one of its tickets or deletion requests), so that no other
// workstation opens the batch (message 83, TAVROb).

// Writes the claim record of the open batch through TempHeader (slot 2) and sets ClaimState
// to 1. Runs inside the caller's transaction.
void ClaimBatch();

// After a temporary ticket was thrown away: when this workstation holds no other record of
// the open batch, claims it again (ClaimBatch). Runs inside the caller's transaction, so that
// the batch is never left unclaimed; TempHeader's contents may change.
void KeepBatchClaimed();

// ---- Opening and saving -------------------------------------------------------------

// The lookup after a new ticket number was typed into CurTicket.TicketNo (display form,
// without location prefix); runs only when it differs from PrevTicket's or that was empty.
// Cancels a deletion request of this workstation (restoring the permanent ticket and its
// totals), takes a temporary ticket (EditMode; EntryMode refuses it with message 89 at
// where), loads a permanent one, or starts a new ticket of the typed type ("I" when none).
// When accepted: the first page of lines is loaded and CurTicket copied to PrevTicket. A
// refusal clears FieldOK and puts the number back (RestoreTicketNo).
void OpenTicket(host::PStrArg where);

// Puts back into CurTicket the number a refused ticket number gives way to: PrevTicket's,
// or, while no ticket is open (PrevTicket's empty), the number offered (OfferedTicketNo).
void RestoreTicketNo();

// Copies the permanent ticket in CurTicket (read by ReadCTHdr) into the temporary files:
// every detail, refreshed from the masters, as a temporary line; then the temporary header
// with the location-prefixed number. Removes the batch claim record when ClaimState is 1.
// Clears NewTicket.
void LoadPermanent();

// Loads the payment record of CurTicket into CurPayment and PrevPayment: the temporary file
// first, then the permanent one; a cleared record when there is none.
void LoadTicketPayment();

// Writes the ticket on screen to the temporary files in one transaction: the dirty lines, the
// claim record removed, InError cleared (ErrorCount -1), the temporary header added or
// rewritten; and keeps the number in CTDrawerTable entry DrawerIndex. Sets BatchTouched. TicketChanged is then
// clear for a void and set for any other type until the payment screen writes its payment.
void SaveTicket();

// F4: asks DeleteOK; on Yes removes the ticket's temporary header and payment, takes its
// amounts out of the batch totals and leaves a deletion request that posting applies; sets
// RestartTicket. A refusal clears FieldOK.
void DeleteTicket();

// Throws away the ticket's temporary lines, header and payment record (the batch kept
// claimed, KeepBatchClaimed), and clears TempHeader's anchor and number (ConfirmLoseChanges,
// ConfirmLoseEntry, ConfirmTypeChange).
void DropTempTicket();

// What posting a batch changes in the counters of the inventory status record, counted wide:
// the caller applies them once it knows they fit the record's 16-bit fields.
struct PostedCounts {
  int32_t Headers = 0;  // CTHeaderCount: permanent headers added less those deleted
};

// Moves every temporary ticket of this batch and workstation to the permanent files,
// applies the deletion requests and removes the claim record; the batch header is the
// caller's. Clears PendingFlag in ICStatusRec and returns the counter changes (the caller
// applies them and writes the record). Runs inside the caller's transaction (StoreBatch).
PostedCounts PostBatch();

// True when the permanent file ICCTHDR holds a ticket of the open batch.
bool PostedBatchHasTickets();

// Deletes every temporary ticket (lines, header, payment) and the claim record of this
// batch and workstation, each inside a transaction.
void DiscardTickets();

// Deletes every temporary header and temporary payment record that this workstation left
// behind in an earlier run that did not end (power cut, killed process), before anything
// else touches them. The permanent files are not touched. Each record is deleted inside a
// transaction of its own.
void RemoveLeftoverTickets();

// ---- Ticket list and customer fields ------------------------------------------------

// "*" in the ticket number: the list of the batch's permanent tickets from the typed number
// on. A picked ticket is opened as by OpenTicket; Escape puts the number back
// (RestoreTicketNo) and clears FieldOK.
void PickTicket(host::PStrArg where);

// The customer number field (numberField) and name field (nameField) of block, both in
// CurTicket (CustomerNo, CustomerName). Number: key 26 opens the customer list; a changed
// number is looked up (message 14 at where and the previous number and name restored when
// not on file). Name: an empty name becomes "CASH" (customer 0); "@name" is a one-time
// customer ("@" alone: message 122); another changed name opens the customer list at it.
void EnterCustomerNo(host::ScreenBlock& block, int16_t numberField, int16_t nameField,
                     host::PStrArg where);
void EnterCustomerName(host::ScreenBlock& block, int16_t numberField, int16_t nameField,
                       host::PStrArg where);

// ---- Warnings -----------------------------------------------------------------------

// Each opens its window, asks Y/N and returns true for Yes ended with Enter; any other
// answer clears FieldOK and returns false.
bool ConfirmLoseBatch();
// Yes: what the batch totals count for the ticket goes (TakeNewTicketType) and its temporary
// lines, header and payment are thrown away; it starts again with the new type.
bool ConfirmTypeChange();
// Yes: the ticket's changes are given up: its temporary copy goes (DropTempTicket); when this
// run had saved it before it was opened, that version is written back, otherwise the
// permanent one counts again in the batch totals. No: the number is put back
// (RestoreTicketNo).
bool ConfirmLoseChanges();
// As ConfirmLoseChanges; Yes also sets StayInBatch.
bool ConfirmLoseEntry();
