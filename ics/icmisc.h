// ICMISC: start-up of an inventory entry program and small shared helpers.
//
// InitIC runs once, before any other library call that touches a file. Afterwards
// ICStatusRec (ICSTATUS), GLStatusRec and the fiscal calendar (gls/glstatus.h) and SysInfoRec
// (ICUNIT) are valid, and ZeroAmount holds the amount 0. Every start-up check that fails
// shows its message and ends the program through ICFatalStop.
#pragma once

#include <cstdint>

#include "host/decimal.h"
#include "host/text.h"

// The shared amount 0, set by InitGL.
extern host::Decimal10 ZeroAmount;

// Reads the ledger status for an inventory program: display settings, SysInfoRec, the ledger
// status and fiscal calendar (message 1 "InitIC- read GL" on failure), the ready check
// (message 2 "Init IC" when GLReady is 0), then ZeroAmount. Returns only when all passed.
void InitGL();

// The start-up check and stamp for the setup level asked (both programs pass 4): InitGL; the
// inventory status (message 3 "Init IC" when the record or file is missing, message 1
// "InitIC- read status" for any other failure); the setup level (when level > SetupLevel:
// SetupLevel 0 message 3, 1 message 9, 3 message 10, others pass); for levels 4 and 5 the
// open-period check (message 165 "Init IC"); then, except for level 5, LastInitDate :=
// SystemDate written inside an inventory transaction. Returns only when all passed.
void InitIC(uint8_t level);

// True when EarliestDate <= date <= ProcessingDate. Otherwise shows message 95 (kind 3,
// where-text "daterange") and returns false.
bool CheckDateRange(int32_t date);

// Shows message 83, kind 3, with number as parameter 1 and text as parameter 2, where-text
// empty.
void ShowNumberMessage(host::PStrArg text, int32_t number);

// text := value in decimal (IntToStr).
void IntToText(int16_t value, host::PStr<80>& text);

// Writes "Status " at (column, row) of the current window and, seven columns further, value1
// followed, when value2 is not 0, by " : " and value2.
void ShowStatusLine(int16_t column, int16_t row, int32_t value1, int32_t value2);
