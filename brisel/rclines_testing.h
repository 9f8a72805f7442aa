// The key scripts and readers that the end-to-end tests of the receipt lines share: the way
// onto screen 2 of a new receipt, its storing and its stored lines.
#pragma once

#include <string>
#include <vector>

#include "brisel/brisel_testing.h"

namespace brtest {

// A new receipt with invoice date 12/20/26 taken from order 4001 (vendor 100, location A):
// the cursor is on the received quantity of its first line (open 7 of 12 HAMMER-16; 90 stock
// units of SCREWDRIVER, ordered in cases of 12 of which 30 units came; 3 DRILL-18V).
inline const std::string kReceiptOfOrder4001 =
    "Enter Enter \"12/20/26\" Enter \"4001\" Enter Enter Enter\n";

// A new receipt with invoice date 12/20/26 from vendor 100 without an order: the cursor is on
// the order number of its first line.
inline const std::string kReceiptOfVendor100 =
    "Enter Enter \"12/20/26\" Enter Enter \"100\" Enter Enter\n";

// From the order number of an empty line: the item, its part number and unit as they come,
// then the received quantity typed.
inline std::string ItemLine(const std::string& item, const std::string& received) {
  return "Enter \"" + item + "\" Enter Enter Enter \"" + received + "\" Enter\n";
}

// The receipt finished (End), accepted ("Receipt OK? (Y/N)" Y) and stored; the program left.
inline const std::string kStoreAndLeave = "End \"Y\" Enter Esc Esc\n";

// A run whose test keys receipt 2, the next one after the seed's receipt 1.
class ReceiptLinesRun : public BriselRun {
 protected:
  // The stored lines (details) of receipt 2.
  std::vector<json> StoredLines() {
    for (const json& h : Dumped("ICRCPTHD"))
      if (h["ReceiptNo"] == 2) return h["Lines"].get<std::vector<json>>();
    return {};
  }
};

}  // namespace brtest
