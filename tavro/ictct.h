// ICTCT: the record of the temporary counter-ticket header file ICTCTHDR.
//
// ICTCTHDR is shared by all workstations; each owns the records that carry its StationNo.
// A record with an empty TicketNo is the claim record of a batch: it tells other
// workstations that the batch (date, location) is being edited there. A ticket that is to be
// deleted when the batch is posted is marked by padding its stored number with blanks to 7
// characters and putting "D" in position 8. The ticket's lines are CTLine records in the
// workstation's ICTCD file (tavro/icct.h).
//
// Key 1 of ICTCTHDR is (TicketDate, Location, StationNo, TicketNo): one workstation's
// temporary tickets of one batch are contiguous and begin with its claim record, so reading
// the first key greater or equal to (date, location, station, empty number) and then "next"
// while date, location and station still match visits exactly that workstation's tickets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/fields.h"
#include "tavro/icct.h"

// CTTempHeader, 168 bytes (record of ICTCTHDR).
//
//   offset width field      meaning
//   0      166   Ticket     a CTHeader; TicketNo in stored form without key normalisation
//   166    2     StationNo  the workstation that owns the record
struct CTTempHeader {
  CTHeader Ticket;
  host::I16 StationNo;
};
static_assert(sizeof(CTTempHeader) == 168);
static_assert(offsetof(CTTempHeader, Ticket) == 0);
static_assert(offsetof(CTTempHeader, StationNo) == 166);

// True when the record is a batch claim record (its ticket number is empty).
bool CTIsClaimRecord(const CTTempHeader& header);

// Marks a stored ticket number as a deletion request, in place: pads it with blanks to 7
// characters and puts "D" in position 8 ("A12" becomes "A12    D").
void CTMarkDeletion(host::PStr<8>& ticketNo);

// True when the stored ticket number is a deletion request: 8 characters ending in "D".
bool CTIsDeletionRequest(const host::PStr<8>& ticketNo);

// The ticket number a deletion request stands for, in place: removes the "D" and the
// trailing blanks ("A12    D" becomes "A12"). A number that is no deletion request is left
// as it is.
void CTUnmarkDeletion(host::PStr<8>& ticketNo);

// Sets the key fields of a temporary header (date, location, station, stored ticket number);
// the other fields are untouched.
void SetCTTempHeaderKey(CTTempHeader& header, int32_t date, const host::PStr<1>& location,
                        int16_t station, const host::PStr<8>& ticketNo);
