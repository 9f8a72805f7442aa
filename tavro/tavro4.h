// tavro4: the invoice ("I") header screen.
#pragma once

// Runs the invoice ("I") header screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void InvoiceHeaderScreen();
