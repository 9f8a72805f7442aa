// Stand-in until the screen is built: the ticket is abandoned and the ticket header screen
// comes back.
#include "tavro/tavro2.h"

#include "tavro/tavro.h"

void ExpenseScreen() { RestartTicket = 1; }
