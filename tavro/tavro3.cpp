// Stand-in until the screen is built: the ticket is abandoned and the ticket header screen
// comes back.
#include "tavro/tavro3.h"

#include "tavro/tavro.h"

void ReceivedScreen() { RestartTicket = 1; }
