// RCORDER: the receipt program's reads of purchase orders, and the pick list of an order's lines.
//
// The ICPO operations (ics/icpo.h) work on batch slot 1, where this program keeps the stored
// receipt it is working on, and slot 2 holds the receipt on the screens. So every order
// operation of the program runs inside the slot exchange: OrderSlotTable (slot 1 the order
// files, slot 2 not in use) is made the batch library's active table for the operation and
// taken back afterwards with the binding and cursor the operation left. Order reads never
// move the receipt chains' cursors, and the order slot keeps its own cursor between reads.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "host/status.h"
#include "ics/icbatch.h"
#include "ics/icpo.h"

// The slot table of the order files, active only inside InOrderSlots.
extern BatchSlotTable OrderSlotTable;

// Makes OrderSlotTable the active slot table while it lives and the table it replaced active
// again when it goes, also when the operation ends the program by unwinding. (The clean-up
// that an ending program runs first still sees the order slots; of the order operations only
// InitPOFiles ends the program itself, and it runs at start-up, before the claim record that
// the clean-up deletes through slot 2 exists.)
class OrderSlotsActive {
 public:
  OrderSlotsActive() { ExchangeBatchSlots(OrderSlotTable); }
  ~OrderSlotsActive() { ExchangeBatchSlots(OrderSlotTable); }
  OrderSlotsActive(const OrderSlotsActive&) = delete;
  OrderSlotsActive& operator=(const OrderSlotsActive&) = delete;
};

// Runs op, any ICPO operation, inside the slot exchange.
template <typename Op>
void InOrderSlots(Op&& op) {
  OrderSlotsActive active;
  std::forward<Op>(op)();
}

// Empties OrderSlotTable, then InitPOFiles (header) inside the exchange: the order files are
// opened and bound to the order slot with an empty order in header. status as InitPOFiles
// leaves it (its failures end the program with the texts of ICPO); the caller checks it
// ("initpo").
void OpenOrderFiles(host::Status& status, POHeaderRecord& header);

// ReadPOHeader inside the exchange: the order with header's PONumber, bound to the order slot.
// status 0, 101 or the failure.
void ReadOrderHeader(POHeaderRecord& header, int16_t mode, host::Status& status);

// GetPODetail inside the exchange: one line of the bound order (mode as GetPODetail). status
// 0 with recNo, 101 or the failure.
void ReadOrderLine(host::Status& status, PODetailRecord& line, int16_t mode, int16_t position,
                   int32_t& recNo);

// The list's text of line position (1-based) of the bound order, read into lineBuffer: the
// item ID from character 1, the vendor's part number from 25, the unit from 47 and the ordered
// quantity ending at character 61. A line that cannot be read closes the window and ends the
// program ("pickitm").
std::string FormatOrderLine(int16_t position, PODetailRecord& lineBuffer);

// The pick list of the lines of order (bound to the order slot) in a window: result 0 and the
// picked line's position (1-based), or result 3 (or the code of another key that ended the
// list) and position 0. An order without lines shows "PO Has No Line Items" instead, with
// result 3. lineBuffer holds the last line read.
void PickOrderLine(const POHeaderRecord& order, PODetailRecord& lineBuffer, int16_t& result,
                   int16_t& position);
