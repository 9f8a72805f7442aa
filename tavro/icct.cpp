// ICCT: conversions between ticket lines and details, and the ticket-number key forms.
#include "tavro/icct.h"

#include <cstring>
#include <string>

#include "ics/icpo.h"

using namespace host;

// Lines and details are converted by copying bytes, which relies on a CTLine beginning with the
// layout of a CTDetail. The remaining functions build, shorten or reformat ticket numbers and fill
// the key fields of batches and headers.
CTDetail CTDetailOf(const CTLine& line) {
  CTDetail d;
  std::memcpy(&d, &line, sizeof d);
  return d;
}

void CTLineFrom(const CTDetail& detail, CTLine& line) {
  // Cleared first so that the bytes of the line beyond the detail do not keep old contents.
  ClearRecord(line);
  std::memcpy(&line, &detail, sizeof detail);
}

PStr<8> CTStoredTicketNo(const PStr<1>& location, std::string_view number) {
  std::string text(location.view());
  text += number;
  return PStr<8>::of(text);
}

std::string_view CTTypedTicketNo(const PStr<8>& stored) {
  std::string_view v = stored.view();
  // The first character is the location, so "A12" gives "12". An empty number is returned as it
  // is, because substr(1) on it would throw.
  return v.empty() ? v : v.substr(1);
}

void CTTicketKeyForm(PStr<8>& ticketNo) { FormatPONumber(ticketNo); }

void CTTicketDisplayForm(PStr<8>& ticketNo) { TrimPONumber(ticketNo); }

void SetCTBatchKey(CTBatchHeader& batch, int32_t date, const PStr<1>& location) {
  batch.BatchDate = date;
  batch.BatchLocation = location;
}

void SetCTHeaderKey(CTHeader& header, int32_t date, const PStr<1>& location,
                    const PStr<8>& ticketNo) {
  header.TicketDate = date;
  header.Location = location;
  header.TicketNo = ticketNo;
}
