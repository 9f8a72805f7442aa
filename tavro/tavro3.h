// TAVRO3: the received-on-account ("R") ticket screen.
#pragma once

// Runs the received-on-account ("R") ticket screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void ReceivedScreen();
