// The batch running totals end to end: however a ticket is changed, deleted, retyped, given
// another type or left unsettled before the batch is stored, the stored batch header's
// TotalSales is the sum of the batch's invoice totals and its TotalDeposit the cash of its
// tickets (cash paid out on an expense ticket counting negatively), its ErrorCount the number
// of its tickets carrying InError, and every ticket posted but a void has its payment record.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>

#include "tavro/tavro_testing.h"

using namespace tavrotest;

namespace {

int64_t Cents(const json& amount) {
  return std::llround(std::stod(amount.get<std::string>()) * 100);
}

class BatchTotalsRun : public TavroRun {
 protected:
  // Every stored batch header against the tickets and payments on file.
  void ExpectTotalsMatchTickets(const std::string& context) {
    using Batch = std::pair<std::string, std::string>;
    using Ticket = std::tuple<std::string, std::string, std::string, std::string>;
    std::map<Batch, std::pair<int64_t, int64_t>> sums;
    std::map<Batch, int> inError;
    std::map<Ticket, bool> tickets;  // true: an expense
    std::istringstream headers(Dump("ICCTHDR"));
    for (std::string line; std::getline(headers, line);) {
      json h = json::parse(line);
      std::string type = h["TicketType"];
      Batch batch{h["TicketDate"], h["Location"]};
      if (type == "I") sums[batch].first += Cents(h["TicketAmount"]);
      if (h["InError"] != 0) inError[batch] += 1;
      if (type != "V") tickets[{h["TicketDate"], h["Location"], h["TicketNo"], type}] = type == "E";
    }
    std::map<Ticket, bool> paid;
    std::istringstream payments(Dump("ICCTMP"));
    for (std::string line; std::getline(payments, line);) {
      json p = json::parse(line);
      auto t = tickets.find({p["TicketDate"], p["Location"], p["TicketNo"], p["TicketType"]});
      if (t == tickets.end()) continue;
      paid[t->first] = true;
      int64_t cash = Cents(p["CashAmount"]);
      sums[{p["TicketDate"], p["Location"]}].second += t->second ? -cash : cash;
    }
    // Every posted ticket but a void was settled on the payment screen.
    for (const auto& t : tickets)
      EXPECT_TRUE(paid[t.first]) << context << "\nno payment: " << std::get<2>(t.first);
    std::istringstream batches(Dump("ICBTCHDR"));
    for (std::string line; std::getline(batches, line);) {
      json b = json::parse(line);
      Batch batch{b["BatchDate"], b["BatchLocation"]};
      auto sum = sums[batch];
      EXPECT_EQ(b["ErrorCount"].get<int>(), inError[batch]) << context << "\n" << line;
      EXPECT_EQ(Cents(b["TotalSales"]), sum.first) << context << "\n" << line;
      EXPECT_EQ(Cents(b["TotalDeposit"]), sum.second) << context << "\n" << line;
    }
    EXPECT_EQ(Check(), 0) << context;
  }
};

// The demo's batch of 12/20/26: invoice 101 (69.42 cash), received on account 102 (150.00
// cash), invoice 103 (138.03 charged).
constexpr const char* kOpenDemoBatch = "\"12/20/26\" Enter \"A\" Enter \"Y\" Enter ";

TEST_F(BatchTotalsRun, ATicketGivenAnotherTypeLeavesTotalsThatMatchTheTickets) {
  struct Case {
    const char* what;
    std::string keys;
    const char* mode = "E";
  } cases[] = {
      // 102 becomes an invoice of the 150.00 it showed, one line, paid in cash.
      {"received on account made an invoice",
       std::string(kOpenDemoBatch) + "\"102\" Enter \"I\" Enter \"Y\" Enter Enter \"Y\" Enter " +
           "Enter Enter Enter Enter Enter Enter Enter \"150.00\" Enter \"0\" Enter "
           "\"NAILS-2IN\" Enter Enter Enter \"60\" Enter Enter \"2.50\" Enter Enter Enter "
           "Enter \"150.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n"},
      // 101's invoice total typed over (not saved), then the ticket made a void on the
      // invoice header screen.
      {"invoice with an unsaved total made a void",
       std::string(kOpenDemoBatch) + "\"101\" Enter Enter Enter \"Y\" Enter " +
           "Enter Enter Enter Enter Enter Enter Enter \"80.00\" Enter "
           "Up Up Up Up Up Up Up Up Up \"V\" Enter \"Y\" Enter "
           "Enter Enter Enter \"Y\" Enter " + kStoreBatch + "Esc\n"},
      // 102 paid 100.00 cash and 50.00 payable and saved; opened again, changed and given
      // up for another number; opened once more and completed as it stands on file.
      {"changes given up after a saved payment",
       std::string(kOpenDemoBatch) + "\"102\" Enter Enter Enter \"Y\" Enter " +
           "End \"100.00\" Enter Enter Enter Enter Enter \"50.00\" Enter End \"Y\" Enter "
           "\"102\" Enter Enter \"changed\" Enter Up Up Up \"101\" Enter \"Y\" Enter "
           "Up \"102\" Enter Enter Enter \"Y\" Enter End End \"Y\" Enter " +
           kStoreBatch + "Esc\n"},
      // 102 made a void and saved, then given its type back and paid again in cash.
      {"voided, then received on account again",
       std::string(kOpenDemoBatch) + "\"102\" Enter \"V\" Enter \"Y\" Enter Enter \"Y\" Enter " +
           "\"102\" Enter \"R\" Enter Enter \"Y\" Enter \"1002\" Enter Enter Enter \"150.00\" Enter "
           "\"7001\" Enter \"150.00\" Enter Enter Enter \"150.00\" Enter End \"Y\" Enter " +
           kStoreBatch + "Esc\n"},
      // A new ticket's cash typed, back to its lines and on again: F7 asks before the
      // payment not written is lost, and Yes gives the ticket up.
      {"cash typed but not written, then F7",
       std::string(kOpenTodayA) + "Enter \"R\" Enter Enter \"Y\" Enter \"1001\" Enter Enter " +
           "Enter \"150.00\" Enter \"INV1\" Enter \"150.00\" Enter Enter Enter \"150.00\" Enter "
           "PgUp End F7 \"Y\" Enter Enter \"Y\" Enter Esc\n",
       ""},
      // The same with nothing typed on the payment screen: the ticket is not posted unpaid.
      {"payment screen left at once with F7",
       std::string(kOpenTodayA) + "Enter \"E\" Enter Enter \"Y\" Enter Enter Enter Enter " +
           "\"30.00\" Enter \"6100\" Enter Enter \"30.00\" Enter Enter Enter Enter "
           "F7 \"Y\" Enter Enter \"Y\" Enter Esc\n",
       ""},
  };
  for (const Case& c : cases) {
    RemoveData();
    CreateDemo();
    EXPECT_EQ(Run(c.keys, c.mode), 0) << c.what;
    ExpectTotalsMatchTickets(std::string(c.what) + "\n" + screens_);
  }
}

TEST_F(BatchTotalsRun, GivingUpChangesBringsBackTheVersionSavedEarlierInTheRun) {
  CreateDemo();
  // 102 changed to lines of 100.00 and 50.00, paid 100.00 cash and 50.00 payable, and saved;
  // opened again, its first line deleted, and the change given up with F7.
  std::string keys = std::string(kOpenDemoBatch) + "\"102\" Enter Enter Enter \"Y\" Enter " +
                     "Enter Enter Enter Enter Enter \"100.00\" Enter \"7002\" Enter \"50.00\" Enter "
                     "Enter Enter \"100.00\" Enter Enter Enter Enter Enter \"50.00\" Enter End \"Y\" Enter "
                     "\"102\" Enter Enter Enter \"Y\" Enter Enter Enter Enter Enter F5 "
                     "F7 snap \"Y\" Enter Enter \"Y\" Enter Esc\n";
  EXPECT_EQ(Run(keys, "E"), 0);
  EXPECT_TRUE(Shows("You have made an entry but have not saved it")) << screens_;
  EXPECT_NE(Dump("ICCTHDR").find(R"("Lines":[{"LineAmount":"100.00","InvoiceNo":"7001","InUse":1},{"LineAmount":"50.00","InvoiceNo":"7002","InUse":1}])"),
            std::string::npos)
      << Dump("ICCTHDR");
  EXPECT_NE(Dump("ICCTMP").find(R"("TicketNo":"A102","TicketType":"R","CashAmount":"100.00")"),
            std::string::npos);
  ExpectTotalsMatchTickets(screens_);
}

TEST_F(BatchTotalsRun, AnAdjustmentMadeAnExpenseCountsItsCashPaidOut) {
  Create();
  // An adjustment moving 4.00 of cash to SMITH's payable is stored; then it becomes an
  // expense of 4.00 paid out.
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "Enter \"A\" Enter Enter \"Y\" Enter "
                "\"1001\" Enter Enter \"moved\" Enter \"4.00\" Enter Enter Enter Enter Enter "
                "\"-4.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n"),
            0);
  ExpectTotalsMatchTickets("adjustment\n" + screens_);
  EXPECT_EQ(Run(std::string(kOpenTodayA) + "\"101\" Enter \"E\" Enter Enter \"Y\" Enter "
                "Enter Enter Enter \"4.00\" Enter \"6100\" Enter Enter \"4.00\" Enter "
                "Enter Enter Enter Enter \"4.00\" Enter End \"Y\" Enter " + kStoreBatch + "Esc\n",
                "E"),
            0);
  EXPECT_NE(Dump("ICCTHDR").find(R"("TicketNo":"A101","TicketType":"E")"), std::string::npos)
      << screens_;
  ExpectTotalsMatchTickets("expense\n" + screens_);
}

TEST_F(BatchTotalsRun, TicketsInErrorGivenUpOrDeletedLeaveTheErrorCountTrue) {
  // The seeded batch with its invoice 100 and a void 101, both rejected by the update run.
  seed_["files"]["ICCTHDR"][0]["InError"] = 1;
  seed_["files"]["ICCTHDR"].push_back({{"TicketDate", "2026-12-18"}, {"Location", "A"},
                                       {"TicketNo", "A101"}, {"TicketType", "V"},
                                       {"InError", 1}, {"Lines", json::array()}});
  seed_["files"]["ICSTATUS"]["CTHeaderCount"] = 2;
  seed_["files"]["ICBTCHDR"][0]["ErrorCount"] = 2;
  seed_["files"]["ICBTCHDR"][0]["BatchFlag"] = 1;
  struct Case {
    const char* what;
    const char* keys;
  } cases[] = {
      // 100 saved on the way to its payment, then given up: it is still in error.
      {"given up", "\"100\" Enter Enter Enter \"Y\" Enter End F7 \"Y\" Enter Enter \"Y\" Enter Esc\n"},
      // 101 deleted: one ticket in error is left.
      {"deleted", "\"101\" Enter F4 \"Y\" Enter F7 Enter \"Y\" Enter Esc\n"},
  };
  for (const Case& c : cases) {
    RemoveData();
    Create();
    EXPECT_EQ(Run(std::string(kOpenSeededBatch) + c.keys, "E"), 0) << c.what;
    ExpectTotalsMatchTickets(std::string(c.what) + "\n" + screens_);
  }
}

}  // namespace
