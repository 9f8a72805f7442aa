// The program-wide state and buffers of the receipt program (brisel/brisel.h).
#include "brisel/brisel.h"

// Gives the globals their storage and their values at program start: zero or brace-initialised,
// except CurLine, which starts at 1. The initialisers run once per process, so a value set for one
// receipt is still there for the next until code assigns it again.
uint8_t EntryMode = 0;
uint8_t EditMode = 0;
int16_t MainState = 0;
int16_t StationNo = 0;
int16_t KeyCode = 0;
int16_t CurField = 0;
int16_t CurLine = 1;
uint8_t FieldOK = 0;
int16_t MessageNo = 0;
host::MsgParams MessageParam{};
int16_t LookupResult = 0;
uint8_t ReceiptChanged = 0;
uint8_t ReceiptAccepted = 0;
uint8_t LeaveReceipt = 0;
int16_t FirstField = 0;
int32_t LastReceiptDate = 0;
uint8_t LineKeysShown = 0;
uint8_t LostOrder = 0;

ReceiptTempHeader CurHeader{};
ReceiptTempHeader PrevHeader{};
ReceiptTempHeader OrigHeader{};
ReceiptHeader PermHeader{};
ReceiptWork CurWork{};
ReceiptWork PrevWork{};
host::PStr<40> LocationName{};
APVendor VendorWork{};
ICLocRecord LocationWork{};
ICMasterRecord ItemWork{};
ICAuxRecord AuxWork{};
POHeaderRecord OrderBuffer{};
PODetailRecord OrderLineBuffer{};

// With kPageLines + 1 entries, subscripts 0 to kPageLines are valid; PrevLinePage and LineNo keep
// the same bounds.
ReceiptLine LinePage[kPageLines + 1]{};
ReceiptLine PrevLinePage[kPageLines + 1]{};
int16_t FirstLine = 0;
host::I16 LineNo[kPageLines + 1]{};
int16_t OrderLineCount = 0;
int32_t DetailRecordCount = 0;
host::PStr<8> LastLinePO{};
uint8_t PODefaulted = 0;

host::Decimal10 VendorDiscPercent{};
GLAccountNo APDiscountAccount{};
host::PStr<25> TermsTaken{};
