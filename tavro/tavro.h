// TAVRO: the counter-ticket entry program: its program-wide state, the main body, the
// dispatch to the screens of each ticket type, the Escape rule and the way out.
//
// A clerk opens a batch (date and location) on the batch screen (TAVROb), keys tickets on the
// ticket header screen (TAVRO1) and the screens of each ticket type, settles each ticket on
// the payment screen (TAVRO7) and leaves the batch through the batch totals (TAVRO8, which
// posts it) or Escape (which discards this run's work). Every edit goes to this
// workstation's temporary files (tavro/ictct.h); the ticket services are in tavro/tavroa.h,
// the page of ticket lines in tavro/tavrol.h.
//
// The state below is one instance for the whole run. Flags are bytes, true when 1. Every
// screen is a ScreenBlock whose value entries point into these buffers: the current value
// into the working buffer, the previous value into its copy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/fields.h"
#include "host/screenblock.h"
#include "ics/icct.h"
#include "ics/icctmp.h"
#include "ics/ictct.h"

// ---- Key codes the program acts on (KeyCode) ---------------------------------------------

enum : int16_t {
  kTKEnter = 0,        // accept the field
  kTKUp = 1,           // previous field; on the first line of a page, one page back
  kTKDown = 2,
  kTKEscape = 3,
  kTKReview = 5,       // F6 "F6:Review": go to a line by number
  kTKBatch = 6,        // F7 "F7:Batch": the batch totals
  kTKStart = 8,        // set by the program before the first field of a screen
  kTKFirstPage = 11,   // Home: first page of lines
  kTKFinish = 12,      // End: finish the lines, on to the payment screen
  kTKNextPage = 13,    // PgDn
  kTKPrevPage = 14,    // PgUp
  kTKDelLine = 20,     // F5 "F5:Del Line"
  kTKDelTicket = 23,   // F4 "F4:Del Ticket"
  kTKList = 26,        // F2: the pick list of a code or name field
};

// ---- Program state -----------------------------------------------------------------------
//
// The flags: who sets each and who clears it.
//
//   flag            set by                                   cleared by
//   FieldOK         every screen loop (EditTicketField on    any refusal: the field rules, the
//                   the ticket type screens), before it      warnings, TavroEscape and
//                   validates the field just edited          TavroBatchKey refused, OpenTicket
//                                                            (89), PickTicket (Escape),
//                                                            DeleteTicket refused; a rule that
//                                                            puts the cursor itself (a void
//                                                            saved, the answers of TAVRO7, TAVRO8)
//   EditMode,       OpenTavroFiles, from the run mode        never
//   EntryMode
//   BatchTouched    SaveTicket, DeleteTicket, OpenTicket     PostBatch, DiscardTickets
//                   (a deletion request given up)
//   TicketChanged   an accepted change on a ticket screen    StartFreshTicket, OpenTicket,
//                   (field rules, EnterTicketType, the       DeleteTicket, ConfirmLoseChanges and
//                   customer fields, WriteDirtyLines,        ConfirmLoseEntry (Yes), the payment
//                   DeleteLine, an assembly's components,    written (TAVRO7 answer Y),
//                   the payment's amounts, references and    BatchScreen (a batch opened),
//                   customers, the register shortage);       SaveTicket of a void
//                   SaveTicket of any type but "V", until
//                   its payment is written
//   NewTicket       StartFreshTicket, OpenTicket starting    TavroMain (each ticket),
//                   a new ticket                             LoadPermanent, OpenTicket taking a
//                                                            temporary ticket
//   RestartTicket   DeleteTicket; ShowTypeScreens (a ticket  TavroMain (each ticket),
//                   of no known type)                        StartFreshTicket
//   TicketDone      the payment written (TAVRO7 answer Y)    TavroMain (each ticket),
//                                                            StartFreshTicket
//   TypeChanged     EnterTicketType (a type taken),          ShowTypeScreens (before the new
//                   EnterSharedField (a ticket of another    type's screens), the header screen
//                   type opened on a type's screen)          once a void is saved
//   BackToBatch     BatchTotals (the batch stored, or left   TavroMain: at each batch, and once
//                   with StayInBatch set)                    when StayInBatch is set as well
//   StayInBatch     ConfirmLoseEntry (Yes)                   TavroMain: at each batch and after
//                                                            each ticket; BatchTotals (stored)
//   PaymentVisited  the payment screen, on every field it    ShowTypeScreens (type changed),
//                   validates                                StartFreshTicket, OpenTicket
//   ItemLinesEnded  the item lines screen, when the lines    the item lines screen opening,
//                   are ended and saved                      StartFreshTicket, OpenTicket
//   ClaimState      ClaimBatch: 1 (claim record written:     PostBatch, DiscardTickets: 0
//                   AcceptBatch, and KeepBatchClaimed when
//                   a ticket given up was the batch's last
//                   record here); SaveTicket,
//                   LoadPermanent: 2 (removed)
//   TavroFilesOpen  OpenTavroFiles                           TavroCleanUp

extern int16_t KeyCode;        // key that ended the last field edit or prompt
extern uint8_t FieldOK;        // set before each validation; a rejection clears it
extern uint8_t EditMode;       // started to change existing batches (run mode "E")
extern uint8_t EntryMode;      // started to enter new batches (any other mode)
extern uint8_t BatchTouched;   // this run has stored work of the batch in the temp files
extern uint8_t TicketChanged;  // the ticket on screen differs from what was last saved
extern uint8_t NewTicket;      // the ticket on screen was not found in any file
extern uint8_t RestartTicket;  // deleted or abandoned: back to the ticket header screen
extern uint8_t TicketDone;     // completed (set by the payment screen)
extern uint8_t TypeChanged;    // the ticket type differs from the stored one
extern uint8_t BackToBatch;    // leave the ticket loop, show the batch screen again
extern uint8_t StayInBatch;    // cancels BackToBatch once
extern uint8_t PaymentVisited; // the payment screen was opened for this ticket
extern uint8_t ItemLinesEnded; // the invoice's item lines were ended (the payment follows)
extern int16_t ClaimState;     // 0 unclaimed, 1 claim record exists, 2+ claim removed
extern int32_t BatchDate;      // date of the open batch
extern host::PStr<1> BatchLocation;  // location ID of the open batch
extern host::PStr<40> BatchLocationName;  // its name, shown on every screen
extern int16_t StationNo;      // this workstation (StationNumber)
extern int16_t DrawerIndex;    // entry of CTDrawerTable of the batch location (LocationNo)
// The number the ticket number field offers a fresh ticket (SetProposedTicketNo); it is
// CurTicket's number until the user types another, and the number a refused one gives way
// to while no ticket is open (RestoreTicketNo).
extern host::PStr<8> OfferedTicketNo;
extern uint8_t TavroFilesOpen; // start-up has opened the files (the clean-up may use them)

// Buffers.
extern CTHeader CurTicket;     // the ticket on screen; TicketNo without location prefix
extern CTHeader PrevTicket;    // values as loaded or last saved
extern CTTempHeader TempHeader;  // bound to batch slot 2; iterator of posting and discarding

inline constexpr int kPageMax = 10;  // positions 1 to 10 of a page of lines
// The page of lines of the ticket on screen: position p (1..PageSize) is LinePage[p];
// element 0 is not used.
extern CTLine LinePage[kPageMax + 1];
extern CTLine PrevLinePage[kPageMax + 1];
extern int16_t PageFirst;      // ticket line number shown in position 1
extern int16_t PageSize;       // 10 for E, R, D; 3 for I
extern int16_t CurLine;        // position being edited
extern host::I16 LineNo[kPageMax + 1];  // ticket line number at each position (shown)

extern CTPayment CurPayment;   // payment record of the ticket on screen
extern CTPayment PrevPayment;
extern CTBatchHeader BatchHeader;      // the open batch, with its running totals
extern CTBatchHeader BatchHeaderCopy;

// The ticket types and their choice text.
inline constexpr const char* kTicketTypeChoices =
    "I=Invoice,R=Received on Account,D=Deposit,A=Adjustment,E=Expense,V=Void";
// The width of a ticket type field: its letter, a blank and the longest name ("R Received
// on Account"), so that every type is shown whole.
inline constexpr int16_t kTicketTypeWidth = 21;

// The pattern of a list asked for with F2 (key 26) on a code or name field: the text with
// "*" at its end (in place of its last character when it is full), unless it has a "*".
template <size_t N>
void ListPattern(host::PStr<N>& text) {
  if (text.view().find('*') != std::string_view::npos) return;
  std::string pattern(text.view().substr(0, text.size() < N ? text.size() : N - 1));
  pattern += '*';
  text.assign(pattern);
}

// ---- Procedures --------------------------------------------------------------------------

// The program's main procedure: batch loop around the ticket loop. Never returns; the
// program ends through TavroExit (or a failed file operation).
void TavroMain();

// The clean-up body run by ProgramCleanup (CheckICStatus, ICFatalStop, TavroExit):
// abandons an open transaction, closes the customer files, discards this workstation's
// temporary tickets of the open batch (DiscardTickets) and removes its temporary detail file
// (DropTCTDtlFile), then releases the locks. Safe before the files are open.
void TavroCleanUp();

// ProgramCleanup, then back to the host. Never returns.
[[noreturn]] void TavroExit();

// The type letter of a ticket ("I", "E", "R", "D", "A", "V"); a blank when it has none.
char TicketTypeOf(const CTHeader& ticket);

// Runs the screens of the current ticket type once: "V" the ticket header screen again,
// "E", "R", "D", "A" their screens, "I" the invoice header and then the item lines (only the
// item lines when PaymentVisited). TypeChanged first sets KeyCode 8 and clears TypeChanged
// and PaymentVisited.
void ShowTypeScreens();

// The Escape rule of every screen but the empty batch screen: with BatchTouched asks
// ConfirmLoseBatch (Yes ends the program, discarding); otherwise with TicketChanged asks
// AreYouSure (answer 3 ends the program); otherwise ends the program. A refusal clears
// FieldOK and returns.
void TavroEscape();

// F7 on a ticket screen: when TicketChanged asks ConfirmLoseEntry; unless refused, runs the
// batch totals (BatchTotals) with the calling screen's block. A refusal clears FieldOK.
void TavroBatchKey(host::ScreenBlock& caller);

// ScreenBegin on block: the form drawn, its values shown. A failure ends the program
// (CheckICStatus "Begin Screen").
void TavroScreenBegin(host::ScreenBlock& block);

// How a ticket screen's loop goes on after EditTicketField.
enum class TicketKeyAnswer : uint8_t { kOtherKey, kStay, kLeave };

// One turn of the loop of a ticket type's screen (the invoice header and lines, the
// adjustment and the distribution screens): edits field of block (KeyCode the key that ended
// it), sets FieldOK and answers the keys those screens answer alike. F4 runs DeleteTicket
// (ignored on a new ticket or outside EditMode); F7 TavroBatchKey with block; Escape
// TavroEscape, which returns only when refused, and then every field of block is shown
// again. Returns kLeave when the screen must go back to the main loop (the ticket deleted,
// or BackToBatch or RestartTicket set), kStay when the field is edited again, and kOtherKey
// for any other key, which the screen answers itself.
TicketKeyAnswer EditTicketField(host::ScreenBlock& block, int16_t field);

// One turn of the loop of a ticket type's header screen (the invoice header, the adjustment):
// HeaderKeyLine(true), then EditTicketField on field of block; PgUp edits the field again;
// any other key goes to validate(block, field), which returns true when the screen is done,
// and a field it refuses (FieldOK cleared) is shown again. Returns kLeave when the screen
// must end, kStay when the field is edited again, and kOtherKey when the field was accepted
// and the screen itself goes on from it with KeyCode.
TicketKeyAnswer EditHeaderField(host::ScreenBlock& block, int16_t field,
                                bool (*validate)(host::ScreenBlock&, int16_t));

// Function-key line of the screens with lines: "F4:Del Ticket" (23) when the ticket is not
// new and EditMode, "F7:Batch" (6) when BatchTouched, and always "F6:Review" (5) and
// "F5:Del Line" (20).
void LineScreenKeyLine();

// Function-key line of the ticket header screen: "F4:Del Ticket" when pastTicketNo, the
// ticket is not new and EditMode; "F7:Batch" in EditMode or when BatchTouched.
void HeaderKeyLine(bool pastTicketNo);
