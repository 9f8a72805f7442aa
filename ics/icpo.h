// ICPO: purchase-order headers and lines, and the key form of document numbers.
//
// A purchase order is a header in the keyed file ICPOHDR (40) with a chain of lines in the
// record file ICPODTL (41), kept by the chain manager on batch slot 1. Draft orders
// (ICDPOHDR, ICDPODTL) have the same layouts. Document numbers (purchase orders, sales
// orders, counter tickets) are stored in key form: exactly 8 characters, digits alone
// right-aligned with leading blanks, any other text left-aligned with trailing blanks.
// Callers work with the trimmed form; the header operations convert before each file
// operation. Every failure except in reads ends the program through CheckICStatus with the
// operation's text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/decimal.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"
#include "host/text.h"

// Purchase-order header, 440 bytes. Byte ranges without a name are carried unchanged.
//
//   offset  width  name             meaning
//   0       4      FirstDetail      32-bit: record number of the first line, 0 none
//   4       4      LastDetail       32-bit: record number of the last line, 0 none
//   8       2      DetailCount      16-bit: number of lines
//   10      9      PONumber         PStr of 8: order number in key form, key 1
//   19      1      -
//   20      4      PODate           order date
//   24      2      Buyer            PStr of 1: buyer code
//   26      1      OnHold           held flag (draft orders)
//   27      1      StandingOrder    standing-order flag
//   28      1      ToPrint          still to be printed
//   29      1      -
//   30      1      POFlag30         set: a received line's cost comes from the item's
//                                   auxiliary record (AuxCost), not from the order
//   31      1      -
//   32      2      POLocation       PStr of 1: receiving location ID
//   34      144    -
//   178     26     POTerms          PStr of 25: payment terms text
//   204     42     -
//   246     4      POVendorNo       32-bit: vendor number
//   250     41     POVendorName     PStr of 40: vendor name
//   291     1      -
//   292     90     POVendorAddress  3 x PStr of 29: address lines 1 to 3
//   382     58     -
struct POHeaderRecord {
  host::I32 FirstDetail;
  host::I32 LastDetail;
  host::I16 DetailCount;
  host::PStr<8> PONumber;
  uint8_t Bytes19[1];
  host::DateField PODate;
  host::PStr<1> Buyer;
  uint8_t OnHold;
  uint8_t StandingOrder;
  uint8_t ToPrint;
  uint8_t Bytes29[1];
  uint8_t POFlag30;
  uint8_t Bytes31[1];
  host::PStr<1> POLocation;
  uint8_t Bytes34[144];
  host::PStr<25> POTerms;
  uint8_t Bytes204[42];
  host::I32 POVendorNo;
  host::PStr<40> POVendorName;
  uint8_t Bytes291[1];
  host::PStr<29> POVendorAddress[3];
  uint8_t Bytes382[58];
};
static_assert(sizeof(POHeaderRecord) == 440);
static_assert(offsetof(POHeaderRecord, FirstDetail) == 0);
static_assert(offsetof(POHeaderRecord, LastDetail) == 4);
static_assert(offsetof(POHeaderRecord, DetailCount) == 8);
static_assert(offsetof(POHeaderRecord, PONumber) == 10);
static_assert(offsetof(POHeaderRecord, PODate) == 20);
static_assert(offsetof(POHeaderRecord, Buyer) == 24);
static_assert(offsetof(POHeaderRecord, OnHold) == 26);
static_assert(offsetof(POHeaderRecord, StandingOrder) == 27);
static_assert(offsetof(POHeaderRecord, ToPrint) == 28);
static_assert(offsetof(POHeaderRecord, POFlag30) == 30);
static_assert(offsetof(POHeaderRecord, POLocation) == 32);
static_assert(offsetof(POHeaderRecord, POTerms) == 178);
static_assert(offsetof(POHeaderRecord, POVendorNo) == 246);
static_assert(offsetof(POHeaderRecord, POVendorName) == 250);
static_assert(offsetof(POHeaderRecord, POVendorAddress) == 292);

// Key of ICPOHDR and ICDPOHDR: the order number in key form, unique.
inline constexpr host::RecordKey<POHeaderRecord> kPOHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(POHeaderRecord, PONumber, kSegPText)},
};

// Purchase-order line, 84 bytes.
//
//   offset  width  name                 meaning
//   0       4      NextDetail           32-bit: next line of the order, 0 last
//   4       4      PrevDetail           32-bit: previous line, 0 first
//   8       22     POItemID             PStr of 21: item ID
//   30      21     VendorPartNo         PStr of 20: vendor's part number
//   51      1      -
//   52      5      POUnit               PStr of 4: ordering unit
//   57      1      -
//   58      4      POUnitFactor         32-bit: stock units in one POUnit
//   62      4      POLineQty            32-bit: ordered quantity in POUnit
//   66      10     POUnitCost           Decimal10: amount of the order line
//   76      4      POQtyReceivedToDate  32-bit: received so far, in stock units
//   80      4      POQtyCanceledToDate  32-bit: canceled so far, in stock units
struct PODetailRecord {
  host::I32 NextDetail;
  host::I32 PrevDetail;
  host::PStr<21> POItemID;
  host::PStr<20> VendorPartNo;
  uint8_t Bytes51[1];
  host::PStr<4> POUnit;
  uint8_t Bytes57[1];
  host::I32 POUnitFactor;
  host::I32 POLineQty;
  host::Decimal10 POUnitCost;
  host::I32 POQtyReceivedToDate;
  host::I32 POQtyCanceledToDate;
};
static_assert(sizeof(PODetailRecord) == 84);
static_assert(offsetof(PODetailRecord, NextDetail) == 0);
static_assert(offsetof(PODetailRecord, PrevDetail) == 4);
static_assert(offsetof(PODetailRecord, POItemID) == 8);
static_assert(offsetof(PODetailRecord, VendorPartNo) == 30);
static_assert(offsetof(PODetailRecord, POUnit) == 52);
static_assert(offsetof(PODetailRecord, POUnitFactor) == 58);
static_assert(offsetof(PODetailRecord, POLineQty) == 62);
static_assert(offsetof(PODetailRecord, POUnitCost) == 66);
static_assert(offsetof(PODetailRecord, POQtyReceivedToDate) == 76);
static_assert(offsetof(PODetailRecord, POQtyCanceledToDate) == 80);

// ---- Key form of document numbers ------------------------------------------------------

// Puts text into key form of width characters, in place: blanks at both ends go; a text
// then empty or longer than width becomes width blanks; a text of digits 0 to 9 alone is
// right-aligned with leading blanks; any other text is left-aligned with trailing blanks.
// The length becomes width (cut to the text's maximum length when that is smaller).
void FormatKeyField(host::PStrRef text, int16_t width);

// Removes blanks at both ends of text, in place.
void TrimBlanks(host::PStrRef text);

// FormatKeyField with width 8; a length byte over 8 (a damaged value) is taken as empty.
void FormatPONumber(host::PStr<8>& number);

// TrimBlanks; a length byte over 8 (a damaged value) makes the number empty.
void TrimPONumber(host::PStr<8>& number);

// ---- Purchase-order operations (batch slot 1) ------------------------------------------

// Opens files 41 and 40 (key 1), sets up batching with them on slot 1 (slot 2 unused) and
// begins an empty order in header. status 0; a failure ends the program ("ictPO open
// podtl", "ictPO open pohdr", "init batching", "init batch file1").
void InitPOFiles(host::Status& status, POHeaderRecord& header);

// Clears all 440 bytes of header and begins an empty order in it (slot 1 bound to it).
// status: that of BeginDetails.
void NewPOHeader(host::Status& status, POHeaderRecord& header);

// Reads the order whose number header.PONumber holds (trimmed or key form) with the host's
// read mode and binds slot 1 to header. The number is left trimmed whatever the outcome.
// status: 0 found; 101 none; other values returned unchecked.
void ReadPOHeader(POHeaderRecord& header, int16_t mode, host::Status& status);

// The header operations act on the header bound to slot 1 (by InitPOFiles, NewPOHeader or
// ReadPOHeader); header must be that record.

// Adds the header bound to slot 1; the number is put into key form first and stays so in
// the caller's record. A failure ends the program ("add PO hdr").
void AddPOHeader(POHeaderRecord& header);

// Rewrites the current header (key form for the write, trimmed afterwards). A failure ends
// the program ("mod PO hdr").
void ModPOHeader(POHeaderRecord& header);

// Deletes the current header; its lines stay chained in the detail file until
// DelAllPODetails frees them. A failure ends the program ("del PO hdr").
void DelPOHeader(POHeaderRecord& header);

// Reads one line of the bound order into line (mode 0 the line at position, 1 next, 3
// first, 4 last, 5 previous) and moves the cursor. status: 0 with recNo its record number;
// 101 no such line; 108 a bad mode; other failures returned unchecked.
void GetPODetail(host::Status& status, PODetailRecord& line, int16_t mode, int16_t position,
                 int32_t& recNo);

// Appends line at the end of the bound order (its links are overwritten). A failure ends
// the program ("add PO dtl").
void AddPODetail(PODetailRecord& line);

// Rewrites the line at position with line, keeping the stored links. A failure ends the
// program ("upd PO dtl").
void UpdPODetail(int16_t position, PODetailRecord& line);

// Unlinks the line at position and frees its record. A failure ends the program ("del PO
// dtl").
void DelPODetail(int16_t position);

// Frees every line of the bound order and leaves it empty. A failure ends the program
// ("del all perm dtl").
void DelAllPODetails();

// Ends batching of the purchase-order files; never fails.
void EndPOBatching();

// Shows the one-line message "**" + text + "**" and waits for a key.
void ShowStarredMessage(const host::PStr<9>& text);
