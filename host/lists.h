// Pick lists: a window over a keyed file between a low and a high key record.
//
// A list shows one line per record whose key lies between the key of the low record and the
// key of the high record (both inclusive), in key order, described by a table of columns. It
// reads only the records it shows, so a list over a million records opens as fast as one over
// ten. Keys: Up and Down move the cursor (scrolling at the edges), PgUp and PgDn a page, Home
// and End the first and last record of the range, Enter picks, Escape leaves. In the full-screen
// list a labelled function key ends the list with its code and the record under the cursor, or
// acts on that record with the list left on the screen (ListKeyAction); the window list ignores
// function keys.
//
// Result byte: 0 a record was picked and the caller's record holds it; 3 the user left with
// Escape; 34 no record in the range; a function key's code. On 3 and 34 the caller's record is
// left as it was. Status failures of the file end the list with result 34 (nothing to show).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/fields.h"
#include "host/text.h"

namespace host {

// Column descriptor, 6 bytes, one per column in display order.
//
//   offset  width  meaning
//   0       2      byte offset of the field in the record
//   2       1      column of the list line where the value starts, from 1
//   3       1      display width in characters
//   4       2      value type (ListValueType)
struct ListColumn {
  U16 Offset;
  uint8_t Column;
  uint8_t Width;
  U16 Type;
};
static_assert(sizeof(ListColumn) == 6);
static_assert(offsetof(ListColumn, Offset) == 0 && offsetof(ListColumn, Column) == 2 &&
              offsetof(ListColumn, Width) == 3 && offsetof(ListColumn, Type) == 4);

enum ListValueType : uint16_t {
  kListFlag = 0,     // one byte: 0 blank, 1 "Y", a printable character as itself
  kListInt16 = 2,    // 16-bit signed, right-aligned
  kListText = 3,     // PStr, left-aligned
  kListAmount = 5,   // Decimal10, right-aligned with 2 decimals
  kListInt32 = 6,    // 32-bit signed, right-aligned
  kListDate = 7,     // 32-bit date, MM/DD/YY
  kListAccount = 8,  // ledger account number (three 16-bit parts), A-B-C
};

// The descriptor of a column: the field at offset of the record, shown from column (from 1)
// in width characters as a value of type.
constexpr ListColumn ListColumnOf(size_t offset, uint8_t column, uint8_t width, uint16_t type) {
  ListColumn c{};
  c.Offset.set(static_cast<uint16_t>(offset));
  c.Column = column;
  c.Width = width;
  c.Type.set(type);
  return c;
}

constexpr uint8_t kListPicked = 0;
constexpr uint8_t kListEscape = 3;
constexpr uint8_t kListEmpty = 34;

// The list in a framed window (left, top, right, bottom as WinOpen) over key keyNo of the
// keyed file at path: the header line on the window's first inner row, then one line per
// record. lowRecord and highRecord are records of the file whose key fields bound the range;
// the picked record is copied into lowRecord. The screen is as before when the list ends.
void ListPick(PStrArg path, int16_t keyNo, int16_t columnCount, PStrArg header,
              const ListColumn* columns, int16_t left, int16_t top, int16_t right, int16_t bottom,
              void* lowRecord, const void* highRecord, uint8_t& result);

// What a labelled function key of the full-screen list does while the list stays drawn
// behind it (a question, a deletion): called with the key's code once the record under the
// cursor is in the caller's record, with the list's window current. True: the list goes on,
// its page read again from the file, which the action may have changed (the page from its
// first line or the record now after it, the cursor on the same line of the window, or on
// the last line when fewer remain; result 34 when the range is left empty); false: the list
// ends with the key's code.
using ListKeyAction = std::function<bool(int16_t code)>;

// The full-screen list (rows 1 to 24, the function-key line kept) over an open key handle of
// the caller's, whose records are recordLength bytes (the size of the caller's record). The
// handle's position is left wherever the list last read, or the action moved it. Without an
// action a labelled function key ends the list. Otherwise as ListPick.
void ListPickEx(int16_t handle, int16_t recordLength, int16_t columnCount, PStrArg header,
                const ListColumn* columns, void* lowRecord, const void* highRecord,
                uint8_t& result, const ListKeyAction& onKey = nullptr);

// The text of one list line for a record of recordLength bytes (columns placed at their start
// columns), width characters wide. A column that lies outside the record shows blank.
std::string ListLineText(const ListColumn* columns, int16_t columnCount, const void* record,
                         int recordLength, int width);

}  // namespace host
