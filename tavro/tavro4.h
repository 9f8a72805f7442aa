// tavro4: the invoice ("I") header screen: customer, salespersons, description, sales order,
// the taxable flag, the invoice total and its tax. The item lines screen (TAVRO5) follows it.
//
// Fields, in order of entry (0 to 16): location ID, name and batch date (shown); location ID
// (shown), ticket number and ticket type (as on the ticket header screen); customer number
// and name; salesperson and its name (shown); 2nd salesperson and its name (shown);
// description; sales order number; taxable (Y/N); invoice total; tax amount. Every accepted
// change sets TicketChanged.
#pragma once

#include <cstdint>

#include "host/fields.h"
#include "host/screenblock.h"

// Runs the invoice ("I") header screen once for CurTicket (tavro/tavro.h) and returns to the main loop with
// KeyCode and the ticket flags (RestartTicket, TypeChanged, BackToBatch, TicketDone,
// ItemLinesEnded) telling it what comes next.
void InvoiceHeaderScreen();

// The salesperson field rule for the ID in current (previous value in previous, the other
// salesperson field's ID in other), where-text where. A changed, non-empty ID with a "*"
// opens the salesperson list (Escape keeps the previous ID); otherwise the ID is read from
// ICSALESP ("rdSalesP" for read failures). Returns true when the ID is accepted, with its
// name (empty for an empty ID) in name and current == previous afterwards. Refusals
// (message 11 for an ID not on file or deleted, 203 when other names the same ID) restore
// the previous ID and return false.
bool EnterSalesperson(host::PStr<3>& current, host::PStr<3>& previous,
                      const host::PStr<3>& other, host::PStr<40>& name, const char* where);

// The sales order field rule: a changed, non-empty number with a "*" opens the sales-order
// list (Escape keeps the previous number and refuses); otherwise the number is read from
// ICSOHDR by key 1 ("rdSO" for read failures), message 164 when not on file. Returns true
// when accepted, with the order's number in its stored (key) form in current and previous.
// A refusal restores the previous number and returns false.
bool EnterSalesOrder(host::PStr<8>& current, host::PStr<8>& previous, const char* where);
