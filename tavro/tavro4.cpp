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
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "tavro4";
constexpr uint8_t kFormNo = 74;

enum : int16_t {
  kFTicketNo = 4,
  kFTicketType = 5,
  kFCustomerNo = 6,
  kFCustomerName,
  kFSalesperson,
  kFSalespersonName,
  kFSalesperson2,
  kFSalesperson2Name,
  kFDescription,
  kFSalesOrder,
  kFTaxable,
  kFTicketAmount,
  kFTaxAmount,
  kFieldCount
};

constexpr int kLabelCount = kTopLabelCount + 11;

PStr<40> SalespersonName{};
PStr<40> Salesperson2Name{};

LabelEntry Labels[kLabelCount];
FieldEntry Fields[kFieldCount];
ValueEntry Values[kFieldCount];
ScreenBlock Block{};

LabelEntry Label(uint8_t column, uint8_t row, const char* text) {
  return LabelEntry{column, row, 1, 1, static_cast<uint8_t>(std::char_traits<char>::length(text)),
                    kFormNo, text};
}

FieldEntry Field(int16_t f, uint8_t column, uint8_t row, uint8_t width, uint16_t flags,
                 uint8_t format) {
  return FieldEntry{column, row, 1, width, static_cast<uint16_t>(kFormNo * 100 + f), flags,
                    format, 0, {}};
}

ScreenBlock& HeaderBlock() {
  if (Block.LabelTable != nullptr) return Block;
  TicketTopRows(Labels, Fields, Values, kFormNo, 18);
  Fields[kTopLocationName].Width = 30;
  const LabelEntry rest[] = {
      Label(4, 8, "* Customer ID"), Label(4, 11, "*"),  Label(6, 11, "Salesperson"),
      Label(4, 12, "*"),            Label(6, 12, "2nd Salesperson"),
      Label(6, 13, "Description"),  Label(4, 14, "*"),  Label(6, 14, "Sales Order No"),
      Label(6, 16, "Invoice Taxable?"), Label(6, 17, "Invoice Total"),
      Label(6, 18, "Tax Amount"),
  };
  for (int i = 0; i < kLabelCount - kTopLabelCount; ++i) Labels[kTopLabelCount + i] = rest[i];

  auto put = [](int16_t f, uint8_t column, uint8_t row, uint8_t width, uint16_t flags,
                uint8_t format, void* current, void* previous) {
    Fields[f] = Field(f, column, row, width, flags, format);
    Values[f] = {current, previous};
  };
  put(kFCustomerNo, 24, 8, 6, 0, kFmtLimitedNumber, &CurTicket.CustomerNo,
      &PrevTicket.CustomerNo);
  Fields[kFCustomerNo].Param.Limit32 = 999999;
  put(kFCustomerName, 32, 8, 40, 0, kFmtText, &CurTicket.CustomerName, &PrevTicket.CustomerName);
  put(kFSalesperson, 24, 11, 3, 0, kFmtText, &CurTicket.Salesperson, &PrevTicket.Salesperson);
  put(kFSalespersonName, 29, 11, 40, kFieldDisplayOnly, kFmtText, &SalespersonName,
      &SalespersonName);
  put(kFSalesperson2, 24, 12, 3, 0, kFmtText, &CurTicket.Salesperson2, &PrevTicket.Salesperson2);
  put(kFSalesperson2Name, 29, 12, 40, kFieldDisplayOnly, kFmtText, &Salesperson2Name,
      &Salesperson2Name);
  put(kFDescription, 24, 13, 40, 0, kFmtText, &CurTicket.Description, &PrevTicket.Description);
  put(kFSalesOrder, 24, 14, 8, 0, kFmtText, &CurTicket.SalesOrderNo, &PrevTicket.SalesOrderNo);
  put(kFTaxable, 24, 16, 1, 0, kFmtYesNo, &CurTicket.Taxable, &PrevTicket.Taxable);
  put(kFTicketAmount, 24, 17, 12, 0, kFmtAmount, &CurTicket.TicketAmount,
      &PrevTicket.TicketAmount);
  Fields[kFTicketAmount].Param.Places = 2;
  put(kFTaxAmount, 24, 18, 12, 0, kFmtAmount, &CurTicket.TaxAmount, &PrevTicket.TaxAmount);
  Fields[kFTaxAmount].Param.Places = 2;

  Block = ScreenBlockOf(Labels, kLabelCount, Fields, Values, kFieldCount);
  return Block;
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
    name = record.SalespersonName;
  } else if (status != kStatusNotFound) {
    CheckICStatus(status, "rdSalesP");
  }
  return name;
}

void ShowSalespersonNames() {
  SalespersonName = NameOfSalesperson(CurTicket.Salesperson);
  Salesperson2Name = NameOfSalesperson(CurTicket.Salesperson2);
}

// A change of a field taken as typed.
template <typename T>
void TakeAsTyped(T& current, T& previous) {
  if (std::memcmp(&current, &previous, sizeof(T)) == 0) return;
  TicketChanged = 1;
  previous = current;
}

// Validates the field the cursor is on; FieldOK tells the result. True when the screen
// must give way (another ticket type, another ticket, the batch).
bool ValidateField(ScreenBlock& block, int16_t field) {
  switch (field) {
    case kFTicketNo: {
      PStr<8> before = PrevTicket.TicketNo;
      EnterTicketNo(block, field, kWhere);
      if (!FieldOK || BackToBatch || RestartTicket) return BackToBatch || RestartTicket;
      if (StrEqual(CurTicket.TicketNo, before) && !before.empty()) return false;
      // Another ticket was opened: its own type's screens take over, or this one shows it.
      if (CurTicket.TicketType.empty() || CurTicket.TicketType[0] != 'I') {
        TypeChanged = 1;
        return true;
      }
      ShowSalespersonNames();
      FieldPut(block, 0);
      return false;
    }
    case kFTicketType:
      EnterTicketType(block, field, kWhere);
      return TypeChanged != 0;
    case kFCustomerNo:
      EnterCustomerNo(block, kFCustomerNo, kFCustomerName, kWhere);
      return false;
    case kFCustomerName:
      EnterCustomerName(block, kFCustomerNo, kFCustomerName, kWhere);
      return false;
    case kFSalesperson:
    case kFSalesperson2: {
      bool first = field == kFSalesperson;
      PStr<3>& current = first ? CurTicket.Salesperson : CurTicket.Salesperson2;
      PStr<3>& previous = first ? PrevTicket.Salesperson : PrevTicket.Salesperson2;
      const PStr<3>& other = first ? CurTicket.Salesperson2 : CurTicket.Salesperson;
      if (KeyCode == kTKList) ListPattern(current);
      bool changed = StrDiffer(current, previous);
      if (!EnterSalesperson(current, previous, other, first ? SalespersonName : Salesperson2Name,
                            kWhere)) {
        FieldOK = 0;
      } else if (changed) {
        TicketChanged = 1;
      }
      FieldPut(block, field);
      FieldPut(block, static_cast<int16_t>(field + 1));
      return false;
    }
    case kFDescription:
      TakeAsTyped(CurTicket.Description, PrevTicket.Description);
      return false;
    case kFSalesOrder: {
      if (KeyCode == kTKList) ListPattern(CurTicket.SalesOrderNo);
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

bool EnterSalesperson(PStr<3>& current, PStr<3>& previous, const PStr<3>& other,
                      PStr<40>& name, const char* where) {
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
    if (result == 3) {
      current = previous;
      return false;
    }
    found = result == 0;
  } else {
    Status status = kStatusOk;
    ReadICSalesp(record, kReadEqual, status);
    if (status != kStatusOk && status != kStatusNotFound) CheckICStatus(status, "rdSalesP");
    found = status == kStatusOk;
  }
  if (!found || record.SalespersonDeleted) {
    TicketMessage(11, where);
    current = previous;
    return false;
  }
  if (StrEqual(record.SalespersonID, other)) {
    TicketMessage(203, where);
    current = previous;
    return false;
  }
  current = record.SalespersonID;
  previous = current;
  name = record.SalespersonName;
  return true;
}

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
      if (result != 3) TicketMessage(164, where);
      current = previous;
      return false;
    }
    FormatPONumber(order.SONumber);
  } else {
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

void InvoiceHeaderScreen() {
  ScreenBlock& block = HeaderBlock();
  // A ticket whose type has just been changed to an invoice starts as a taxable one (an
  // invoice opened from another type's screen comes as it was stored).
  if (KeyCode == kTKStart && TicketChanged) {
    CurTicket.Taxable = 1;
    PrevTicket.Taxable = 1;
  }
  ShowSalespersonNames();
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
        FieldPut(block, 0);
        continue;
      case kTKPrevPage:
        continue;
      default:
        break;
    }
    if (ValidateField(block, field)) return;
    if (!FieldOK) {
      FieldPut(block, field);
      continue;
    }
    // The header is accepted past its last field, or with End (finish) and PgDn.
    if (KeyCode == kTKFinish || KeyCode == kTKNextPage ||
        (field == kFTaxAmount && (KeyCode == kTKEnter || KeyCode == kTKDown)))
      return;
    FieldNext(block, field, KeyCode);
  }
}
