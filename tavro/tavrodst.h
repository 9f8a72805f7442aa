// TAVRODST: what the ticket screens of the expense, received-on-account, deposit and
// adjustment tickets share: rows 4 and 5 (location, date, ticket number and type), and the
// screen of the three types with a page of ten distribution lines whose amounts must add up
// to the ticket's total.
//
// A distribution screen is described by a DistLayout (its labels, the places of its header
// fields and the columns of its lines) and the rules of its reference fields; the engine
// builds the form once, runs the fields, keeps "Total Distributed" by difference, scrolls the
// lines and, when the lines are ended with the totals equal, saves the ticket so that the
// payment screen follows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/screenblock.h"
#include "host/text.h"
#include "ics/icct.h"

// ---- Rows 4 and 5 ------------------------------------------------------------------------

inline constexpr int kTopLabelCount = 6;
inline constexpr int kTopFieldCount = 6;

// The fields of rows 4 and 5, numbered 0 to 5 on every ticket screen of these types.
enum : int16_t {
  kTopLocation = 0,
  kTopLocationName,
  kTopDate,
  kTopNumberLocation,
  kTopTicketNo,
  kTopTicketType,
};

// Fills labels[0..5] and fields/values[0..5]: "Location" with the location ID and name (the
// name at nameColumn), "Date" with the batch date, "*" "Ticket Number" with the location ID
// and the ticket number, "*" "Ticket Type" with the type.
void TicketTopRows(host::LabelEntry* labels, host::FieldEntry* fields, host::ValueEntry* values,
                   uint8_t formNo, uint8_t nameColumn);

// Shows a numbered error message with the screen's where-text.
void TicketMessage(int16_t number, host::PStrArg where);

// ---- Distribution screens ----------------------------------------------------------------

inline constexpr int kDistLines = 10;        // lines on the page, rows 12 to 21
inline constexpr int kDistMaxRefs = 2;       // reference fields of a line
inline constexpr int kDistMaxLabels = 16;
inline constexpr int kDistMaxFields = kTopFieldCount + 4 + kDistLines * (2 + kDistMaxRefs) + 1;

// The fields after rows 4 and 5.
enum : int16_t {
  kDistCustomerNo = kTopFieldCount,
  kDistCustomerName,
  kDistDescription,
  kDistTotalAmount,
  kDistFirstLine,  // the first field of line position 1 (its line number)
};

// One reference column of a line: where it is drawn and the CTLine field it edits.
struct DistRefColumn {
  uint8_t Column;
  uint8_t Width;
  uint8_t Format;  // host::FieldFormat
  size_t Offset;   // of the field in CTLine
};

struct DistLayout {
  char Type;              // 'E', 'R' or 'D'
  const char* Where;      // module name in messages
  uint8_t FormNo;
  uint8_t NameColumn;     // of the location name on row 4
  // The labels of rows 7 to 11 and 23 (after the six of rows 4 and 5).
  const host::LabelEntry* Labels;
  int LabelCount;
  uint8_t CustomerNoColumn, CustomerNameColumn;        // row 7
  uint8_t DescriptionColumn;                           // row 8
  uint8_t TotalAmountColumn;                           // row 9
  uint8_t LineNoColumn;
  DistRefColumn Refs[kDistMaxRefs];
  int RefCount;
  uint8_t AmountColumn;
  uint8_t DistributedColumn;                           // row 23
  // The rule of reference field k (1..RefCount) of the line at position p, for the field
  // just edited (KeyCode tells the key). Clears FieldOK to refuse.
  void (*EnterReference)(host::ScreenBlock& block, int16_t field, int16_t p, int k);
  // True when the line names an account, invoice or sales order.
  bool (*HasReference)(const CTLine& line);
  // Leaving the customer fields: true when the ticket may go on without a customer on
  // file; otherwise the rule has shown its message (and restored what it restores).
  bool (*CustomerLeft)(host::ScreenBlock& block, const host::PStr<40>& prevName,
                       int32_t prevNo);
};

// The form of one distribution screen, built by the engine on first use.
struct DistForm {
  host::LabelEntry Labels[kDistMaxLabels];
  host::FieldEntry Fields[kDistMaxFields];
  host::ValueEntry Values[kDistMaxFields];
  host::ScreenBlock Block;
  int16_t FieldCount;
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
// TypeChanged or BackToBatch set.
void RunDistributionScreen(const DistLayout& layout, DistForm& form);
