// BRISEL: the item receipt entry program: its program-wide state and buffers, shared by the
// main loop and the three receipt screens, and its main body and receipt control.
//
// A receiving clerk keys a receipt on one form of three screens: vendor information
// (brisel/rcvendor.h), line items with serial numbers (brisel/rclines.h, brisel/rcserial.h)
// and invoice information with the vendor payment split (brisel/rcinvoice.h). In EntryMode
// (run mode "N") each accepted receipt is stored as a new receipt; in EditMode a stored
// receipt is picked from a list, claimed for this workstation, changed and stored again.
// While a receipt is edited its lines live in this workstation's temporary detail file
// (ics/icrct.h); storing writes the permanent receipt files (ics/icrc.h).
//
// The state below is one instance for the whole run. Flags are bytes, true when 1. Every
// field of the form points at a current value in a working buffer and at its previous value
// in the buffer's copy; a handler compares the two and on rejection the previous value comes
// back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aps/apvendes.h"
#include "gls/glmisc.h"
#include "host/decimal.h"
#include "host/fields.h"
#include "host/messages.h"
#include "host/text.h"
#include "ics/icaux.h"
#include "ics/icloc.h"
#include "ics/icmaster.h"
#include "ics/icpo.h"
#include "ics/icrc.h"
#include "ics/icrct.h"

// ---- Key codes the program acts on (KeyCode) ---------------------------------------------

enum : int16_t {
  kRKEnter = 0,      // accept the field
  kRKUp = 1,         // cursor up; on the first line of a page of screen 2, the previous page
  kRKDown = 2,       // a movement key of the host
  kRKEscape = 3,
  kRKReview = 5,     // F6 "F6:Review": go to a line by number
  kRKStart = 8,      // start at a chosen field (set by the program, never by a key)
  kRKFirstPage = 11, // go to the start: the page of line 1 when screen 2 is next shown
  kRKFinish = 12,    // check this and every later screen, then "Receipt OK? (Y/N)"
  kRKNextPage = 13,  // next page of lines, or the next screen
  kRKPrevPage = 14,  // previous page of lines, or the previous screen
  kRKDelLine = 20,   // F5 "F5:Del Line"; "F5:Delete" in the list of stored receipts
  kRKList = 26,      // list request on a code field; after the field it counts as Enter
};

// True when two texts are equal once upper-cased (StrUpper): how the screens compare a text
// with its previous value.
inline bool SameText(host::PStrArg a, host::PStrArg b) {
  return host::UpperText(a.view()) == host::UpperText(b.view());
}

// Results of a field's lookup (LookupResult).
enum : int16_t {
  kLookupNothing = 0,   // unchanged
  kLookupPrevious = 1,  // nothing chosen: take back the previous values
  kLookupChanged = 2,   // found or changed
  kLookupRejected = 3,
};

// The lookup result of a read with that status: found (0) kLookupChanged; not on file (101)
// kLookupRejected with MessageNo notFound; any other status ends the program
// (CheckICStatus with where).
int16_t ReadLookup(host::Status status, int16_t notFound, host::PStrArg where);

// ---- ReceiptWork: the values of the screens that are not stored in the header -------------
//
//   offset width field              meaning
//   0      4     AsOfDate           "As-of Date" on screen 1: the inventory ProcessingDate
//   4      9     PONumber           PStr<8>, the purchase order typed on screen 1
//   13     1     -                  spare
//   14     10    NetMerchandise     total of the line extensions
//   24     252   DistDescription[6] PStr<41> each, names of the accounts of screen 3
//   276    10    InvoiceNet
//   286    10    PaymentTotal
//   296    2     OKAnswer           answer of "Receipt OK? (Y/N)": first byte 1 = Yes
struct ReceiptWork {
  host::DateField AsOfDate;
  host::PStr<8> PONumber;
  uint8_t Spare13;
  host::Decimal10 NetMerchandise;
  host::PStr<41> DistDescription[6];
  host::Decimal10 InvoiceNet;
  host::Decimal10 PaymentTotal;
  uint8_t OKAnswer[2];
};
static_assert(sizeof(ReceiptWork) == 298);
static_assert(offsetof(ReceiptWork, AsOfDate) == 0);
static_assert(offsetof(ReceiptWork, PONumber) == 4);
static_assert(offsetof(ReceiptWork, NetMerchandise) == 14);
static_assert(offsetof(ReceiptWork, DistDescription) == 24);
static_assert(offsetof(ReceiptWork, InvoiceNet) == 276);
static_assert(offsetof(ReceiptWork, PaymentTotal) == 286);
static_assert(offsetof(ReceiptWork, OKAnswer) == 296);

// ---- Program state (the main loop) --------------------------------------------------------

extern uint8_t EntryMode;        // run mode "N": new receipts
extern uint8_t EditMode;         // any other run mode: change stored receipts
extern int16_t MainState;        // 0 list of stored receipts, 1 edit a receipt, 2 end
extern int16_t StationNo;        // this workstation (StationNumber)
extern int16_t KeyCode;          // key code that ended the last field edit
extern int16_t CurField;         // field being edited, 0 to 97
extern int16_t CurLine;          // page line being edited, 1 to 3
extern uint8_t FieldOK;          // set before each field's validation; a rejection clears it
extern int16_t MessageNo;        // message to show after the field's validation, 0 none
extern host::MsgParams MessageParam;  // its parameter block, empty unless a handler fills it
extern int16_t LookupResult;     // kLookup... of the field's lookup
extern uint8_t ReceiptChanged;   // something on the receipt changed since it was opened
extern uint8_t ReceiptAccepted;  // "Receipt OK? (Y/N)" answered Y with Enter
extern uint8_t LeaveReceipt;     // the user left the receipt with Escape
extern int16_t FirstField;       // 2 in EntryMode, 0 in EditMode
extern int32_t LastReceiptDate;  // receipt date last accepted in this run, 0 at start
extern uint8_t LineKeysShown;    // "F5:Del Line" and "F6:Review" are on the key line
extern uint8_t LostOrder;        // EditMode: a loaded line's order or order line is gone

// ---- Buffers ------------------------------------------------------------------------------

extern ReceiptTempHeader CurHeader;   // the receipt on the screens; bound to batch slot 2
extern ReceiptTempHeader PrevHeader;  // its previous values
extern ReceiptTempHeader OrigHeader;  // as opened, for the change check of Escape
extern ReceiptHeader PermHeader;      // bound to batch slot 1: the stored receipt
extern ReceiptWork CurWork;
extern ReceiptWork PrevWork;
extern host::PStr<40> LocationName;   // field 12
extern APVendor VendorWork;           // the vendor last read or picked
extern ICLocRecord LocationWork;      // the location last read
extern ICMasterRecord ItemWork;       // the item last looked up
extern ICAuxRecord AuxWork;           // its auxiliary record
extern POHeaderRecord OrderBuffer;    // the order last looked up
extern PODetailRecord OrderLineBuffer;  // the order line last read

// ---- The page of lines of screen 2 --------------------------------------------------------

inline constexpr int kPageLines = 3;
// Page line k (1..3) is LinePage[k]; element 0 is not used.
extern ReceiptLine LinePage[kPageLines + 1];
extern ReceiptLine PrevLinePage[kPageLines + 1];
extern int16_t FirstLine;              // receipt line shown in page line 1: 1, 4, 7, ...
extern host::I16 LineNo[kPageLines + 1];  // receipt line number of each page line (shown)
inline constexpr int16_t kFirstFieldOfLine[kPageLines + 1] = {0, 17, 31, 45};
extern int16_t OrderLineCount;         // lines 1..OrderLineCount came from screen 1's order
extern int32_t DetailRecordCount;      // permanent details the receipt would store, <= 999
extern host::PStr<8> LastLinePO;       // order number offered to the next new line
extern uint8_t PODefaulted;            // the new line's order number came from LastLinePO

// ---- Screen 3 -----------------------------------------------------------------------------

extern host::Decimal10 VendorDiscPercent;  // the vendor's DiscPercent when it was taken
extern GLAccountNo APDiscountAccount;      // payables status bytes 18..23, or SysGLAccount
extern host::PStr<25> TermsTaken;          // the order's terms text last applied

// ---- The main body and receipt control (brisel/brisel.cpp) ---------------------------------
//
// Other parts of the program: the form (brisel/rcform.h), what follows a field
// (brisel/rcmove.h), the warnings (brisel/rcwarn.h), the list of stored receipts
// (brisel/rclist.h) and the screens.

// The program's main procedure: start-up, then in EntryMode receipts one after another until
// Escape, in EditMode the list of stored receipts and the receipt picked, until Escape on
// the list or no stored receipt is left. Ends through ICFatalStop; never returns.
void BriselMain();

// The clean-up body run by ProgramCleanup: abandons an open transaction, removes this
// workstation's temporary detail file, its claim record (EditMode) and its serial-number
// file, closes the vendor files and releases the locks. Safe before the files are open.
void BriselCleanUp();

// Start-up, once per run: the inventory and payables locks (either refused ends the program
// at once), InitIC (4), the run mode, the receipt files (InitTRC), the order, location, item,
// vendor and ledger files, the payables discount account, a blank receipt and, in EditMode,
// this workstation's claim record. A failed open ends the program through CheckICStatus.
void InitReceiptEntry();

// MainState 1: one receipt on the form (ReceiptScreens), stored when accepted, released in
// EditMode; then a blank receipt, and MainState 2 (EntryMode) or 0 (EditMode) when the user
// left with Escape.
void EditReceipt();

// The loop over the fields of the form until the receipt is accepted or left.
void ReceiptScreens();

// The form's labels and value tables made ready for a receipt, the function-key line
// cleared, the form drawn, FirstField set and the masks set.
void PrepareForm();

// The buffers of a receipt emptied: CurHeader but its anchor (StationNo kept), the work
// record, the page of lines, the order buffers; PrevHeader := CurHeader.
void ClearReceipt();

// The values a receipt starts with: the as-of date and, in EntryMode, the receipt date
// (LastReceiptDate or the processing date), the default location and the next receipt
// number (shown, not reserved). The previous values follow; the masks are set.
void NewReceiptDefaults();

// True when the receipt on the form was changed since it was opened (EditMode: any stored
// value differs from OrigHeader).
bool ReceiptChangedCheck();

// The stored receipt in PermHeader, claimed for this workstation, onto the screens: its
// header (LoadReceiptHeader), its lines into the temporary chain, the totals of screen 3;
// the previous values follow.
void LoadStoredReceipt();

// Field 0 (EditMode): a receipt number typed or picked (F2) loads that stored receipt when
// it is free, after ConfirmLoseChanges when the receipt on the form was changed.
// MessageNo 123 for a number not on file.
void ReceiptNoField();

// Field 97, "Receipt OK? (Y/N)": Y ended with Enter accepts the receipt when its three
// screens are complete (in EditMode a receipt without lines only after
// ConfirmDeleteAllLines); otherwise the answer becomes N, and an incomplete screen has the
// cursor and message 74.
void ReceiptOKField();
