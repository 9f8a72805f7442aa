// ICTCT: the claim record and the deletion marker of temporary ticket headers.
#include "tavro/ictct.h"

#include <string>

using namespace host;

bool CTIsClaimRecord(const CTTempHeader& header) { return header.Ticket.TicketNo.empty(); }

void CTMarkDeletion(PStr<8>& ticketNo) {
  std::string t(ticketNo.view());
  // The resize pads a short number and fixes the length at 7, so the D lands where
  // CTIsDeletionRequest looks for it.
  t.resize(7, ' ');
  t += 'D';
  ticketNo.assign(t);
}

bool CTIsDeletionRequest(const PStr<8>& ticketNo) {
  // Index 7 is position 8; the length is tested first, so a shorter number fails before that
  // character is read.
  return ticketNo.size() == 8 && ticketNo[7] == 'D';
}

void CTUnmarkDeletion(PStr<8>& ticketNo) {
  if (!CTIsDeletionRequest(ticketNo)) return;
  std::string_view t = ticketNo.view().substr(0, 7);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  // t views ticketNo's own characters, so they are copied before assign writes over them.
  std::string kept(t);
  ticketNo.assign(kept);
}

void SetCTTempHeaderKey(CTTempHeader& header, int32_t date, const PStr<1>& location,
                        int16_t station, const PStr<8>& ticketNo) {
  SetCTHeaderKey(header.Ticket, date, location, ticketNo);
  header.StationNo = station;
}
