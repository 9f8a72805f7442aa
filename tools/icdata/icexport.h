// The data-set tool's export of posted counter tickets and stored receipts.
//
// The programs that post counter tickets and receipts onwards take them from here: every
// permanent counter-ticket header (ICCTHDR) of a date range with its lines (ICCTDTL) and
// its payment record (ICCTMP), or every stored receipt (ICRCPTHD) of a date range with its
// details (ICRCPTDT). Field names are those of the dump (tools/icdata/icschema.h).
//
// JSON: one document per line, the header's fields, its "Lines" as a list, and for a ticket
// its "Payment" (null for a ticket without one).
// CSV: a header row, then one row per line of a document (a document without lines gives
// one row with the line columns empty). The columns are the header's fields, for tickets
// the payment's fields as "Payment.NAME", then "Line" (the line's position, from 1) and the
// line's fields as "Line.NAME". Array fields have one column per element, "NAME.1",
// "NAME.2", ... . Values are written as the dump writes them; a value holding a comma, a
// quote or a line break is quoted, with quotes doubled. A text that a spreadsheet would take
// for a formula (one that begins with "=", "+", "-" or "@") is written with a single quote
// before it, inside quotes ("'=A1"), so that it shows as text; numbers, amounts, dates and
// accounts are written as they are.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

enum class ExportKind : uint8_t { Tickets, Receipts };
enum class ExportFormat : uint8_t { Json, Csv };

// What to export: documents dated from `from` to `to` (day numbers, both included; 0 for
// no bound on that side).
struct ExportRequest {
  ExportKind kind = ExportKind::Tickets;
  int32_t from = 0;
  int32_t to = 0;
  ExportFormat format = ExportFormat::Json;
};

// Exports from the data set in dir to out, as the data set is at one moment (one read
// snapshot, whatever other workstations commit meanwhile). Returns 0; 2 with a line on err when dir is not
// a data set or a file cannot be read, or a document's chain of lines is broken (the data
// set then needs "icdata check"); what was written before stays written. The data set is
// closed afterwards.
int ExportDataSet(const std::string& dir, const ExportRequest& request, std::ostream& out,
                  std::ostream& err);
