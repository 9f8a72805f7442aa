// TAVRO7: the method-of-payment screen.
//
// The ticket amount is spread over eight signed amounts: customer charge, cash, four 3rd-party
// charges, customer payable and customer deposit applied. The screen keeps the batch's
// TotalDeposit in step with the cash row as it is typed and, when the distribution equals
// the ticket amount and the user answers Y, writes the ticket's CTPayment to the temporary
// payment file and completes the ticket (TicketDone).
#include "tavro/tavro7.h"

#include <cstring>

#include "ars/arcust.h"
#include "ars/arselcid.h"
#include "frame/frame.h"
#include "frame/icmath.h"
#include "host/forms.h"
#include "host/keyline.h"
#include "host/lists.h"
#include "ics/icfile.h"
#include "ics/ictrans.h"
#include "ics/icctmp.h"
#include "tavro/tavro.h"
#include "tavro/tavro1.h"
#include "tavro/tavroa.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO7";
constexpr int kThirdParties = 4;

// The ticket types as the payment screen names them.
constexpr const char* kPaymentTypeChoices =
    "I=Invoice,D=Deposit,E=Expense,A=Adjustment,V=Void,R=Received on Account";

// ---- The form ---------------------------------------------------------------------------

// Labels the screen hides or shows.
enum : int16_t {
  kLCharge = 11,        // "Customer Charge Created (Reversed)"; kLCharge + 1 its alternative
  kLCash = 13,          // "Cash Received (Refunded)"; kLCash + 1 its alternative
  kLThirdParty1 = 15,   // 3rd-party row 1 caption; + 1 its alternative
  kLPayable = 30,       // "Customer Payable Reversed (Created)"; + 1 its alternative
  kLDeposit = 32,       // "Customer Deposit Applied (Retained)"; + 1 its alternative
  kLTicketAmount = 37,  // "Ticket Amount", the last
  kLabelCount
};

// The caption label of 3rd-party row n (0..3), rows 11, 13, 15 and 17; + 1 its alternative.
int16_t ThirdPartyLabel(int n) {
  static constexpr int16_t kFirst[kThirdParties] = {kLThirdParty1, 18, 22, 26};
  return kFirst[n];
}

enum : int16_t {
  kFLocation = 0,
  kFDate = 1,
  kFNumberLocation = 2,
  kFTicketNo = 3,
  kFTicketType = 4,
  kFChargeAmount = 5,
  kFChargeRef = 6,
  kFCashAmount = 7,
  kFThirdParty1 = 8,  // 3rd-party row n: amount 8 + 4n, reference + 1, customer + 2, name + 3
  kFPayableAmount = 24,
  kFPayableRef = 25,
  kFDepositAmount = 26,
  kFDepositRef = 27,
  kFDistributed = 28,
  kFAnswer = 29,
  kFTicketAmount = 30,  // the last
  kFieldCount
};

constexpr int16_t ThirdPartyField(int n) { return static_cast<int16_t>(kFThirdParty1 + 4 * n); }

// The bit sets of FieldMask over the labels and the fields.
using LabelMask = uint8_t[(kLabelCount + 7) / 8];
using FieldMaskBits = uint8_t[(kFieldCount + 7) / 8];

// Values the payment record does not hold.
Decimal10 AmountDistributed{};
PStr<40> ThirdPartyName[kThirdParties]{};
uint8_t Answer = 0;
uint8_t PrevAnswer = 0;
PStr<8> ShownTicketNo{};

ScreenForm Form{.FormNo = 71, .FirstCode = 710};

void DeclarePayment(ScreenForm& form) {
  AddLabels(form, {
      {.Column = 2, .Row = 4, .Text = "Location"},
      {.Column = 10, .Row = 4, .Text = ":"},
      {.Column = 14, .Row = 4, .Text = "Date"},
      {.Column = 18, .Row = 4, .Text = ":"},
      {.Column = 30, .Row = 4, .Text = "Ticket Number"},
      {.Column = 44, .Row = 4, .Text = ":"},
      // The type's label and field start at columns 55 and 60, so that the longest type
      // fits whole, ending on the last column.
      {.Column = 55, .Row = 4, .Text = "Type:"},
      {.Column = 2, .Row = 6, .Text = "Method of Payment"},
      {.Column = 42, .Row = 6, .Text = "Amount of Payment"},
      {.Column = 66, .Row = 6, .Text = "Reference"},
      {.Column = 2, .Row = 7,
       .Text = "--------------------------------        -----------------       ---------"},
      {.No = kLCharge, .Column = 2, .Row = 8, .Text = "Customer Charge Created (Reversed)"},
      {.Column = 18, .Row = 8, .Text = "Reversed (Created)"},
      {.No = kLCash, .Column = 2, .Row = 9, .Text = "Cash Received (Refunded)"},
      {.Column = 7, .Row = 9, .Text = "Paid Out (Received)"},
  });
  for (int n = 0; n < kThirdParties; ++n) {
    uint8_t row = static_cast<uint8_t>(11 + 2 * n);
    uint8_t customerRow = static_cast<uint8_t>(row + 1);
    AddLabels(form, {{.No = ThirdPartyLabel(n), .Column = 2, .Row = row,
                      .Text = "3rd Party Charge Created (Reversed)"},
                     {.Column = 19, .Row = row, .Text = "Reversed (Created)"}});
    if (n == 0) {
      AddLabels(form, {{.Column = 4, .Row = customerRow, .Text = "* Cust ID"}});
    } else {
      AddLabels(form, {{.Column = 4, .Row = customerRow, .Text = "*"},
                       {.Column = 6, .Row = customerRow, .Text = "Cust ID"}});
    }
  }
  AddLabels(form, {
      {.No = kLPayable, .Column = 2, .Row = 20, .Text = "Customer Payable Reversed (Created)"},
      {.Column = 19, .Row = 20, .Text = "Created (Reversed)"},
      {.No = kLDeposit, .Column = 2, .Row = 21, .Text = "Customer Deposit Applied (Retained)"},
      {.Column = 19, .Row = 21, .Text = "Retained (Applied)"},
      {.Column = 29, .Row = 23, .Text = "Amount Distributed"},
      {.Column = 1, .Row = 24, .Text = "Counter Ticket"},
      {.Column = 16, .Row = 24, .Text = "OK? (Y/N)"},
      {.No = kLTicketAmount, .Column = 32, .Row = 24, .Text = "Ticket Amount"},
  });

  constexpr uint16_t kShown = kFieldDisplayOnly;
  AddFields(form, {
      {.No = kFLocation, .Column = 11, .Row = 4, .Width = 1, .Format = kFmtText,
       .Flags = kShown, .Current = &BatchLocation},
      {.No = kFDate, .Column = 20, .Row = 4, .Width = 8, .Format = kFmtDate, .Flags = kShown,
       .Current = &CurTicket.TicketDate},
      {.No = kFNumberLocation, .Column = 46, .Row = 4, .Width = 1, .Format = kFmtText,
       .Flags = kShown, .Current = &BatchLocation},
      {.No = kFTicketNo, .Column = 47, .Row = 4, .Width = 6, .Format = kFmtText,
       .Flags = kShown, .Current = &ShownTicketNo},
      {.No = kFTicketType, .Column = 60, .Row = 4, .Width = kTicketTypeWidth,
       .Format = kFmtChoice, .Choices = kPaymentTypeChoices, .Flags = kShown,
       .Current = &CurTicket.TicketType},
      {.No = kFChargeAmount, .Column = 46, .Row = 8, .Width = 14, .Format = kFmtAmount,
       .Places = 2, .Current = &CurPayment.ChargeAmount, .Previous = &PrevPayment.ChargeAmount},
      {.No = kFChargeRef, .Column = 67, .Row = 8, .Width = 8, .Format = kFmtText,
       .Current = &CurPayment.ChargeRef.Text, .Previous = &PrevPayment.ChargeRef.Text},
      {.No = kFCashAmount, .Column = 46, .Row = 9, .Width = 14, .Format = kFmtAmount,
       .Places = 2, .Current = &CurPayment.CashAmount, .Previous = &PrevPayment.CashAmount},
  });
  for (int n = 0; n < kThirdParties; ++n) {
    uint8_t row = static_cast<uint8_t>(11 + 2 * n);
    uint8_t customerRow = static_cast<uint8_t>(row + 1);
    AddFields(form, {
        {.No = ThirdPartyField(n), .Column = 46, .Row = row, .Width = 14, .Format = kFmtAmount,
         .Places = 2, .Current = &CurPayment.ThirdPartyAmount[n],
         .Previous = &PrevPayment.ThirdPartyAmount[n]},
        {.Column = 67, .Row = row, .Width = 8, .Format = kFmtText,
         .Current = &CurPayment.ThirdPartyRef[n].Text,
         .Previous = &PrevPayment.ThirdPartyRef[n].Text},
        {.Column = 14, .Row = customerRow, .Width = 6, .Format = kFmtLimitedNumber,
         .Limit = 999999, .Current = &CurPayment.ThirdPartyCustomer[n],
         .Previous = &PrevPayment.ThirdPartyCustomer[n]},
        {.Column = 21, .Row = customerRow, .Width = 40, .Format = kFmtText, .Flags = kShown,
         .Current = &ThirdPartyName[n]},
    });
  }
  AddFields(form, {
      {.No = kFPayableAmount, .Column = 46, .Row = 20, .Width = 14, .Format = kFmtAmount,
       .Places = 2, .Current = &CurPayment.PayableAmount,
       .Previous = &PrevPayment.PayableAmount},
      {.No = kFPayableRef, .Column = 67, .Row = 20, .Width = 8, .Format = kFmtText,
       .Current = &CurPayment.PayableRef.Text, .Previous = &PrevPayment.PayableRef.Text},
      {.No = kFDepositAmount, .Column = 46, .Row = 21, .Width = 14, .Format = kFmtAmount,
       .Places = 2, .Current = &CurPayment.DepositAppliedAmount,
       .Previous = &PrevPayment.DepositAppliedAmount},
      {.No = kFDepositRef, .Column = 67, .Row = 21, .Width = 8, .Format = kFmtText,
       .Current = &CurPayment.DepositRef.Text, .Previous = &PrevPayment.DepositRef.Text},
      {.No = kFDistributed, .Column = 48, .Row = 23, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &AmountDistributed},
      {.No = kFAnswer, .Column = 26, .Row = 24, .Width = 1, .Format = kFmtOkYesNo,
       .Flags = kFieldFlag80, .Current = &Answer, .Previous = &PrevAnswer},
      {.No = kFTicketAmount, .Column = 48, .Row = 24, .Width = 12, .Format = kFmtAmount,
       .Places = 2, .Flags = kShown, .Current = &CurTicket.TicketAmount},
  });
}

void ShowMessage(int16_t number) { TicketMessage(number, kWhere); }

// ---- Masks -------------------------------------------------------------------------------

void SetBit(uint8_t* set, int n) { set[n / 8] |= static_cast<uint8_t>(0x80 >> (n % 8)); }

// The rows the ticket offers: hidden labels and skipped fields of the screen before the
// zero-amount rule.
void BaseMasks(const CTHeader& ticket, LabelMask& hidden, FieldMaskBits& skipped) {
  std::memset(hidden, 0, sizeof hidden);
  std::memset(skipped, 0, sizeof skipped);
  char type = TicketTypeOf(ticket);
  if (type != 'E') {
    SetBit(hidden, kLCharge + 1);
    SetBit(hidden, kLCash + 1);
    for (int n = 0; n < kThirdParties; ++n) SetBit(hidden, ThirdPartyLabel(n) + 1);
    SetBit(hidden, kLPayable + 1);
    SetBit(hidden, kLDeposit + 1);
  }
  // A row hidden: its label and the label's alternative, and its amount and reference skipped.
  auto hideRow = [&](int label, int amount, int ref) {
    SetBit(hidden, label);
    SetBit(hidden, label + 1);
    SetBit(skipped, amount);
    SetBit(skipped, ref);
  };
  auto hideCharge = [&] { hideRow(kLCharge, kFChargeAmount, kFChargeRef); };
  auto hidePayable = [&] { hideRow(kLPayable, kFPayableAmount, kFPayableRef); };
  auto hideDeposit = [&] { hideRow(kLDeposit, kFDepositAmount, kFDepositRef); };
  if (ticket.CustomerNo == 0 || type == 'R') hideCharge();
  if (ticket.CustomerName.view() == "CASH") {
    hidePayable();
    hideDeposit();
  }
  if (type == 'D') hideDeposit();
  if (type == 'A') {
    hideCharge();
    hideDeposit();
  }
}

LabelMask HiddenLabels;
FieldMaskBits SkippedFields;

// Sets the block's masks: the rows the ticket offers, and past every zero amount the rest
// of its row.
void ApplyMasks(ScreenBlock& block) {
  BaseMasks(CurTicket, HiddenLabels, SkippedFields);
  if (IsZeroDec(CurPayment.ChargeAmount)) SetBit(SkippedFields, kFChargeRef);
  for (int n = 0; n < kThirdParties; ++n) {
    if (!IsZeroDec(CurPayment.ThirdPartyAmount[n])) continue;
    SetBit(SkippedFields, ThirdPartyField(n) + 1);
    SetBit(SkippedFields, ThirdPartyField(n) + 2);
  }
  if (IsZeroDec(CurPayment.PayableAmount)) SetBit(SkippedFields, kFPayableRef);
  if (IsZeroDec(CurPayment.DepositAppliedAmount)) SetBit(SkippedFields, kFDepositRef);
  FieldMask(block, SkippedFields, HiddenLabels);
}

// ---- Amounts and the batch's deposit -------------------------------------------------------

Decimal10 SumOfAmounts(const CTPayment& p) {
  Decimal10 sum = AddDec(p.CashAmount, p.ChargeAmount);
  for (int n = 0; n < kThirdParties; ++n) sum = AddDec(sum, p.ThirdPartyAmount[n]);
  sum = AddDec(sum, p.DepositAppliedAmount);
  return AddDec(sum, p.PayableAmount);
}

// Moves TotalDeposit by the cash change not yet counted (MoveDeposit) and makes the new cash
// the previous value.
void CountCashChange() {
  if (CurPayment.CashAmount == PrevPayment.CashAmount) return;
  Decimal10 change = SubDec(CurPayment.CashAmount, PrevPayment.CashAmount);
  MoveDeposit(CurTicket, change, 1);
  PrevPayment.CashAmount = CurPayment.CashAmount;
}

// The payment key of the ticket on screen, ticket number prefixed with the location.
void SetPaymentKey(CTPayment& payment) {
  SetCTPaymentKey(payment, CurTicket);
  payment.TicketNo = CTStoredTicketNo(CurTicket.Location, CurTicket.TicketNo.view());
}

// First opening for the ticket: the payment as the ticket was opened (OpenTicket: the
// temporary file first, then the permanent one; nothing for a new ticket or one just given
// another type), which is what the batch totals count for it. Reading the files again here
// could bring back a payment whose cash was already taken out of the totals.
void StartPayment() {
  ClearRecord(AmountDistributed);
  SetPaymentKey(CurPayment);
}

// ---- 3rd-party customers ----------------------------------------------------------------

// Looks customer number up; true and name filled when on file.
bool LookUpCustomer(int32_t number, PStr<40>& name) {
  ARCustomer customer{};
  customer.CustomerNo = number;
  Status status = kStatusOk;
  ReadCustomer(customer, 0, status);
  if (status == kStatusNotFound) return false;
  CheckICStatus(status, kWhere);
  name = customer.CustName;
  return true;
}

// The customer number of 3rd-party row n: F2 lists the customers; a changed number must be
// on file (message 14); an amount needs a customer (message 15).
void EnterThirdPartyCustomer(ScreenBlock& block, int n) {
  int16_t field = ThirdPartyField(n) + 2;
  if (KeyCode == kTKList) {
    ARCustomer picked{};
    uint8_t result = 0;
    SelectCustNum(result, picked);
    FieldOK = 0;  // the cursor stays for the user to accept the pick
    if (result == kListPicked) {
      CurPayment.ThirdPartyCustomer[n] = picked.CustomerNo;
      ThirdPartyName[n] = picked.CustName;
      TicketChanged = 1;
      PrevPayment.ThirdPartyCustomer[n] = CurPayment.ThirdPartyCustomer[n];
    }
    FieldPut(block, field);
    FieldPut(block, field + 1);
    return;
  }
  int32_t number = CurPayment.ThirdPartyCustomer[n];
  if (number != PrevPayment.ThirdPartyCustomer[n]) {
    TicketChanged = 1;
    if (number == 0) {
      ThirdPartyName[n].clear();
    } else if (!LookUpCustomer(number, ThirdPartyName[n])) {
      ShowMessage(14);
      FieldOK = 0;
      CurPayment.ThirdPartyCustomer[n] = PrevPayment.ThirdPartyCustomer[n];
      if (CurPayment.ThirdPartyCustomer[n] == 0 ||
          !LookUpCustomer(CurPayment.ThirdPartyCustomer[n], ThirdPartyName[n]))
        ThirdPartyName[n].clear();
    }
    FieldPut(block, field);
    FieldPut(block, field + 1);
  }
  if (FieldOK && CurPayment.ThirdPartyCustomer[n] == 0 &&
      !IsZeroDec(CurPayment.ThirdPartyAmount[n])) {
    ShowMessage(15);
    FieldOK = 0;
  }
  if (FieldOK) PrevPayment.ThirdPartyCustomer[n] = CurPayment.ThirdPartyCustomer[n];
}

// ---- Field rules --------------------------------------------------------------------------

Decimal10* AmountOfField(int16_t field) {
  switch (field) {
    case kFChargeAmount: return &CurPayment.ChargeAmount;
    case kFCashAmount: return &CurPayment.CashAmount;
    case kFPayableAmount: return &CurPayment.PayableAmount;
    case kFDepositAmount: return &CurPayment.DepositAppliedAmount;
    default: break;
  }
  for (int n = 0; n < kThirdParties; ++n)
    if (field == ThirdPartyField(n)) return &CurPayment.ThirdPartyAmount[n];
  return nullptr;
}

Decimal10* PrevAmountOfField(int16_t field) {
  Decimal10* current = AmountOfField(field);
  if (current == nullptr) return nullptr;
  return reinterpret_cast<Decimal10*>(reinterpret_cast<uint8_t*>(&PrevPayment) +
                                      (reinterpret_cast<uint8_t*>(current) -
                                       reinterpret_cast<uint8_t*>(&CurPayment)));
}

// The first row with an amount but no customer, or -1.
int ThirdPartyWithoutCustomer() {
  for (int n = 0; n < kThirdParties; ++n)
    if (!IsZeroDec(CurPayment.ThirdPartyAmount[n]) && CurPayment.ThirdPartyCustomer[n] == 0)
      return n;
  return -1;
}

// Writes the payment record to the temporary payment file: added when it is not there yet,
// otherwise rewritten, inside a transaction.
void WritePayment() {
  SetPaymentKey(CurPayment);
  CTPayment stored{};
  SetPaymentKey(stored);
  CheckICStatus(ICTransBegin(), kWhere);
  Status status = kStatusOk;
  ReadCTtMP(stored, 0, status);
  if (status == kStatusNotFound) {
    AddCTtMP(CurPayment);
  } else {
    CheckICStatus(status, kWhere);
    ModCTtMP(CurPayment);
  }
  CheckICStatus(ICTransCommit(), kWhere);
  PrevPayment = CurPayment;
}

// The answer "OK? (Y/N)". Y with a distribution equal to the ticket amount writes the
// payment and completes the ticket; N goes back to the first amount.
void EnterAnswer(ScreenBlock& block, int16_t& field) {
  if (KeyCode != kTKEnter) return;
  if (!Answer) {
    FieldOK = 0;
    field = 0;
    FieldNext(block, field, kTKFirstPage);
    return;
  }
  if (!(SumOfAmounts(CurPayment) == CurTicket.TicketAmount)) {
    ShowMessage(157);
    FieldOK = 0;
    return;
  }
  int n = ThirdPartyWithoutCustomer();
  if (n >= 0) {
    ShowMessage(15);
    FieldOK = 0;
    field = ThirdPartyField(n) + 2;
    return;
  }
  CountCashChange();
  WritePayment();
  TicketChanged = 0;
  TicketDone = 1;
}

void ValidateField(ScreenBlock& block, int16_t& field) {
  if (Decimal10* amount = AmountOfField(field)) {
    PaymentVisited = 1;
    if (!(*amount == *PrevAmountOfField(field))) {
      TicketChanged = 1;
      if (field == kFCashAmount)
        CountCashChange();
      else
        *PrevAmountOfField(field) = *amount;
      AmountDistributed = SumOfAmounts(CurPayment);
      FieldPut(block, kFDistributed);
      ApplyMasks(block);
    }
    return;
  }
  for (int n = 0; n < kThirdParties; ++n) {
    if (field == ThirdPartyField(n) + 2) {
      PaymentVisited = 1;
      EnterThirdPartyCustomer(block, n);
      return;
    }
  }
  switch (field) {
    case kFChargeRef:
    case kFPayableRef:
    case kFDepositRef:
    case ThirdPartyField(0) + 1:
    case ThirdPartyField(1) + 1:
    case ThirdPartyField(2) + 1:
    case ThirdPartyField(3) + 1: {
      PaymentVisited = 1;
      const PStr<8>& current = *static_cast<PStr<8>*>(Form.Values[field].Current);
      PStr<8>& previous = *static_cast<PStr<8>*>(Form.Values[field].Previous);
      if (StrDiffer(current, previous)) {
        TicketChanged = 1;
        previous = current;
      }
      return;
    }
    case kFAnswer:
      EnterAnswer(block, field);
      return;
    default:
      return;
  }
}

}  // namespace

void PaymentScreen() {
  ScreenBlock& block = FormBlock(Form, DeclarePayment);
  if (!PaymentVisited) StartPayment();
  ShownTicketNo = CurTicket.TicketNo;
  AmountDistributed = SumOfAmounts(CurPayment);
  for (int n = 0; n < kThirdParties; ++n) {
    ThirdPartyName[n].clear();
    int32_t number = CurPayment.ThirdPartyCustomer[n];
    if (number != 0) LookUpCustomer(number, ThirdPartyName[n]);
  }
  Answer = 0;
  PrevAnswer = 0;

  BaseMasks(CurTicket, HiddenLabels, SkippedFields);
  FieldMask(block, SkippedFields, HiddenLabels);
  TavroScreenBegin(block);
  ApplyMasks(block);

  int16_t field = 0;
  FieldNext(block, field, kTKFirstPage);
  KeyCode = kTKStart;
  for (;;) {
    HeaderKeyLine(true);
    FieldEdit(block, field, KeyCode);
    FieldOK = 1;
    switch (KeyCode) {
      case kTKEscape:
        TavroEscape();
        continue;
      case kTKDelTicket:
        DeleteTicket();
        if (FieldOK) return;
        continue;
      case kTKBatch:
        TavroBatchKey(block);
        if (BackToBatch || RestartTicket) return;
        continue;
      case kTKPrevPage:
        // Back to the ticket's own screens; the payment stays as typed.
        return;
      case kTKNextPage:
        continue;
      default:
        ValidateField(block, field);
        if (TicketDone) return;
        if (FieldOK) FieldNext(block, field, KeyCode);
        break;
    }
  }
}
