// TAVRO9: the adjustment ("A") ticket screen.
//
// An adjustment has an optional customer and a description and no lines; accepting the
// description saves the ticket and the payment screen follows.
#include "tavro/tavro9.h"

#include <iterator>

#include "frame/frame.h"
#include "host/forms.h"
#include "ics/icfile.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavroa.h"
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO9";
constexpr uint8_t kFormNo = 70;

enum : int16_t {
  kFCustomerNo = kTopFieldCount,
  kFCustomerName,
  kFDescription,
  kFieldCount
};

LabelEntry Labels[kTopLabelCount + 2];
FieldEntry Fields[kFieldCount];
ValueEntry Values[kFieldCount];
ScreenBlock Block{};

ScreenBlock& AdjustmentBlock() {
  if (Block.LabelTable != nullptr) return Block;
  TicketTopRows(Labels, Fields, Values, kFormNo, 17);
  Labels[kTopLabelCount] = {4, 9, 1, 1, 13, kFormNo, "* Customer ID"};
  Labels[kTopLabelCount + 1] = {6, 10, 1, 1, 11, kFormNo, "Description"};
  Fields[kFCustomerNo] = {23, 9, 1, 6, kFormNo * 100 + kFCustomerNo, 0, kFmtLimitedNumber, 0, {}};
  Fields[kFCustomerNo].Param.Limit32 = 999999;
  Fields[kFCustomerName] = {31, 9, 1, 40, kFormNo * 100 + kFCustomerName, 0, kFmtText, 0, {}};
  Fields[kFDescription] = {23, 10, 1, 40, kFormNo * 100 + kFDescription, 0, kFmtText, 0, {}};
  Values[kFCustomerNo] = {&CurTicket.CustomerNo, &PrevTicket.CustomerNo};
  Values[kFCustomerName] = {&CurTicket.CustomerName, &PrevTicket.CustomerName};
  Values[kFDescription] = {&CurTicket.Description, &PrevTicket.Description};
  Block = ScreenBlockOf(Labels, std::size(Labels), Fields, Values, kFieldCount);
  return Block;
}

// Validates the field the cursor is on. True when the screen is done: the ticket saved
// (the payment screen follows) or another ticket type or ticket takes over.
bool ValidateField(ScreenBlock& block, int16_t field) {
  switch (field) {
    case kTopTicketNo: {
      PStr<8> before = PrevTicket.TicketNo;
      EnterTicketNo(block, field, kWhere);
      if (!FieldOK || StrEqual(CurTicket.TicketNo, before)) return false;
      if (CurTicket.TicketType.empty() || CurTicket.TicketType[0] != 'A') {
        TypeChanged = 1;
        return true;
      }
      return false;
    }
    case kTopTicketType:
      EnterTicketType(block, field, kWhere);
      return TypeChanged != 0;
    case kFCustomerNo:
      EnterCustomerNo(block, kFCustomerNo, kFCustomerName, kWhere);
      return false;
    case kFCustomerName:
      EnterCustomerName(block, kFCustomerNo, kFCustomerName, kWhere);
      return false;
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
  ScreenBlock& block = AdjustmentBlock();
  PageFirst = 1;
  PageSize = kPageMax;
  PrevTicket = CurTicket;
  TavroScreenBegin(block);
  int16_t field = kFCustomerNo;
  for (;;) {
    HeaderKeyLine(true);
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    TicketKeyAnswer answer = AnswerTicketKey(block);
    if (answer == TicketKeyAnswer::kLeave) return;
    if (answer == TicketKeyAnswer::kStay) continue;
    switch (KeyCode) {
      case kTKEscape:
        TavroEscape();
        continue;
      case kTKPrevPage:
        continue;
      default:
        break;
    }
    if (ValidateField(block, field)) return;
    if (!FieldOK) continue;
    if (KeyCode == kTKFinish || KeyCode == kTKNextPage) {
      field = kFDescription;
      continue;
    }
    FieldNext(block, field, KeyCode);
  }
}
