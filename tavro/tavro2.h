// TAVRO2: the expense ("E") ticket screen.
#pragma once

// Runs the expense ("E") ticket screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void ExpenseScreen();
