// tavro4: the invoice header screen.
#include "tavro/tavro4.h"

#include <cstring>
#include <string>

#include "frame/frame.h"
#include "host/forms.h"
#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icpo.h"
#include "ics/icsalesp.h"
#include "ics/icselso.h"
#include "ics/icselsp.h"
#include "ics/icsohdr.h"
#include "ics/icunit.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavroa.h"

using namespace host;

namespace {

// Where-text of the messages raised from this screen. EnterSalesperson and EnterSalesOrder take
// theirs as a parameter instead, so each caller's own text goes out with the message.
constexpr const char* kWhere = "tavro4";

// The fields after rows 4 and 5 and the customer.
enum : int16_t {
  // The shared fields end at kTypeCustomerName = 7, so these run from 8 to kFTaxAmount = 16. Each
  // salesperson name must directly follow its ID, because ValidateField redraws the pair as field
  // and field + 1.
  kFSalesperson = kTypeCustomerName + 1,
  kFSalespersonName,
  kFSalesperson2,
  kFSalesperson2Name,
  kFDescription,
  kFSalesOrder,
  kFTaxable,
  kFTicketAmount,
  kFTaxAmount,
};

// The ticket holds only the salesperson IDs. These buffers hold the names on display, and the form
// keeps pointers to them, so they must live as long as Form.
PStr<40> SalespersonName{};
PStr<40> Salesperson2Name{};

ScreenForm Form{.FormNo = 74, .FirstCode = 7400};

void DeclareHeader(ScreenForm& form) {
  // Fields are declared in number order: 0 to 5 here, 6 and 7 by DeclareTypeCustomer, which needs
  // these before it, then 8 to 16.
  DeclareTicketTop(form, {.NameColumn = 18, .NameWidth = 30});
  AddLabels(form, {{.Column = 4, .Row = 8, .Text = "* Customer ID"},
                   {.Column = 4, .Row = 11, .Text = "*"},
                   {.Column = 6, .Row = 11, .Text = "Salesperson"},
                   {.Column = 4, .Row = 12, .Text = "*"},
                   {.Column = 6, .Row = 12, .Text = "2nd Salesperson"},
                   {.Column = 6, .Row = 13, .Text = "Description"},
                   {.Column = 4, .Row = 14, .Text = "*"},
                   {.Column = 6, .Row = 14, .Text = "Sales Order No"},
                   {.Column = 6, .Row = 16, .Text = "Invoice Taxable?"},
                   {.Column = 6, .Row = 17, .Text = "Invoice Total"},
                   {.Column = 6, .Row = 18, .Text = "Tax Amount"}});
  DeclareTypeCustomer(form, {.Row = 8, .NumberColumn = 24, .NameColumn = 32});
  AddFields(form, {
      {.No = kFSalesperson, .Column = 24, .Row = 11, .Width = 3, .Format = kFmtText,
       .Current = &CurTicket.Salesperson, .Previous = &PrevTicket.Salesperson},
      {.No = kFSalespersonName, .Column = 29, .Row = 11, .Width = 40, .Format = kFmtText,
       .Flags = kFieldDisplayOnly, .Current = &SalespersonName},
      {.No = kFSalesperson2, .Column = 24, .Row = 12, .Width = 3, .Format = kFmtText,
       .Current = &CurTicket.Salesperson2, .Previous = &PrevTicket.Salesperson2},
      {.No = kFSalesperson2Name, .Column = 29, .Row = 12, .Width = 40, .Format = kFmtText,
       .Flags = kFieldDisplayOnly, .Current = &Salesperson2Name},
      {.No = kFDescription, .Column = 24, .Row = 13, .Width = 40, .Format = kFmtText,
       .Current = &CurTicket.Description, .Previous = &PrevTicket.Description},
      {.No = kFSalesOrder, .Column = 24, .Row = 14, .Width = 8, .Format = kFmtText,
       .Current = &CurTicket.SalesOrderNo, .Previous = &PrevTicket.SalesOrderNo},
      {.No = kFTaxable, .Column = 24, .Row = 16, .Width = 1, .Format = kFmtYesNo,
       .Current = &CurTicket.Taxable, .Previous = &PrevTicket.Taxable},
      {.No = kFTicketAmount, .Column = 24, .Row = 17, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Current = &CurTicket.TicketAmount, .Previous = &PrevTicket.TicketAmount},
      {.No = kFTaxAmount, .Column = 24, .Row = 18, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Current = &CurTicket.TaxAmount, .Previous = &PrevTicket.TaxAmount},
  });
}

bool HasStar(PStrArg text) { return text.view().find('*') != std::string_view::npos; }

// The name of the salesperson id as the screen shows it: empty for an empty ID or one not
// on file.
PStr<40> NameOfSalesperson(const PStr<3>& id) {
  PStr<40> name{};
  if (id.empty()) return name;
  ICSalespRecord record{};
  record.SalespersonID = id;
  Status status = kStatusOk;
  ReadICSalesp(record, kReadEqual, status);
  if (status == kStatusOk) {
    // SalespersonDeleted is not looked at here: a stored ticket still shows the name of a
    // salesperson deleted since, while EnterSalesperson refuses that ID as a new entry.
    name = record.SalespersonName;
  } else if (status != kStatusNotFound) {
    CheckICStatus(status, "rdSalesP");
  }
  return name;
}

// Needed whenever CurTicket is replaced as a whole (on entry to the screen and after another
// invoice is opened on it), or the names of the ticket before would stay beside the new IDs.
void ShowSalespersonNames() {
  SalespersonName = NameOfSalesperson(CurTicket.Salesperson);
  Salesperson2Name = NameOfSalesperson(CurTicket.Salesperson2);
}

// A change of a field taken as typed.
template <typename T>
void TakeAsTyped(T& current, T& previous) {
  // The whole object is compared byte for byte, which lets one template serve text, flag and
  // amount fields. Taking the value into previous afterwards keeps a second pass over the field
  // from counting as another change.
  if (std::memcmp(&current, &previous, sizeof(T)) == 0) return;
  TicketChanged = 1;
  previous = current;
}

// Validates the field the cursor is on; FieldOK tells the result. True when the screen
// must give way (another ticket type, another ticket, the batch).
bool ValidateField(ScreenBlock& block, int16_t field) {
  // The ticket number, ticket type and customer fields are settled here first; only kOther reaches
  // the switch on this screen's own fields.
  switch (EnterSharedField(block, field, 'I', kWhere)) {
    case SharedField::kLeave:
      return true;
    case SharedField::kReopened:
      ShowSalespersonNames();
      FieldPut(block, 0);
      return false;
    case SharedField::kDone:
      return false;
    case SharedField::kOther:
      break;
  }
  switch (field) {
    case kFSalesperson:
    case kFSalesperson2: {
      bool first = field == kFSalesperson;
      PStr<3>& current = first ? CurTicket.Salesperson : CurTicket.Salesperson2;
      PStr<3>& previous = first ? PrevTicket.Salesperson : PrevTicket.Salesperson2;
      // The other field's ID is taken from CurTicket, whichever of the two is being entered, so a
      // duplicate is refused on the field changed last.
      const PStr<3>& other = first ? CurTicket.Salesperson2 : CurTicket.Salesperson;
      if (KeyCode == kTKList) ListPattern(current);
      // Must be worked out before the call, which copies an ID accepted from the file into
      // previous. The comparison is with the text as typed: "J*" over JD counts as a change even
      // when JD is picked again.
      bool changed = StrDiffer(current, previous);
      if (!EnterSalesperson(current, previous, other, first ? SalespersonName : Salesperson2Name,
                            kWhere)) {
        FieldOK = 0;
      } else if (changed) {
        TicketChanged = 1;
      }
      // Both fields are redrawn whatever the result: a refusal has put the old ID back in current,
      // and a pick has replaced the pattern and filled the name.
      FieldPut(block, field);
      FieldPut(block, static_cast<int16_t>(field + 1));
      return false;
    }
    case kFDescription:
      TakeAsTyped(CurTicket.Description, PrevTicket.Description);
      return false;
    case kFSalesOrder: {
      if (KeyCode == kTKList) ListPattern(CurTicket.SalesOrderNo);
      // Taken before the call for the same reason as with the salespersons: acceptance makes
      // current and previous equal.
      bool changed = StrDiffer(CurTicket.SalesOrderNo, PrevTicket.SalesOrderNo);
      if (!EnterSalesOrder(CurTicket.SalesOrderNo, PrevTicket.SalesOrderNo, kWhere)) {
        FieldOK = 0;
      } else if (changed) {
        TicketChanged = 1;
      }
      FieldPut(block, field);
      return false;
    }
    case kFTaxable:
      TakeAsTyped(CurTicket.Taxable, PrevTicket.Taxable);
      return false;
    case kFTicketAmount:
      TakeAsTyped(CurTicket.TicketAmount, PrevTicket.TicketAmount);
      return false;
    case kFTaxAmount:
      TakeAsTyped(CurTicket.TaxAmount, PrevTicket.TaxAmount);
      return false;
    default:
      return false;
  }
}

}  // namespace

// Settles the easy cases first (unchanged, empty), then finds the record by list or by key, and
// passes both results through the same checks. Neither TicketChanged nor FieldOK is touched; the
// caller sets them from the return value.
bool EnterSalesperson(PStr<3>& current, PStr<3>& previous, const PStr<3>& other,
                      PStr<40>& name, const char* where) {
  // An unchanged ID is accepted without a read, so moving through the field on an old ticket never
  // fails over a salesperson deleted since.
  if (StrEqual(current, previous)) return true;
  if (current.empty()) {
    name.clear();
    return true;
  }
  ICSalespRecord record{};
  record.SalespersonID = current;
  bool found = false;
  if (HasStar(current)) {
    uint8_t result = 0;
    SelectSalesperson(result, record);
    // Result 3 is Escape and refuses without a message. 0 is a pick, and any other result falls
    // through to message 11.
    if (result == 3) {
      current = previous;
      return false;
    }
    found = result == 0;
  } else {
    Status status = kStatusOk;
    ReadICSalesp(record, kReadEqual, status);
    // Not found is an ordinary answer and leads to message 11; only other failures go to
    // CheckICStatus.
    if (status != kStatusOk && status != kStatusNotFound) CheckICStatus(status, "rdSalesP");
    found = status == kStatusOk;
  }
  if (!found || record.SalespersonDeleted) {
    TicketMessage(11, where);
    current = previous;
    return false;
  }
  // The ID from the record is compared, not the typed text, so a duplicate picked through a
  // pattern is caught too. Two empty IDs never get here, as an empty one is accepted above.
  if (StrEqual(record.SalespersonID, other)) {
    TicketMessage(203, where);
    current = previous;
    return false;
  }
  // Replaces what was typed, such as the pattern "R*", with the record's ID.
  current = record.SalespersonID;
  previous = current;
  name = record.SalespersonName;
  return true;
}

// Follows the same pattern as EnterSalesperson, but an order number has a key form that differs
// from what is typed, so it is formatted on both paths before it is stored.
bool EnterSalesOrder(PStr<8>& current, PStr<8>& previous, const char* where) {
  if (StrEqual(current, previous)) return true;
  if (current.empty()) {
    previous = current;
    return true;
  }
  SOHeaderRecord order{};
  order.SONumber = current;
  if (HasStar(current)) {
    uint8_t result = 0;
    SelectSalesOrder(result, order);
    if (result != 0) {
      // Escape (3) stays silent; any other result without a pick is reported like a number not on
      // file.
      if (result != 3) TicketMessage(164, where);
      current = previous;
      return false;
    }
    FormatPONumber(order.SONumber);
  } else {
    // The read is by equal key, so the number must be in key form first: "5001" is shown
    // afterwards at the right of the 8-wide field, with four blanks before it.
    FormatPONumber(order.SONumber);
    Status status = kStatusOk;
    KeyedRead(status, ICHandle(kICSOHdrFile, 1), &order, kReadEqual);
    if (status == kStatusNotFound) {
      TicketMessage(164, where);
      current = previous;
      return false;
    }
    CheckICStatus(status, "rdSO");
  }
  current = order.SONumber;
  previous = current;
  return true;
}

// Edits one field at a time: EditHeaderField is given ValidateField for the entry, and its answer
// decides whether to leave, stay on the field or go on. It returns either because the screen must
// give way or because the header is accepted, and the main loop tells these apart by KeyCode and
// the ticket flags.
void InvoiceHeaderScreen() {
  ScreenBlock& block = FormBlock(Form, DeclareHeader);
  // A ticket whose type has just been changed to an invoice starts as a taxable one (an
  // invoice opened from another type's screen comes as it was stored).
  if (KeyCode == kTKStart && TicketChanged) {
    // Both copies are set, so that passing the field without typing is not taken by TakeAsTyped
    // for a change.
    CurTicket.Taxable = 1;
    PrevTicket.Taxable = 1;
  }
  ShowSalespersonNames();
  TavroScreenBegin(block);
  // Entry starts at the customer; the ticket number and type above it are reached by moving up.
  int16_t field = kTypeCustomerNo;
  for (;;) {
    TicketKeyAnswer answer = EditHeaderField(block, field, ValidateField);
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    // The header is accepted past its last field, or with End (finish) and PgDn.
    if (KeyCode == kTKFinish || KeyCode == kTKNextPage ||
        (field == kFTaxAmount && (KeyCode == kTKEnter || KeyCode == kTKDown)))
      return;
    FieldNext(block, field, KeyCode);
  }
}
