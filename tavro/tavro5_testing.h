// The harness of the invoice tests: the counter-ticket end-to-end harness (TavroRun) with
// key builders for the invoice screens and readers of the snaps and of the exported tickets.
#pragma once

#include <initializer_list>
#include <string>

#include "tavro/tavro_testing.h"

namespace tavrotest {

// Keys for a run of fields: each entry is typed and ended with Enter; an empty entry is just
// Enter (the field keeps its value).
inline std::string Keys(std::initializer_list<const char*> fields) {
  std::string keys;
  for (const char* f : fields) {
    if (*f != '\0') keys += std::string("\"") + f + "\" ";
    keys += "Enter ";
  }
  return keys + "\n";
}

// A new invoice on the ticket header screen (the offered number, type I, accepted).
const std::string kNewInvoice = std::string(kOpenTodayA) + "Enter \"I\" Enter Enter \"Y\" Enter\n";

// The invoice header: customer number and name, salespersons, description, sales order,
// taxable, invoice total, tax.
inline std::string Header(const char* total, const char* tax, const char* customer = "") {
  return Keys({customer, "", "", "", "", "", "", total, tax});
}

// One item line: item ID, description, taxable, quantity, serial number, unit price,
// extension.
inline std::string Line(const char* item, const char* qty, const char* price, const char* ext = "") {
  return Keys({item, "", "", qty, "", price, ext});
}

// Pays a cash customer's invoice in cash and completes it.
inline std::string PayCash(const char* amount) {
  return std::string("\"") + amount + "\" Enter End \"Y\" Enter\n";
}

// Escape, and Yes to the question that follows: the program ends.
constexpr const char* kQuit = "Esc \"Y\" Enter\n";

class InvoiceRun : public TavroRun {
 protected:
  // Snap n of the last run, its 25 rows without their trailing blanks.
  std::string Snap(int n) const {
    std::string s;
    for (int r = 1; r <= 25; ++r) s += Row(n, r) + "\n";
    return s;
  }
  std::string Export() {
    std::string out = (root_ / "export").string();
    std::string cmd = BinDir() + "/icdata export " + Data().string() + " tickets > " + out;
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    return ReadText(out);
  }
  // The posted ticket A101 as exported.
  json Ticket101() {
    std::string all = Export();
    size_t at = all.find(R"("TicketNo":"A101")");
    EXPECT_NE(at, std::string::npos) << all;
    if (at == std::string::npos) return json();
    size_t begin = all.rfind('\n', at);
    begin = begin == std::string::npos ? 0 : begin + 1;
    return json::parse(all.substr(begin, all.find('\n', at) - begin));
  }
};

}  // namespace tavrotest
