// ICCTMP: the method-of-payment record of a counter ticket.
//
// Every ticket but a void has one CTPayment, in the permanent file ICCTMP once posted and in
// the shared temporary file ICCTTMP while it is edited. Both files are keyed by (TicketDate,
// Location, TicketNo, TicketType), the first fields of the record, with TicketNo in the
// stored form (location ID followed by the typed number, tavro/icct.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "ics/icct.h"

// A reference text of a payment row: PStr<8> and one spare byte.
struct CTPaymentRef {
  host::PStr<8> Text;
  uint8_t Spare;
};
static_assert(sizeof(CTPaymentRef) == 10);

// CTPayment, 184 bytes (record of ICCTMP and ICCTTMP).
//
//   offset width field                  meaning
//   0      4     TicketDate             key 1, segment 1
//   4      2     Location               PStr<1>, key 1, segment 2
//   6      9     TicketNo               PStr<8>, stored form, key 1, segment 3
//   15     1     -                      spare
//   16     2     TicketType             PStr<1>, key 1, segment 4
//   18     10    CashAmount             cash received (refunded)
//   28     10    ChargeAmount           customer charge created (reversed)
//   38     40    ThirdPartyAmount[4]    3rd party charges created (reversed)
//   78     10    DepositAppliedAmount   customer deposit applied (retained)
//   88     10    PayableAmount          customer payable reversed (created)
//   98     16    ThirdPartyCustomer[4]  customer numbers of the 3rd party rows
//   114    10    PayableRef             reference of the payable row
//   124    10    ChargeRef              reference of the customer-charge row
//   134    40    ThirdPartyRef[4]       references of the 3rd party rows
//   174    10    DepositRef             reference of the deposit-applied row
struct CTPayment {
  host::DateField TicketDate;
  host::PStr<1> Location;
  host::PStr<8> TicketNo;
  uint8_t Spare15;
  host::PStr<1> TicketType;
  host::Decimal10 CashAmount;
  host::Decimal10 ChargeAmount;
  host::Decimal10 ThirdPartyAmount[4];
  host::Decimal10 DepositAppliedAmount;
  host::Decimal10 PayableAmount;
  host::I32 ThirdPartyCustomer[4];
  CTPaymentRef PayableRef;
  CTPaymentRef ChargeRef;
  CTPaymentRef ThirdPartyRef[4];
  CTPaymentRef DepositRef;
};
static_assert(sizeof(CTPayment) == 184);
static_assert(offsetof(CTPayment, TicketDate) == 0);
static_assert(offsetof(CTPayment, Location) == 4);
static_assert(offsetof(CTPayment, TicketNo) == 6);
static_assert(offsetof(CTPayment, TicketType) == 16);
static_assert(offsetof(CTPayment, CashAmount) == 18);
static_assert(offsetof(CTPayment, ChargeAmount) == 28);
static_assert(offsetof(CTPayment, ThirdPartyAmount) == 38);
static_assert(offsetof(CTPayment, DepositAppliedAmount) == 78);
static_assert(offsetof(CTPayment, PayableAmount) == 88);
static_assert(offsetof(CTPayment, ThirdPartyCustomer) == 98);
static_assert(offsetof(CTPayment, PayableRef) == 114);
static_assert(offsetof(CTPayment, ChargeRef) == 124);
static_assert(offsetof(CTPayment, ThirdPartyRef) == 134);
static_assert(offsetof(CTPayment, DepositRef) == 174);

// Key of ICCTMP and ICCTTMP: (date, location, ticket number, ticket type), unique.
inline constexpr host::RecordKey<CTPayment> kCTPaymentKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(CTPayment, TicketDate, kSegDate),
     HOST_KEY_FIELD(CTPayment, Location, kSegPText), HOST_KEY_FIELD(CTPayment, TicketNo, kSegPText),
     HOST_KEY_FIELD(CTPayment, TicketType, kSegPText)},
};

// Sets the key fields of a payment record from a ticket header (date, location, stored
// ticket number, type); the other fields are untouched.
void SetCTPaymentKey(CTPayment& payment, const CTHeader& ticket);

// ---- Payment files ---------------------------------------------------------------------
//
// The permanent file 55 ICCTMP (ReadCTMP ...) and the temporary file 71 ICCTTMP
// (ReadCTtMP ...), each through the handle of its key 1. Reads return the status (0, 101 or
// the failure); writes end the program through CheckICStatus with their own name as
// where-text ("AddCTMP", "ModCTtMP", ...). Modify and delete act on the record last read.
void ReadCTMP(CTPayment& record, int16_t mode, host::Status& status);
void AddCTMP(const CTPayment& record);
void ModCTMP(const CTPayment& record);
void DelCTMP(const CTPayment& record);
void ReadCTtMP(CTPayment& record, int16_t mode, host::Status& status);
void AddCTtMP(const CTPayment& record);
void ModCTtMP(const CTPayment& record);
void DelCTtMP(const CTPayment& record);
