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
#include "tavro/tavroa.h"
#include "tavro/tavrodst.h"

using namespace host;

namespace {

constexpr const char* kWhere = "TAVRO7";
constexpr uint8_t kFormNo = 71;
constexpr int kThirdParties = 4;

// The ticket types as the payment screen names them.
constexpr const char* kPaymentTypeChoices =
    "I=Invoice,D=Deposit,E=Expense,A=Adjustment,V=Void,R=Received on Account";

// ---- Labels (38) -------------------------------------------------------------------------

enum : int16_t {
  kLCharge = 11,       // "Customer Charge Created (Reversed)"; kLCharge + 1 its alternative
  kLCash = 13,         // "Cash Received (Refunded)"; kLCash + 1 its alternative
  kLThirdParty1 = 15,  // 3rd-party row 1 caption; + 1 its alternative
  kLPayable = 30,      // "Customer Payable Reversed (Created)"; + 1 its alternative
  kLDeposit = 32,      // "Customer Deposit Applied (Retained)"; + 1 its alternative
  kLabelCount = 38
};

// The caption and alternative label numbers of 3rd-party row n (0..3): rows 11, 13, 15, 17.
int16_t ThirdPartyLabel(int n) {
  static constexpr int16_t kFirst[kThirdParties] = {15, 18, 22, 26};
  return kFirst[n];
}

#define TAVRO7_LABEL(col, row, text) \
  { col, row, 1, 1, static_cast<uint8_t>(sizeof(text) - 1), kFormNo, text }

LabelEntry Labels[kLabelCount] = {
    TAVRO7_LABEL(2, 4, "Location"),
    TAVRO7_LABEL(10, 4, ":"),
    TAVRO7_LABEL(14, 4, "Date"),
    TAVRO7_LABEL(18, 4, ":"),
    TAVRO7_LABEL(30, 4, "Ticket Number"),
    TAVRO7_LABEL(44, 4, ":"),
    TAVRO7_LABEL(56, 4, "Type:"),
    TAVRO7_LABEL(2, 6, "Method of Payment"),
    TAVRO7_LABEL(42, 6, "Amount of Payment"),
    TAVRO7_LABEL(66, 6, "Reference"),
    TAVRO7_LABEL(2, 7, "--------------------------------        -----------------       ---------"),
    TAVRO7_LABEL(2, 8, "Customer Charge Created (Reversed)"),
    TAVRO7_LABEL(18, 8, "Reversed (Created)"),
    TAVRO7_LABEL(2, 9, "Cash Received (Refunded)"),
    TAVRO7_LABEL(7, 9, "Paid Out (Received)"),
    TAVRO7_LABEL(2, 11, "3rd Party Charge Created (Reversed)"),
    TAVRO7_LABEL(19, 11, "Reversed (Created)"),
    TAVRO7_LABEL(4, 12, "* Cust ID"),
    TAVRO7_LABEL(2, 13, "3rd Party Charge Created (Reversed)"),
    TAVRO7_LABEL(19, 13, "Reversed (Created)"),
    TAVRO7_LABEL(4, 14, "*"),
    TAVRO7_LABEL(6, 14, "Cust ID"),
    TAVRO7_LABEL(2, 15, "3rd Party Charge Created (Reversed)"),
    TAVRO7_LABEL(19, 15, "Reversed (Created)"),
    TAVRO7_LABEL(4, 16, "*"),
    TAVRO7_LABEL(6, 16, "Cust ID"),
    TAVRO7_LABEL(2, 17, "3rd Party Charge Created (Reversed)"),
    TAVRO7_LABEL(19, 17, "Reversed (Created)"),
    TAVRO7_LABEL(4, 18, "*"),
    TAVRO7_LABEL(6, 18, "Cust ID"),
    TAVRO7_LABEL(2, 20, "Customer Payable Reversed (Created)"),
    TAVRO7_LABEL(19, 20, "Created (Reversed)"),
    TAVRO7_LABEL(2, 21, "Customer Deposit Applied (Retained)"),
    TAVRO7_LABEL(19, 21, "Retained (Applied)"),
    TAVRO7_LABEL(29, 23, "Amount Distributed"),
    TAVRO7_LABEL(1, 24, "Counter Ticket"),
    TAVRO7_LABEL(16, 24, "OK? (Y/N)"),
    TAVRO7_LABEL(32, 24, "Ticket Amount"),
};

#undef TAVRO7_LABEL

// ---- Fields (31) -------------------------------------------------------------------------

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
  kFTicketAmount = 30,
  kFieldCount = 31
};

constexpr int16_t ThirdPartyField(int n) { return static_cast<int16_t>(kFThirdParty1 + 4 * n); }

constexpr uint16_t kShown = kFieldDisplayOnly;

FieldEntry Fields[kFieldCount] = {
    {11, 4, 1, 1, 710, kShown, kFmtText, 0, {}},
    {20, 4, 1, 8, 711, kShown, kFmtDate, 0, {}},
    {46, 4, 1, 1, 712, kShown, kFmtText, 0, {}},
    {47, 4, 1, 6, 713, kShown, kFmtText, 0, {}},
    {61, 4, 1, 20, 714, kShown, kFmtChoice, 0, {}},
    {46, 8, 1, 14, 715, 0, kFmtAmount, 0, {}},
    {67, 8, 1, 8, 716, 0, kFmtText, 0, {}},
    {46, 9, 1, 14, 717, 0, kFmtAmount, 0, {}},
    {46, 11, 1, 14, 718, 0, kFmtAmount, 0, {}},
    {67, 11, 1, 8, 719, 0, kFmtText, 0, {}},
    {14, 12, 1, 6, 720, 0, kFmtLimitedNumber, 0, {}},
    {21, 12, 1, 40, 721, kShown, kFmtText, 0, {}},
    {46, 13, 1, 14, 722, 0, kFmtAmount, 0, {}},
    {67, 13, 1, 8, 723, 0, kFmtText, 0, {}},
    {14, 14, 1, 6, 724, 0, kFmtLimitedNumber, 0, {}},
    {21, 14, 1, 40, 725, kShown, kFmtText, 0, {}},
    {46, 15, 1, 14, 726, 0, kFmtAmount, 0, {}},
    {67, 15, 1, 8, 727, 0, kFmtText, 0, {}},
    {14, 16, 1, 6, 728, 0, kFmtLimitedNumber, 0, {}},
    {21, 16, 1, 40, 729, kShown, kFmtText, 0, {}},
    {46, 17, 1, 14, 730, 0, kFmtAmount, 0, {}},
    {67, 17, 1, 8, 731, 0, kFmtText, 0, {}},
    {14, 18, 1, 6, 732, 0, kFmtLimitedNumber, 0, {}},
    {21, 18, 1, 40, 733, kShown, kFmtText, 0, {}},
    {46, 20, 1, 14, 734, 0, kFmtAmount, 0, {}},
    {67, 20, 1, 8, 735, 0, kFmtText, 0, {}},
    {46, 21, 1, 14, 736, 0, kFmtAmount, 0, {}},
    {67, 21, 1, 8, 737, 0, kFmtText, 0, {}},
    {48, 23, 1, 12, 738, kShown, kFmtAmount, 0, {}},
    {26, 24, 1, 1, 739, kFieldFlag80, kFmtOkYesNo, 0, {}},
    {48, 24, 1, 12, 740, kShown, kFmtAmount, 0, {}},
};

// Values the payment record does not hold.
Decimal10 AmountDistributed{};
PStr<40> ThirdPartyName[kThirdParties]{};
uint8_t Answer = 0;
uint8_t PrevAnswer = 0;
PStr<8> ShownTicketNo{};

ValueEntry Values[kFieldCount] = {};
ScreenBlock Block{};

// Points every value entry at its variable; the tables are built once.
ScreenBlock& PaymentBlock() {
  if (Block.LabelTable != nullptr) return Block;
  Fields[kFTicketType].Param.ChoiceText = kPaymentTypeChoices;
  for (int16_t f = kFChargeAmount; f < kFAnswer; ++f)
    if (Fields[f].Format == kFmtAmount) Fields[f].Param.Places = 2;
  for (int n = 0; n < kThirdParties; ++n) Fields[ThirdPartyField(n) + 2].Param.Limit32 = 999999;
  Fields[kFDistributed].Param.Places = 2;
  Fields[kFTicketAmount].Param.Places = 2;

  auto set = [](int16_t f, void* current, void* previous) { Values[f] = {current, previous}; };
  set(kFLocation, &BatchLocation, &BatchLocation);
  set(kFDate, &CurTicket.TicketDate, &CurTicket.TicketDate);
  set(kFNumberLocation, &BatchLocation, &BatchLocation);
  set(kFTicketNo, &ShownTicketNo, &ShownTicketNo);
  set(kFTicketType, &CurTicket.TicketType, &CurTicket.TicketType);
  set(kFChargeAmount, &CurPayment.ChargeAmount, &PrevPayment.ChargeAmount);
  set(kFChargeRef, &CurPayment.ChargeRef.Text, &PrevPayment.ChargeRef.Text);
  set(kFCashAmount, &CurPayment.CashAmount, &PrevPayment.CashAmount);
  for (int n = 0; n < kThirdParties; ++n) {
    int16_t f = ThirdPartyField(n);
    set(f, &CurPayment.ThirdPartyAmount[n], &PrevPayment.ThirdPartyAmount[n]);
    set(f + 1, &CurPayment.ThirdPartyRef[n].Text, &PrevPayment.ThirdPartyRef[n].Text);
    set(f + 2, &CurPayment.ThirdPartyCustomer[n], &PrevPayment.ThirdPartyCustomer[n]);
    set(f + 3, &ThirdPartyName[n], &ThirdPartyName[n]);
  }
  set(kFPayableAmount, &CurPayment.PayableAmount, &PrevPayment.PayableAmount);
  set(kFPayableRef, &CurPayment.PayableRef.Text, &PrevPayment.PayableRef.Text);
  set(kFDepositAmount, &CurPayment.DepositAppliedAmount, &PrevPayment.DepositAppliedAmount);
  set(kFDepositRef, &CurPayment.DepositRef.Text, &PrevPayment.DepositRef.Text);
  set(kFDistributed, &AmountDistributed, &AmountDistributed);
  set(kFAnswer, &Answer, &PrevAnswer);
  set(kFTicketAmount, &CurTicket.TicketAmount, &CurTicket.TicketAmount);

  Block = ScreenBlockOf(Labels, kLabelCount, Fields, Values, kFieldCount);
  return Block;
}

void ShowMessage(int16_t number) { TicketMessage(number, kWhere); }

char TicketTypeOf(const CTHeader& ticket) {
  return ticket.TicketType.empty() ? ' ' : ticket.TicketType[0];
}

// ---- Masks -------------------------------------------------------------------------------

void SetBit(uint8_t* set, int n) { set[n / 8] |= static_cast<uint8_t>(0x80 >> (n % 8)); }

// The rows the ticket offers: hidden labels and skipped fields of the screen before the
// zero-amount rule.
void BaseMasks(const CTHeader& ticket, uint8_t (&hidden)[5], uint8_t (&skipped)[4]) {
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
  auto hideCharge = [&] {
    SetBit(hidden, kLCharge);
    SetBit(hidden, kLCharge + 1);
    SetBit(skipped, kFChargeAmount);
    SetBit(skipped, kFChargeRef);
  };
  auto hidePayable = [&] {
    SetBit(hidden, kLPayable);
    SetBit(hidden, kLPayable + 1);
    SetBit(skipped, kFPayableAmount);
    SetBit(skipped, kFPayableRef);
  };
  auto hideDeposit = [&] {
    SetBit(hidden, kLDeposit);
    SetBit(hidden, kLDeposit + 1);
    SetBit(skipped, kFDepositAmount);
    SetBit(skipped, kFDepositRef);
  };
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

uint8_t HiddenLabels[5];
uint8_t SkippedFields[4];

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

// Moves TotalDeposit by the cash change not yet counted (cash paid out on an expense ticket
// lowers it) and makes the new cash the previous value.
void CountCashChange() {
  if (CurPayment.CashAmount == PrevPayment.CashAmount) return;
  Decimal10 change = SubDec(CurPayment.CashAmount, PrevPayment.CashAmount);
  if (TicketTypeOf(CurTicket) == 'E')
    BatchHeader.TotalDeposit = SubDec(BatchHeader.TotalDeposit, change);
  else
    BatchHeader.TotalDeposit = AddDec(BatchHeader.TotalDeposit, change);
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
      const PStr<8>& current = *static_cast<PStr<8>*>(Values[field].Current);
      PStr<8>& previous = *static_cast<PStr<8>*>(Values[field].Previous);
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
  ScreenBlock& block = PaymentBlock();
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
