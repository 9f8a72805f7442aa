// TAVRODST: the screen of the expense, received-on-account and deposit tickets, with a page
// of ten distribution lines whose amounts must add up to the ticket's total.
//
// A distribution screen is described by a DistLayout (its labels, the places of its header
// fields and the columns of its lines) and the rules of its reference fields; the engine
// declares the form once, runs the fields, keeps "Total Distributed" by difference, scrolls
// the lines and, when the lines are ended with the totals equal, saves the ticket so that the
// payment screen follows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "host/decimal.h"
#include "host/screenblock.h"
#include "host/text.h"
#include "ics/icct.h"
#include "tavro/tavro1.h"

// ---- Distribution screens ----------------------------------------------------------------

inline constexpr int kDistLines = 10;  // lines on the page, rows 12 to 21

// The fields after rows 4 and 5 and the customer (row 7).
enum : int16_t {
  kDistDescription = kTypeCustomerName + 1,
  kDistTotalAmount,
  kDistFirstLine,  // the first field of line position 1 (its line number)
};

// One reference column of a line: where it is drawn and the CTLine field it edits.
struct DistRefColumn {
  uint8_t Column = 0;
  uint8_t Width = 0;
  host::FieldFormat Format = host::kFmtText;
  size_t Offset = 0;  // of the field in CTLine
};

// A distribution screen, declared with designated initialisers.
struct DistLayout {
  char Type = 0;                // 'E', 'R' or 'D'
  const char* Where = nullptr;  // module name in messages
  // The labels of rows 7 to 11 and 23 (after those of rows 4 and 5).
  std::span<const host::LabelDecl> Labels;
  uint8_t CustomerNoColumn = 0, CustomerNameColumn = 0;  // row 7
  uint8_t DescriptionColumn = 0;                         // row 8
  uint8_t TotalAmountColumn = 0;                         // row 9
  uint8_t LineNoColumn = 0;
  std::span<const DistRefColumn> Refs;  // the reference fields of a line, 1 or 2
  uint8_t AmountColumn = 0;
  uint8_t DistributedColumn = 0;  // row 23
  // The rule of reference field k (1..Refs.size()) of the line at position p, for the field
  // just edited (KeyCode tells the key). Clears FieldOK to refuse.
  void (*EnterReference)(host::ScreenBlock& block, int16_t field, int16_t p, int k) = nullptr;
  // True when the line names an account, invoice or sales order.
  bool (*HasReference)(const CTLine& line) = nullptr;
  // Leaving the customer fields: true when the ticket may go on without a customer on
  // file; otherwise the rule has shown its message (and restored what it restores). None:
  // any customer will do.
  bool (*CustomerLeft)(host::ScreenBlock& block, const host::PStr<40>& prevName,
                       int32_t prevNo) = nullptr;
};

// "Total Distributed": the sum of the line amounts of the ticket on screen.
extern host::Decimal10 TotalDistributed;

// The line amount of an expense, received-on-account or deposit line (the same bytes in
// all three).
host::Decimal10& LineAmountOf(CTLine& line);

// The first field of line position p (1..10) on a screen of layout.
int16_t DistLineField(const DistLayout& layout, int16_t p);

// Runs the screen once for CurTicket and returns to the main loop: with the ticket saved
// (lines ended, totals equal: the payment screen follows), or with RestartTicket,
// TypeChanged or BackToBatch set. The form (FormNo and FirstCode given) is declared from
// layout on first use.
void RunDistributionScreen(const DistLayout& layout, host::ScreenForm& form);
