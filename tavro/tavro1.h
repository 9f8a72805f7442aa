// TAVRO1: the ticket header screen (location, date, ticket number, type, description), rows
// 4 and 5 (location, date, ticket number and type) that every ticket screen shows, and the
// fields that the screens of every ticket type share: the ticket number, the ticket type and
// the customer.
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

// Sets the number the ticket number field offers, OfferedTicketNo, into CurTicket (PrevTicket's
// number is cleared, so that taking the offer opens the ticket as a typed number does): empty
// in EditMode; otherwise from CTDrawerTable entry DrawerIndex, the stored number itself when
// TypeChanged and ProposeTicketNo of it otherwise.
void SetProposedTicketNo();

// Starts a new ticket on screen: CurTicket, PrevTicket, the payment buffers, the line page
// and the ticket flags cleared, the batch date and location set, the proposed number.
void StartFreshTicket();

// The ticket number field: empty is refused with message 18 (the number put back,
// RestoreTicketNo); "*" in it, or F2 (the typed number with "*" at its end), opens
// PickTicket; a changed number runs OpenTicket. Messages go out with where.
void EnterTicketNo(host::ScreenBlock& block, int16_t field, host::PStrArg where);

// The ticket type field: empty is refused with message 18; a change on a ticket with lines
// asks ConfirmTypeChange; accepted, the type is taken and TypeChanged set.
void EnterTicketType(host::ScreenBlock& block, int16_t field, host::PStrArg where);

// Shows a numbered error message of a ticket screen with its where-text.
void TicketMessage(int16_t number, host::PStrArg where);

// ---- Rows 4 and 5 ------------------------------------------------------------------------

// The fields of rows 4 and 5, numbered 0 to 5 on every ticket screen; on the screen of a
// ticket type the customer number and name follow them.
enum : int16_t {
  kTopLocation = 0,
  kTopLocationName,
  kTopDate,
  kTopNumberLocation,
  kTopTicketNo,
  kTopTicketType,
  kTopFieldCount,
  kTypeCustomerNo = kTopFieldCount,
  kTypeCustomerName,
};

// How a screen shows rows 4 and 5.
struct TicketTopDecl {
  uint8_t NameColumn = 17;  // of the location name
  uint8_t NameWidth = 40;
  bool Entered = true;  // the ticket number and type are entered here (with their "*" marks)
};

// Declares the first labels and fields (0 to 5) of form: "Location" with the location ID and
// name, "Date" with the batch date, "Ticket Number" with the location ID and the ticket
// number, "Ticket Type" with the type.
void DeclareTicketTop(host::ScreenForm& form, const TicketTopDecl& top);

// ---- The fields every ticket type's screen shares ----------------------------------------

// Where a ticket type's screen shows its customer.
struct TypeCustomerDecl {
  uint8_t Row = 0;
  uint8_t NumberColumn = 0;  // the customer number, 6 wide
  uint8_t NameColumn = 0;    // the customer name, 40 wide
};

// Declares the customer number and name (fields kTypeCustomerNo and kTypeCustomerName, in
// CurTicket with PrevTicket's as previous values) of a ticket type's screen; rows 4 and 5
// come before them.
void DeclareTypeCustomer(host::ScreenForm& form, const TypeCustomerDecl& at);

// What the screen of a ticket type does after EnterSharedField.
enum class SharedField : uint8_t {
  kOther,     // not a shared field: the screen validates it itself
  kDone,      // validated (FieldOK tells the result); the screen goes on
  kReopened,  // another ticket of this screen's type is now on screen: show it afresh
  kLeave,     // back to the main loop: another type's screens take over (TypeChanged), or
              // BackToBatch or RestartTicket is set
};

// Validates field when it is the ticket number, the ticket type or a customer field
// (kTypeCustomerNo, kTypeCustomerName) of the screen of ticket type `type`, with messages at
// where. The number: EnterTicketNo; a ticket of another type opened by it sets TypeChanged.
// The type: EnterTicketType. The customer: EnterCustomerNo and EnterCustomerName.
SharedField EnterSharedField(host::ScreenBlock& block, int16_t field, char type,
                             host::PStrArg where);
