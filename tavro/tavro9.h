// TAVRO9: the adjustment ("A") ticket screen.
#pragma once

// Runs the adjustment ("A") ticket screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void AdjustmentScreen();
