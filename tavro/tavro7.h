// TAVRO7: the method-of-payment screen.
#pragma once

// Runs the method-of-payment screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void PaymentScreen();
