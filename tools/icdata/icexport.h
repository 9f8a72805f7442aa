// The data-set tool's export of posted documents for the programs that post them onwards.
//
// Tickets: the permanent counter tickets (ICCTHDR) with their lines and their payment record
// (ICCTMP). Receipts: the stored receipts (ICRCPTHD) with their details. Both are filtered by
// the document's date (TicketDate, ReceiptDate) within a range, bounds included, and come in
// key order.
//
// JSON: one document a line, its header fields, "Lines" and, for tickets, "Payment" (null
// when the ticket has none). CSV: a header row, then one row per line with the document's
// fields repeated ("LineNo" 0 and empty line fields for a document without lines); line
// fields are named "Line.Field", payment fields "Payment.Field", array elements "Field[i]".
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

enum class ExportKind { Tickets, Receipts };

// Writes the documents of the open data set dated from..to (0: no bound) to out. Returns true;
// false with error when a file could not be read.
bool ExportDocuments(ExportKind kind, int32_t from, int32_t to, bool csv, std::ostream& out,
                     std::string& error);
