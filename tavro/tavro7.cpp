// Stand-in until the screen is built: the ticket counts as completed without a payment.
#include "tavro/tavro7.h"

#include "tavro/tavro.h"

void PaymentScreen() {
  TicketDone = 1;
  KeyCode = 0;
}
