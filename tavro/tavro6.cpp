// Stand-in until the screen is built: the ticket is abandoned and the ticket header screen
// comes back.
#include "tavro/tavro6.h"

#include "tavro/tavro.h"

void DepositScreen() { RestartTicket = 1; }
