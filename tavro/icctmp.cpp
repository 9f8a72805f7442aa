// ICCTMP: the key of a ticket's payment record.
#include "tavro/icctmp.h"

void SetCTPaymentKey(CTPayment& payment, const CTHeader& ticket) {
  payment.TicketDate = ticket.TicketDate;
  payment.Location = ticket.Location;
  payment.TicketNo = ticket.TicketNo;
  payment.TicketType = ticket.TicketType;
}
