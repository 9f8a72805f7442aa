// ARSCUST: the columns of the customer pick lists.
#include "ars/arscust.h"

#include <cstddef>

#include "ars/arcust.h"

using namespace host;

namespace {

// A column whose record offset FillCustColumns sets.
constexpr ListColumn Column(uint8_t column, uint8_t width, uint16_t type) {
  return ListColumnOf(0, column, width, type);
}

// Same order as CustColumns; FillCustColumns pairs them by index, so a column added or moved in
// one must be changed in the other.
constexpr size_t kOffsets[kCustColumnCount] = {
    offsetof(ARCustomer, CustomerNo),  offsetof(ARCustomer, CustName),
    offsetof(ARCustomer, CustName2),   offsetof(ARCustomer, CustBalance),
    offsetof(ARCustomer, CustType),    offsetof(ARCustomer, CustType2),
    offsetof(ARCustomer, CustCategory), offsetof(ARCustomer, CustCycle),
};

}  // namespace

// Some columns touch: CustName starts at 10 with width 20, so CustName2 follows at 30, and its
// width of 15 leads to the balance at 45. Widening one means moving the next.
ListColumn CustColumns[kCustColumnCount] = {
    Column(2, 6, kListInt32),  Column(10, 20, kListText), Column(30, 15, kListText),
    Column(45, 11, kListAmount), Column(60, 1, kListText), Column(62, 1, kListText),
    Column(67, 6, kListText),  Column(75, 3, kListInt16),
};

void FillCustColumns() {
  // Until this has run the columns have offset 0. Running it again writes the same values.
  for (int i = 0; i < kCustColumnCount; ++i)
    CustColumns[i].Offset = static_cast<uint16_t>(kOffsets[i]);
}
