// ICCT: the records of the permanent counter-ticket files and of the batch header.
//
// A counter-ticket batch is the set of tickets keyed at one location for one date. Its
// header (CTBatchHeader, file ICBTCHDR) carries the batch totals; each ticket is a
// CTHeader in ICCTHDR with a chain of CTDetail records in ICCTDTL. While a ticket is being
// edited its lines are CTLine records in the workstation's ICTCD file: a CTDetail followed
// by the item fields that are refreshed from the item master on load and never stored
// permanently.
//
// Ticket numbers. Every stored record keeps the ticket number as one PStr<8>: the
// one-character location ID followed by the number the user typed (at most 6 characters),
// so location A and number 123 are stored as "A123". In ICCTHDR that text is in key form
// (an all-digit text right-aligned in 8 characters, any other text left-aligned and padded
// with blanks to 8), which ICCT puts in before and takes out after every file operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/decimal.h"
#include "gls/glmisc.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// CTHeader, 166 bytes (record of ICCTHDR; the first 166 bytes of a CTTempHeader).
//
//   offset width field          meaning
//   0      4     FirstDetail    first detail record, 0 = none (header anchor)
//   4      4     LastDetail     last detail record, 0 = none
//   8      2     DetailCount    number of details in the chain
//   10     4     TicketDate     batch date                                  key 1, segment 1
//   14     2     Location       PStr<1>, location ID of the batch           key 1, segment 2
//   16     9     TicketNo       PStr<8>, location ID + typed number         key 1, segment 3
//   25     1     -              spare
//   26     2     TicketType     PStr<1>: I, R, D, A, E or V
//   28     4     CustomerNo     customer (payee of an expense ticket); 0 = none
//   32     4     Salesperson    PStr<3> (invoices only)
//   36     4     Salesperson2   PStr<3>, second salesperson (invoices only)
//   40     41    Description    PStr<40>
//   81     1     -              spare
//   82     10    TicketAmount   total amount of E, R, D; invoice total of I
//   92     10    -              an amount this program always leaves zero
//   102    10    TaxAmount      invoice tax (invoices only)
//   112    41    CustomerName   PStr<40>, customer or payee name
//   153    1     -              spare
//   154    9     SalesOrderNo   PStr<8>, sales order the invoice relieves
//   163    1     -              spare
//   164    1     Taxable        1 = the invoice is taxable
//   165    1     InError        nonzero when the update run rejected the ticket
struct CTHeader {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
  host::DateField TicketDate;
  host::PStr<1> Location;
  host::PStr<8> TicketNo;
  uint8_t Spare25;
  host::PStr<1> TicketType;
  host::I32 CustomerNo;
  host::PStr<3> Salesperson;
  host::PStr<3> Salesperson2;
  host::PStr<40> Description;
  uint8_t Spare81;
  host::Decimal10 TicketAmount;
  host::Decimal10 Spare92;
  host::Decimal10 TaxAmount;
  host::PStr<40> CustomerName;
  uint8_t Spare153;
  host::PStr<8> SalesOrderNo;
  uint8_t Spare163;
  uint8_t Taxable;
  uint8_t InError;
};
static_assert(sizeof(CTHeader) == 166);
static_assert(offsetof(CTHeader, FirstDetail) == 0);
static_assert(offsetof(CTHeader, LastDetail) == 4);
static_assert(offsetof(CTHeader, DetailCount) == 8);
static_assert(offsetof(CTHeader, TicketDate) == 10);
static_assert(offsetof(CTHeader, Location) == 14);
static_assert(offsetof(CTHeader, TicketNo) == 16);
static_assert(offsetof(CTHeader, TicketType) == 26);
static_assert(offsetof(CTHeader, CustomerNo) == 28);
static_assert(offsetof(CTHeader, Salesperson) == 32);
static_assert(offsetof(CTHeader, Salesperson2) == 36);
static_assert(offsetof(CTHeader, Description) == 40);
static_assert(offsetof(CTHeader, TicketAmount) == 82);
static_assert(offsetof(CTHeader, Spare92) == 92);
static_assert(offsetof(CTHeader, TaxAmount) == 102);
static_assert(offsetof(CTHeader, CustomerName) == 112);
static_assert(offsetof(CTHeader, SalesOrderNo) == 154);
static_assert(offsetof(CTHeader, Taxable) == 164);
static_assert(offsetof(CTHeader, InError) == 165);

// Key of ICCTHDR: (date, location, ticket number in key form), unique.
inline constexpr host::RecordKey<CTHeader> kCTHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(CTHeader, TicketDate, kSegDate),
     HOST_KEY_FIELD(CTHeader, Location, kSegPText), HOST_KEY_FIELD(CTHeader, TicketNo, kSegPText)},
};

// Line bodies. Bytes 12 to 81 of a detail hold one of these, chosen by the ticket type.
//
// Invoice line (type I), 70 bytes at offset 12:
//   12 21 ItemID        PStr<20>
//   33 1  -             spare
//   34 1  ItemTaxable   1 = taxable
//   35 1  -             spare
//   36 4  QtySold       quantity in the line's unit
//   40 10 UnitPrice
//   50 10 Extension
//   60 21 SerialNo      PStr<20>
//   81 1  -             spare
struct CTItemBody {
  host::PStr<20> ItemID;
  uint8_t Spare33;
  uint8_t ItemTaxable;
  uint8_t Spare35;
  host::I32 QtySold;
  host::Decimal10 UnitPrice;
  host::Decimal10 Extension;
  host::PStr<20> SerialNo;
  uint8_t Spare81;
};
static_assert(sizeof(CTItemBody) == 70);

// Expense line (type E), 70 bytes at offset 12:
//   12 10 LineAmount
//   22 6  GLAccount     GLAccountNo, the ledger account
//   28 41 AccountName   PStr<40>, refreshed from the ledger on load
//   69 13 -             spare
struct CTExpenseBody {
  host::Decimal10 LineAmount;
  GLAccountNo GLAccount;
  host::PStr<40> AccountName;
  uint8_t Spare69[13];
};
static_assert(sizeof(CTExpenseBody) == 70);

// Received-on-account line (type R) and deposit line (type D), 70 bytes at offset 12:
//   12 10 LineAmount
//   22 9  InvoiceNo (R) or SalesOrderNo (D), PStr<8>
//   31 51 -             spare
struct CTReceivedBody {
  host::Decimal10 LineAmount;
  host::PStr<8> InvoiceNo;
  uint8_t Spare31[51];
};
static_assert(sizeof(CTReceivedBody) == 70);

struct CTDepositBody {
  host::Decimal10 LineAmount;
  host::PStr<8> SalesOrderNo;
  uint8_t Spare31[51];
};
static_assert(sizeof(CTDepositBody) == 70);

// CTDetail, 82 bytes (record of ICCTDTL; the Detail at the start of a CTLine).
//
//   0  4  NextDetail   next detail of the ticket, 0 = last (in a free record: next free)
//   4  4  PrevDetail   previous detail, 0 = first
//   8  1  Dirty        changed since last written (meaningful in memory only)
//   9  1  InUse        the line holds data
//   10 2  -            spare
//   12 70 body         Item, Expense, Received or Deposit, by ticket type
struct CTDetail {
  host::I32 NextDetail;
  host::I32 PrevDetail;
  uint8_t Dirty;
  uint8_t InUse;
  uint8_t Spare10[2];
  union {
    CTItemBody Item;
    CTExpenseBody Expense;
    CTReceivedBody Received;
    CTDepositBody Deposit;
  };
};
static_assert(sizeof(CTDetail) == 82);
static_assert(offsetof(CTDetail, NextDetail) == 0);
static_assert(offsetof(CTDetail, PrevDetail) == 4);
static_assert(offsetof(CTDetail, Dirty) == 8);
static_assert(offsetof(CTDetail, InUse) == 9);
static_assert(offsetof(CTDetail, Item) == 12);
static_assert(offsetof(CTDetail, Item.ItemID) == 12);
static_assert(offsetof(CTDetail, Item.ItemTaxable) == 34);
static_assert(offsetof(CTDetail, Item.QtySold) == 36);
static_assert(offsetof(CTDetail, Item.UnitPrice) == 40);
static_assert(offsetof(CTDetail, Item.Extension) == 50);
static_assert(offsetof(CTDetail, Item.SerialNo) == 60);
static_assert(offsetof(CTDetail, Expense.LineAmount) == 12);
static_assert(offsetof(CTDetail, Expense.GLAccount) == 22);
static_assert(offsetof(CTDetail, Expense.AccountName) == 28);
static_assert(offsetof(CTDetail, Received.InvoiceNo) == 22);
static_assert(offsetof(CTDetail, Deposit.SalesOrderNo) == 22);

// CTLine, 132 bytes (record of ICTCD and one line of the program's line page): the stored
// detail and the item fields that are filled from the item master whenever lines are loaded.
//
//   0   82 Detail           the CTDetail stored in ICCTDTL
//   82  5  UnitOfMeasure    PStr<4>
//   87  1  -                spare
//   88  1  Serialized       nonzero when the item asks for serial numbers
//   89  1  -                spare
//   90  41 ItemDescription  PStr<40>
//   131 1  -                spare
struct CTLine {
  CTDetail Detail;
  host::PStr<4> UnitOfMeasure;
  uint8_t Spare87;
  uint8_t Serialized;
  uint8_t Spare89;
  host::PStr<40> ItemDescription;
  uint8_t Spare131;
};
static_assert(sizeof(CTLine) == 132);
static_assert(offsetof(CTLine, Detail) == 0);
static_assert(offsetof(CTLine, UnitOfMeasure) == 82);
static_assert(offsetof(CTLine, Spare87) == 87);
static_assert(offsetof(CTLine, Serialized) == 88);
static_assert(offsetof(CTLine, Spare89) == 89);
static_assert(offsetof(CTLine, ItemDescription) == 90);
static_assert(offsetof(CTLine, Spare131) == 131);

// CTBatchHeader, 40 bytes (record of ICBTCHDR).
//
//   0  4  BatchDate         key 1, segment 1
//   4  2  BatchLocation     PStr<1>, key 1, segment 2
//   6  1  BatchFlag         cleared when the batch is stored without errors
//   7  1  -                 spare
//   8  2  ErrorCount        tickets of the batch that carry InError
//   10 10 TotalSales
//   20 10 TotalDeposit
//   30 10 RegisterShortage  actual deposit = TotalDeposit - RegisterShortage
struct CTBatchHeader {
  host::DateField BatchDate;
  host::PStr<1> BatchLocation;
  uint8_t BatchFlag;
  uint8_t Spare7;
  host::I16 ErrorCount;
  host::Decimal10 TotalSales;
  host::Decimal10 TotalDeposit;
  host::Decimal10 RegisterShortage;
};
static_assert(sizeof(CTBatchHeader) == 40);
static_assert(offsetof(CTBatchHeader, BatchDate) == 0);
static_assert(offsetof(CTBatchHeader, BatchLocation) == 4);
static_assert(offsetof(CTBatchHeader, BatchFlag) == 6);
static_assert(offsetof(CTBatchHeader, ErrorCount) == 8);
static_assert(offsetof(CTBatchHeader, TotalSales) == 10);
static_assert(offsetof(CTBatchHeader, TotalDeposit) == 20);
static_assert(offsetof(CTBatchHeader, RegisterShortage) == 30);

// Key of ICBTCHDR: (date, location), unique.
inline constexpr host::RecordKey<CTBatchHeader> kCTBatchHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(CTBatchHeader, BatchDate, kSegDate),
     HOST_KEY_FIELD(CTBatchHeader, BatchLocation, kSegPText)},
};

// ---- Key forms ---------------------------------------------------------------------------

// The stored ticket number of a typed number at a location: the location ID followed by the
// number, cut to 8 characters ("A" and "123" give "A123").
host::PStr<8> CTStoredTicketNo(const host::PStr<1>& location, std::string_view number);

// The typed number of a stored ticket number: the text after its first character (empty
// for an empty or one-character text).
std::string_view CTTypedTicketNo(const host::PStr<8>& stored);

// Puts an ICCTHDR ticket number into key form, in place (FormatPONumber of ICPO): a length
// above 8 makes it empty; an all-digit text is right-aligned in 8 characters, any other text
// left-aligned and padded with blanks to 8, after trimming blanks at both ends.
void CTTicketKeyForm(host::PStr<8>& ticketNo);

// Puts a ticket number back into display form, in place (TrimPONumber of ICPO): a length
// above 8 makes it empty; otherwise blanks are trimmed at both ends.
void CTTicketDisplayForm(host::PStr<8>& ticketNo);

// Sets the key fields of a batch header (date, location); the other fields are untouched.
void SetCTBatchKey(CTBatchHeader& batch, int32_t date, const host::PStr<1>& location);

// Sets the key fields of a ticket header (date, location, stored ticket number); the other
// fields are untouched.
void SetCTHeaderKey(CTHeader& header, int32_t date, const host::PStr<1>& location,
                    const host::PStr<8>& ticketNo);

// ---- Permanent ticket files (batch slot 1) -------------------------------------------------
//
// ICCTHDR (file 51, key 1: date, location, ticket number) and ICCTDTL (file 52, CTDetail
// records). Operations without a where-text return the status (101: none); the others end
// the program through CheckICStatus with the quoted where-text on any failure. Header
// writes act on the header bound to slot 1 by the last ReadCTHdr or BeginDetails, and take
// the ticket number into key form and back around the host call.

// Opens files 52 and 51 ("icctd open ctdtl", "icctd open cthdr"), sets up batching with slot
// 1 = (51, 52) and no slot 2 ("init batching") and binds header to slot 1 ("init batch
// file1"). status 0 when done.
void InitCT(host::Status& status, CTHeader& header);

// ReadBatchHeader on slot 1 with mode (0 equal, 1 next, 2 first greater or equal), the
// number in key form during the read and in display form afterwards. status 0, 101 or the
// failure.
void ReadCTHdr(CTHeader& header, int16_t mode, host::Status& status);

void AddCTHdr(CTHeader& header);  // "add CT hdr"
void ModCTHdr(CTHeader& header);  // "mod CT hdr"
void DelCTHdr(CTHeader& header);  // "del CT hdr"

// GetDetail on slot 1: how 0 the n-th line, 1 next, 3 first, 4 last, 5 previous. status 0
// with recno, 101 or the failure.
void ReadCTDtl(host::Status& status, CTDetail& record, int16_t how, int16_t n, int32_t& recno);
void AddCTDtl(CTDetail& detail);              // "add CT dtl"
void UpdCTDtl(int16_t n, CTDetail& detail);   // "upd CT dtl"
void DelCTDtl(int16_t n);                     // "del CT dtl"
