// Stand-in until the screen is built: the ticket is abandoned and the ticket header screen
// comes back.
#include "tavro/tavro4.h"

#include "tavro/tavro.h"

void InvoiceHeaderScreen() { RestartTicket = 1; }
