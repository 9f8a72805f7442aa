// RCPAGE: the page of three receipt lines that screen 2 shows, held in memory over the
// receipt's lines in the workstation's temporary detail file: emptied, loaded, written back,
// moved to the page of a line; lines deleted and reviewed; the field states of a page line.
//
// Page line k (1 to 3) is LinePage[k] with its previous values in PrevLinePage[k]; it shows
// receipt line LineNo[k] = FirstLine + k - 1 (brisel/brisel.h). Only the page is in memory;
// receipt line i is the i-th line of the temporary chain, read by position. A page line that
// was never stored is appended when the page is written, unless it is empty.
#pragma once

#include <cstdint>

// The three page lines and their previous values := zero bytes, numbered from FirstLine; the
// order number offered to a new line counts as typed again (PODefaulted false).
void ClearPage();

// ClearPage (FirstLine at least 1), then receipt lines FirstLine onwards into the page lines
// while there are any; the previous values follow; each page line's serial fields and field
// states are set up.
void LoadPage();

// On screen 2 only: each page line back into the temporary chain, one transaction a line:
// a stored line rewritten at its place, a new one appended unless it is empty. A failed write
// ends the program.
void WritePage();

// WritePage, then the page that holds receipt line n (the first page for n below 2), loaded;
// KeyCode := 8.
void ShowPageOf(int16_t n);

// True when page line k is empty: no item ID, no description and no order number that was
// typed (an order number offered by PODefaulted does not count).
bool LineIsEmpty(int16_t k);

// The first empty page line (1 to 3), 0 when none is.
int16_t FirstEmptyLine();

// The cursor to page line k's field that corresponds to field f of page line 1 (GoToField).
void GoToLineField(int16_t f, int16_t k);

// Which of page line k's fields may be entered and which of its "*" labels are shown: a line
// brought from the receipt's order has its order number, item, description and part number
// shown only and its canceled quantity enterable, no "*"; another line with an order number
// its description shown only and its canceled quantity enterable; a line without an order no
// canceled quantity and no "*" before "Part No..". Passed to the host.
void SetLineFieldStates(int16_t k);

// F5 on page line CurLine. After WritePage: a line that was never stored shows message 75 and
// stays; otherwise, on "Delete OK? (Y/N)", its amount, details and serial numbers leave the
// receipt, it is deleted from the chain (the lines after it move up) and the page is loaded
// again, the cursor on the first field of an empty page line. deleted: the line was deleted.
void DeleteLine(bool& deleted);

// F6: WritePage, then "Line Number" (1 to the receipt's number of lines, offered the current
// line, or the one before it when the current line is not in use); the page of the line
// answered is shown with the cursor on its first field. 0 changes nothing.
void ReviewLine();
