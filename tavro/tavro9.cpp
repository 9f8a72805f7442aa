// TAVRO9: the adjustment ("A") ticket screen.
//
// An adjustment has an optional customer and a description and no lines; accepting the
// description saves the ticket and the payment screen follows.
#include "tavro/tavro9.h"

#include "frame/frame.h"
#include "host/forms.h"
#include "ics/icfile.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavroa.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO9";

enum : int16_t { kFDescription = kTypeCustomerName + 1 };

ScreenForm Form{.FormNo = 70, .FirstCode = 7000};

void DeclareAdjustment(ScreenForm& form) {
  DeclareTicketTop(form, {});
  AddLabels(form, {{.Column = 4, .Row = 9, .Text = "* Customer ID"},
                   {.Column = 6, .Row = 10, .Text = "Description"}});
  DeclareTypeCustomer(form, {.Row = 9, .NumberColumn = 23, .NameColumn = 31});
  AddFields(form, {{.No = kFDescription, .Column = 23, .Row = 10, .Width = 40, .Format = kFmtText,
                    .Current = &CurTicket.Description, .Previous = &PrevTicket.Description}});
}

// Validates the field the cursor is on. True when the screen is done: the ticket saved
// (the payment screen follows) or another ticket type or ticket takes over.
bool ValidateField(ScreenBlock& block, int16_t field) {
  SharedField shared = EnterSharedField(block, field, 'A', kWhere);
  if (shared != SharedField::kOther) return shared == SharedField::kLeave;
  switch (field) {
    case kFDescription:
      if (CurTicket.Description.empty()) {
        TicketMessage(18, kWhere);
        FieldOK = 0;
        CurTicket.Description = PrevTicket.Description;
        FieldPut(block, field);
        return false;
      }
      if (StrDiffer(CurTicket.Description, PrevTicket.Description)) TicketChanged = 1;
      if (KeyCode == kTKUp) {
        PrevTicket.Description = CurTicket.Description;
        return false;
      }
      SaveTicket();
      return true;
    default:
      return false;
  }
}

}  // namespace

void AdjustmentScreen() {
  ScreenBlock& block = FormBlock(Form, DeclareAdjustment);
  PageFirst = 1;
  PageSize = kPageMax;
  PrevTicket = CurTicket;
  TavroScreenBegin(block);
  int16_t field = kTypeCustomerNo;
  for (;;) {
    TicketKeyAnswer answer = EditHeaderField(block, field, ValidateField);
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    if (KeyCode == kTKFinish || KeyCode == kTKNextPage) {
      field = kFDescription;
      continue;
    }
    FieldNext(block, field, KeyCode);
  }
}
