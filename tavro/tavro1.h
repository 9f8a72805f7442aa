// TAVRO1: the ticket header screen (location, date, ticket number, type, description) and
// the ticket number and type fields that every ticket screen shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/screenblock.h"
#include "host/text.h"

// Runs the ticket header screen until the header is complete or BackToBatch is set; with
// freshTicket it first starts a new ticket (cleared buffers, the proposed number). A "V"
// ticket accepted with Y is saved here and the next ticket follows on the same screen.
void TicketHeaderScreen(bool freshTicket);

// The ticket number offered after the last number saved at a location: an all-digit number
// plus 1 (999999 wraps to 1) without leading zeros; a longer number whose last 4 characters
// are digits: the prefix and those 4 plus 1, 4 digits with leading zeros (9999 wraps to
// 0001); anything else (4 characters or fewer, not all digits; last 4 not digits): empty.
std::string ProposeTicketNo(std::string_view last);

// Sets PrevTicket's number, the default of the ticket number field: empty in EditMode;
// otherwise from CTDrawerTable entry DrawerIndex, the stored number itself when TypeChanged
// and ProposeTicketNo of it otherwise.
void SetProposedTicketNo();

// Starts a new ticket on screen: CurTicket, PrevTicket, the payment buffers, the line page
// and the ticket flags cleared, the batch date and location set, the proposed number.
void StartFreshTicket();

// The ticket number field: empty is refused with message 18; "*" opens PickTicket; a
// changed number runs OpenTicket. Messages go out with where.
void EnterTicketNo(host::ScreenBlock& block, int16_t field, host::PStrArg where);

// The ticket type field: empty is refused with message 18; a change on a ticket with lines
// asks ConfirmTypeChange; accepted, the type is taken and TypeChanged set.
void EnterTicketType(host::ScreenBlock& block, int16_t field, host::PStrArg where);
