// TAVRO: program state, main body, type-screen dispatch, Escape rule and the way out.
#include "tavro/tavro.h"

#include "ars/arcust.h"
#include "ars/arnetpar.h"
#include "frame/frame.h"
#include "gls/glays.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "ics/icfile.h"
#include "ics/ictrans.h"
#include "tavro/tavro1.h"
#include "tavro/tavro2.h"
#include "tavro/tavro3.h"
#include "tavro/tavro4.h"
#include "tavro/tavro5.h"
#include "tavro/tavro6.h"
#include "tavro/tavro7.h"
#include "tavro/tavro8.h"
#include "tavro/tavro9.h"
#include "tavro/tavroa.h"
#include "tavro/tavrob.h"

using namespace host;

// ---- State ---------------------------------------------------------------------------------

int16_t KeyCode = 0;
uint8_t FieldOK = 0;
uint8_t EditMode = 0;
uint8_t EntryMode = 0;
uint8_t BatchTouched = 0;
uint8_t TicketChanged = 0;
uint8_t NewTicket = 0;
uint8_t RestartTicket = 0;
uint8_t TicketDone = 0;
uint8_t TypeChanged = 0;
uint8_t BackToBatch = 0;
uint8_t StayInBatch = 0;
uint8_t PaymentVisited = 0;
uint8_t ItemLinesEnded = 0;
int16_t ClaimState = 0;
int32_t BatchDate = 0;
PStr<1> BatchLocation{};
PStr<40> BatchLocationName{};
int16_t StationNo = 0;
int16_t DrawerIndex = 0;
PStr<8> OfferedTicketNo{};
uint8_t TavroFilesOpen = 0;

CTHeader CurTicket{};
CTHeader PrevTicket{};
CTTempHeader TempHeader{};
CTLine LinePage[kPageMax + 1]{};
CTLine PrevLinePage[kPageMax + 1]{};
int16_t PageFirst = 1;
int16_t PageSize = kPageMax;
int16_t CurLine = 1;
I16 LineNo[kPageMax + 1]{};
CTPayment CurPayment{};
CTPayment PrevPayment{};
CTBatchHeader BatchHeader{};
CTBatchHeader BatchHeaderCopy{};

// ---- Main body -----------------------------------------------------------------------------

char TicketTypeOf(const CTHeader& ticket) {
  return ticket.TicketType.empty() ? ' ' : ticket.TicketType[0];
}

namespace {

// The payment screen follows the type screens unless the ticket is a void, was abandoned,
// changed its type or left the batch, or is an invoice whose lines were not ended.
bool PaymentFollows() {
  // BackToBatch, RestartTicket and TypeChanged are tested here because a type screen returns no
  // result; it reports how it ended through these flags.
  char type = TicketTypeOf(CurTicket);
  if (type == 'V' || BackToBatch || RestartTicket || TypeChanged) return false;
  return type != 'I' || ItemLinesEnded;
}

}  // namespace

void TavroMain() {
  // This loop clears the batch header once, before the first batch, and not again when BatchScreen
  // is shown for a later one.
  ClearRecord(BatchHeader);
  ClearRecord(BatchHeaderCopy);
  for (;;) {
    BackToBatch = 0;
    StayInBatch = 0;
    BatchScreen();
    do {
      TicketDone = 0;
      NewTicket = 0;
      RestartTicket = 0;
      TicketHeaderScreen(true);
      if (!BackToBatch) {
        do {
          // The type screens and the payment screen alternate until the payment is written or the
          // ticket is left. Going back from the payment screen without finishing therefore shows
          // the type's screen again with the ticket still in the buffers.
          ShowTypeScreens();
          if (PaymentFollows()) PaymentScreen();
        } while (!((KeyCode == kTKEnter && TicketDone) || BackToBatch || RestartTicket));
      }
      // BackToBatch has already ended the ticket's inner loop. Clearing it here makes the outer
      // test fail to leave, so the next turn starts a fresh ticket in the same batch.
      if (BackToBatch && StayInBatch) BackToBatch = 0;
      StayInBatch = 0;
    } while (!BackToBatch);
  }
}

void ShowTypeScreens() {
  if (TypeChanged) {
    // The key that ended the type field belongs to the old screen and must not steer the new one.
    // PaymentVisited goes too, or a ticket just turned into an invoice would skip its invoice
    // header below.
    KeyCode = kTKStart;
    TypeChanged = 0;
    PaymentVisited = 0;
  }
  switch (TicketTypeOf(CurTicket)) {
    case 'V':
      TicketHeaderScreen(false);
      break;
    case 'E':
      ExpenseScreen();
      break;
    case 'R':
      ReceivedScreen();
      break;
    case 'D':
      DepositScreen();
      break;
    case 'A':
      AdjustmentScreen();
      break;
    case 'I':
      if (PaymentVisited) {
        ItemLinesScreen();
        break;
      }
      InvoiceHeaderScreen();
      // The invoice header screen can delete the ticket, change its type or leave the batch.
      // Opening the lines then would edit lines of a ticket that is no longer the current invoice.
      if (!RestartTicket && !TypeChanged && !BackToBatch) ItemLinesScreen();
      break;
    default:
      // A ticket without a known type goes back to the header screen.
      RestartTicket = 1;
      break;
  }
}

// ---- Escape, F7 and the function-key lines ---------------------------------------------------

void TavroEscape() {
  // Stored batch work is asked about first, and a Yes there loses the ticket on screen as well, so
  // TicketChanged gets no second question.
  if (BatchTouched) {
    if (ConfirmLoseBatch()) TavroExit();
    FieldOK = 0;
    return;
  }
  if (TicketChanged) {
    uint8_t answer = 0;
    AreYouSure(answer);
    if (answer == 3) TavroExit();
    FieldOK = 0;
    return;
  }
  TavroExit();
}

void TavroBatchKey(ScreenBlock& caller) {
  if (TicketChanged && !ConfirmLoseEntry()) {
    FieldOK = 0;
    return;
  }
  BatchTotals(caller);
}

void TavroScreenBegin(ScreenBlock& block) {
  Status status = kStatusOk;
  ScreenBegin(status, block);
  CheckICStatus(status, "Begin Screen");
}

TicketKeyAnswer EditTicketField(ScreenBlock& block, int16_t field) {
  FieldEdit(block, field, KeyCode);
  FieldOK = 1;
  switch (KeyCode) {
    case kTKDelTicket:
      if (NewTicket || !EditMode) return TicketKeyAnswer::kStay;
      DeleteTicket();
      // FieldOK was set to 1 above, so a 0 here means that DeleteTicket refused.
      return FieldOK ? TicketKeyAnswer::kLeave : TicketKeyAnswer::kStay;
    case kTKBatch:
      TavroBatchKey(block);
      return BackToBatch || RestartTicket ? TicketKeyAnswer::kLeave : TicketKeyAnswer::kStay;
    case kTKEscape:
      TavroEscape();
      FieldPut(block, 0);
      return TicketKeyAnswer::kStay;
    default:
      return TicketKeyAnswer::kOtherKey;
  }
}

TicketKeyAnswer EditHeaderField(ScreenBlock& block, int16_t field,
                                bool (*validate)(ScreenBlock&, int16_t)) {
  HeaderKeyLine(true);
  TicketKeyAnswer answer = EditTicketField(block, field);
  if (answer != TicketKeyAnswer::kOtherKey) return answer;
  // PgUp is answered before validate runs, so the text just typed is not checked until another key
  // ends the field.
  if (KeyCode == kTKPrevPage) return TicketKeyAnswer::kStay;
  // The result is tested before FieldOK, so a rule can end the screen even when it has cleared
  // FieldOK.
  if (validate(block, field)) return TicketKeyAnswer::kLeave;
  if (!FieldOK) {
    FieldPut(block, field);
    return TicketKeyAnswer::kStay;
  }
  return TicketKeyAnswer::kOtherKey;
}

void LineScreenKeyLine() {
  KeyLineBegin();
  if (!NewTicket && EditMode) KeyLabel(4, kTKDelTicket, "F4:Del Ticket");
  KeyLabel(5, kTKDelLine, "F5:Del Line");
  KeyLabel(6, kTKReview, "F6:Review");
  if (BatchTouched) KeyLabel(7, kTKBatch, "F7:Batch");
}

void HeaderKeyLine(bool pastTicketNo) {
  KeyLineBegin();
  if (pastTicketNo && !NewTicket && EditMode) KeyLabel(4, kTKDelTicket, "F4:Del Ticket");
  if (EditMode || BatchTouched) KeyLabel(7, kTKBatch, "F7:Batch");
}

// ---- The way out ----------------------------------------------------------------------------

void TavroCleanUp() {
  // A failed file operation inside a transaction must not be committed by the discarding
  // below: the unfinished work is abandoned first.
  ICTransAbort();
  // This body also runs after a failed file operation, so a failure to close the customer files
  // must not stop the discarding and unlocking that follow.
  Status ignored = kStatusOk;
  CloseCustomers(ignored);
  if (TavroFilesOpen) {
    DiscardTickets();
    DropTCTDtlFile();
    // With the flag cleared, a second run of the clean-up does not go back to the temporary files.
    TavroFilesOpen = 0;
  }
  // The locks are kept until the temporary tickets and the detail file have been dealt with.
  UnlockReceivables();
  ICUnlockAll();
}

void TavroExit() {
  ProgramCleanup();
  ReturnToHost();
}
