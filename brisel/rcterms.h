// RCTERMS: the payment terms of a purchase order's terms text ("2/10 NET 30", "1.5/10TH NET
// EOM"), read into the terms of the vendor work record once per order.
#pragma once

#include <cstdint>

#include "host/fields.h"
#include "host/text.h"
#include "ics/icapvend.h"

// Reads the terms text into vendor's terms. The due and discount terms are cleared first
// (types empty, days 0); then
//   - a "/" in the text: the percentage before it (its first run of digits and ".", at most
//     two decimals and not over 100, else 0) becomes DiscPercent. A zero percentage gives the
//     discount terms "D" 0; otherwise the text after the "/" (up to its first "N" when it
//     holds "NET") gives the discount terms.
//   - "NET" in the text: the text after its "N" gives the due terms.
// Terms are read from a text (case folded) as "E" 0 when it holds "EOM", else "M" when it
// holds "TH" or "D", with its first run of digits as the days (0 without digits).
// Without "/" DiscPercent is left as it was; without "NET" the due terms stay empty.
//   "2/10 NET 30"       2.00, discount "D" 10, due "D" 30
//   "1.5/10TH NET EOM"  1.50, discount "M" 10, due "E" 0
void ParseOrderTerms(host::PStrArg terms, APVendor& vendor);

// The terms of the order in OrderBuffer become the terms of VendorWork (ParseOrderTerms),
// once per order: nothing when TermsTaken is not empty (this order's terms were applied
// already) or CurWork has no PO number. TermsTaken := the order's terms text.
void ApplyOrderTerms();
