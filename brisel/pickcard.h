// PICKCARD: a scrolling list of numbered items in the open window.
//
// The text of each item is made by the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The text of item (1-based) of the list.
using PickCardText = std::function<std::string(int16_t item)>;

// Shows min(rows, count) items, one a row from the current window position down, each as
// text(item) cut or padded to width characters; the item under the cursor is marked. Starts
// on item 1. Keys: Home the first item, End the last, PgDn and PgUp a page, Up and Down one
// item (scrolling at the top and bottom row). Any other key ends the list: result := its code,
// and with Enter (0) position := the item under the cursor; otherwise position := 0. The
// rows are left as drawn; the caller closes the window.
void PickCard(int16_t rows, int16_t width, int16_t count, const PickCardText& text,
              int16_t& position, int16_t& result);
