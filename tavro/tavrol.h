// TAVROL: the page of lines of the ticket on screen (LinePage, tavro/tavro.h) and its moves.
//
// A page shows PageSize lines of the temporary ticket from line PageFirst on; LineNo[p] is
// the ticket line number at position p. A line changed on screen is marked Dirty and written
// back by WriteDirtyLines before every move and every save.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/screenblock.h"
#include "ics/icct.h"

// Appends count lines to the temporary ticket (TempHeader, batch slot 2) in one append; their
// links are set. A failure ends the program ("add temp CT dtl").
void AddTempLines(CTLine* lines, size_t count);

// Writes every Dirty line of the page to the temporary ticket: appended when its number is
// past the temporary header's DetailCount, otherwise rewritten; all in one transaction
// (WriteDetailsTogether, ics/icbatch.h), the caller's when one is open. Sets TicketChanged.
void WriteDirtyLines();

// Clears the page and its copy, numbers the positions from PageFirst and reads the lines
// PageFirst onwards into positions 1 to PageSize while reads succeed; copies the page to
// PrevLinePage. Repaints block (FieldPut 0) when block is given.
void LoadLinePage(host::ScreenBlock* block);

// Moves the page: direction -1 back one page, +1 forward one page, 0 to the page of line n.
// Writes the dirty lines first. CurLine becomes the first free position (forward), line
// n's position (to n) or 1 (back).
void ScrollLines(int direction, int16_t n, host::ScreenBlock* block);

// The first position (1..PageSize) whose InUse is clear; PageSize + 1 when the page is full.
int16_t FirstFreeLine();

// F5 on position CurLine: zeroes the line's amount (Extension for an item line) and passes
// the change to adjustTotal, writes the dirty lines and deletes the line from the temporary
// ticket in one transaction, and reloads the page. Does nothing on a line without an amount (or quantity).
void DeleteLine(host::ScreenBlock* block, void (*adjustTotal)(const CTLine& removed));

// F6: writes the dirty lines, asks a line number (1 to the ticket's DetailCount) and moves
// the page there. Returns the number chosen, 0 when none.
int16_t ReviewLine(host::ScreenBlock* block);

// The sum of amountOf over every line of the temporary ticket (TempHeader), read in order;
// zero for a ticket without lines. A failed read ends the program (CheckICStatus).
host::Decimal10 SumOfTicketLines(host::Decimal10 (*amountOf)(CTLine& line));
