// TAVRO5: the invoice item lines screen.
#pragma once

// Runs the invoice item lines screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void ItemLinesScreen();
