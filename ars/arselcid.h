// ARSELCID: pick a customer from a list, all by number or those whose name starts with a
// text.
//
// Result code: 0 a customer was picked and record holds it; 3 the user left with Escape;
// 34 no customer in the range, after message 1 (kind 2, "SelectCustNum") has been shown.
// Whenever nothing was picked record is unchanged.
#pragma once

#include <cstdint>

#include "ars/arcust.h"
#include "host/fields.h"

// The name pattern of SelectCustByName: text cut before its first comma when the comma is
// not its first character ("SMITH, JOHN" searches "SMITH"), then cut to 40 with "*" as the
// 40th character when that long, else with "*" appended when it has none.
host::PStr<40> CustNamePattern(const host::Str80& text);

// Lists every customer by number (0 to 1000000).
void SelectCustNum(uint8_t& result, ARCustomer& record);

// Lists the customers whose name matches CustNamePattern(text), by name (key 2, which
// folds case: "sm" lists SMITH).
void SelectCustByName(uint8_t& result, const host::Str80& text, ARCustomer& record);
