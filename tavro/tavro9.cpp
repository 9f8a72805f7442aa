// Stand-in until the screen is built: the ticket is abandoned and the ticket header screen
// comes back.
#include "tavro/tavro9.h"

#include "tavro/tavro.h"

void AdjustmentScreen() { RestartTicket = 1; }
