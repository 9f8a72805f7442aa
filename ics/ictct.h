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
#include "host/filekeys.h"
#include "ics/icct.h"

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

// Key of ICTCTHDR: (date, location, workstation, ticket number), unique; one workstation's
// tickets of a batch are contiguous, its claim record (empty ticket number) first.
inline constexpr host::RecordKey<CTTempHeader> kCTTempHeaderKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(CTTempHeader, Ticket.TicketDate, kSegDate),
     HOST_KEY_FIELD(CTTempHeader, Ticket.Location, kSegPText),
     HOST_KEY_FIELD(CTTempHeader, StationNo, kSegInt),
     HOST_KEY_FIELD(CTTempHeader, Ticket.TicketNo, kSegPText)},
};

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

// ---- Temporary ticket files (batch slot 2) ---------------------------------------------
//
// ICTCTHDR (file 53, shared) and this workstation's ICTCD file (file 54, CTLine records),
// named "ICTCD" followed by the workstation suffix ("ICTCD01"). Operations without a
// where-text return the status (101: none); the others end the program through
// CheckICStatus with the quoted where-text.

// The name of this workstation's temporary detail file: "ICTCD" and StationSuffix, at most
// 8 characters.
host::PStr<8> TCTDtlFileName();

// Replaces this workstation's ICTCD file by an empty one ("tct fexists reldel", "create tct
// dtl"), opens files 54, 53, 52 and 51 ("inittct open files"), sets up batching with slot 1
// = (51, 52) and slot 2 = (53, 54) ("init batching") and binds permanentHeader to slot 1
// ("init batch file1") and tempHeader to slot 2 ("init batch file2"). status 0 when done.
void InitTCT(host::Status& status, CTHeader& permanentHeader, CTTempHeader& tempHeader);

// ReadBatchHeader on slot 2 with mode 0 equal, 1 next, 2 first greater or equal, 3 first
// record of the file. status 0, 101 or the failure.
void ReadTCTHdr(CTTempHeader& header, int16_t mode, host::Status& status);

// Add and modify of the header bound to slot 2 ("add temp CT hdr", "mod temp CT hdr").
void AddTCTHdr();
void ModTCTHdr();
// Delete of the header bound to slot 2; the caller tests the status.
void DelTCTHdr(host::Status& status);

// GetDetail on slot 2 (how as ReadCTDtl). status 0 with recno, 101 or the failure.
void ReadTCTDtl(host::Status& status, CTLine& record, int16_t how, int16_t n, int32_t& recno);
void AddTCTDtl(CTLine& line);             // "add temp CT dtl"
void UpdTCTDtl(int16_t n, CTLine& line);  // "upd temp CT dtl"
void DelTCTDtl(int16_t n);                // "del temp CT dtl"

// At the end of the program: closes file 54 and deletes this workstation's ICTCD file if it
// exists. Statuses are not tested.
void DropTCTDtlFile();
