// The receipt program end to end: the main loop, receipt control and the stored-receipt
// list. The brisel executable runs headless on data sets made from the example seed, and
// the files are read back afterwards.
#include <string>
#include <vector>

#include "brisel/brisel_testing.h"
#include "brisel/rcform.h"
#include "ics/icrct.h"

using namespace brtest;

namespace {

// ---- The form ------------------------------------------------------------------------------

// Each screen's labels and fields lie on that screen's rows, and the labels' lengths are
// their texts'.
TEST(ReceiptForm, ThreeScreensOfOneBlock) {
  host::ScreenBlock& form = ReceiptForm();
  ASSERT_EQ(form.LabelCountLess1 + 1, kFormLabels);
  ASSERT_EQ(form.FieldCountLess1 + 1, kFormFields);
  auto screenOfRow = [](int row) { return (row - 1) / 24 + 1; };
  for (int16_t n = 0; n < kFormLabels; ++n) {
    int screen = n < kScreen2FirstLabel ? 1 : n < kScreen3FirstLabel ? 2 : 3;
    EXPECT_EQ(screenOfRow(FormLabel(n).Row), screen) << "label " << n;
    EXPECT_EQ(FormLabel(n).Length, std::string(FormLabel(n).Text).size()) << "label " << n;
  }
  for (int16_t n = 0; n < kFormFields; ++n) {
    int screen = n < kScreen2FirstField ? 1 : n < kScreen3FirstField ? 2 : 3;
    EXPECT_EQ(screenOfRow(FormField(n).Row), screen) << "field " << n;
    EXPECT_NE(FormValue(n).Current, nullptr) << "field " << n;
  }
}

// ---- Start and the two modes ---------------------------------------------------------------

TEST_F(BriselRun, ChangingWithNothingInProcessEndsWithoutTheForm) {
  seed_["files"]["ICSTATUS"]["ReceiptsInProcess"] = 0;
  seed_["files"].erase("ICRCPTHD");
  Create();
  EXPECT_EQ(Run("snap Enter\n", "E"), 0);
  EXPECT_TRUE(Shows("64 BRISEL")) << screens_;
  EXPECT_FALSE(Shows("Screen 1 of 3"));
  EXPECT_EQ(Check(), 0) << checked_;
}

TEST_F(BriselRun, EscapeAsksOnlyWhenSomethingWouldBeLost) {
  Create();
  // A new receipt left before any field was accepted: no question, the program ends.
  EXPECT_EQ(Run("Esc\n", "N"), 0);
  EXPECT_EQ(screens_, "");
  // After one accepted field a new receipt always asks; N stays, Y leaves.
  EXPECT_EQ(Run("Enter Esc snap \"N\" Enter Esc \"Y\" Enter\n", "N"), 0);
  EXPECT_NE(Snap(1).find("Are You Sure? (Y/N)"), std::string::npos) << screens_;
  // A stored receipt left unchanged goes back to the list without a question; changed, it
  // asks.
  EXPECT_EQ(Run("Enter Esc snap Esc\n", "E"), 0);
  EXPECT_NE(Snap(1).find(" Receipt    Receipt Date    Loc  Vendor"), std::string::npos)
      << screens_;
  EXPECT_EQ(Run("Enter Down Down \"INV-78\" Enter Esc snap \"Y\" Enter Esc\n", "E"), 0);
  EXPECT_NE(Snap(1).find("Are You Sure? (Y/N)"), std::string::npos) << screens_;
  EXPECT_EQ(Dumped("ICRCPTHD")[0]["InvoiceNo"], "INV-77");
  EXPECT_EQ(Check(), 0) << checked_;
}

// "Receipt OK? (Y/N)" is reached with Up from the first field. Y ended with Down instead of
// Enter does not store the receipt, and the answer goes back to N; Y with Enter does not store
// a receipt whose screens are not complete (here: no lines) but shows the first incomplete
// one.
TEST_F(BriselRun, ReceiptOKStoresOnlyACompleteReceiptAnsweredWithEnter) {
  Create();
  EXPECT_EQ(Run("Up \"Y\" Down Up snap \"Y\" Enter snap Enter snap Esc \"Y\" Enter\n", "N"), 0);
  EXPECT_NE(Snap(1).find("Receipt OK? (Y/N) N"), std::string::npos) << screens_;
  EXPECT_NE(Snap(2).find("74 BRISEL"), std::string::npos) << screens_;
  EXPECT_NE(Snap(3).find("Screen 2 of 3: Line Items"), std::string::npos) << screens_;
  EXPECT_EQ(Dumped("ICRCPTHD").size(), 1u);
  EXPECT_EQ(Dumped("ICSTATUS")[0]["LastReceiptNo"], 1);
  EXPECT_EQ(Check(), 0) << checked_;
}

// ---- Stored receipts: claims and the list --------------------------------------------------

// A second stored receipt in the seed: receipt 1 again as number 2, invoice "INV-88".
void AddSecondReceipt(json& seed) {
  json second = seed["files"]["ICRCPTHD"][0];
  second["ReceiptNo"] = 2;
  second["InvoiceNo"] = "INV-88";
  second["Lines"][0]["ReceiptNo"] = 2;
  seed["files"]["ICRCPTHD"].push_back(second);
}

// A stored receipt changed and accepted is stored again under its own number, and the form
// goes on with a blank receipt whose number field opens the next one.
TEST_F(BriselRun, AChangedReceiptIsStoredAgain) {
  Create();
  EXPECT_EQ(Run("Enter Down Down \"INV-99\" Enter End \"Y\" Enter snap Esc Esc\n", "E"), 0);
  EXPECT_NE(Snap(1).find("* Receipt        0"), std::string::npos) << screens_;
  EXPECT_EQ(Snap(1).find("system assigned"), std::string::npos) << screens_;
  std::vector<json> receipts = Dumped("ICRCPTHD");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0]["InvoiceNo"], "INV-99");
  EXPECT_EQ(receipts[0]["Lines"].size(), 1u);
  EXPECT_EQ(Dumped("ICSTATUS")[0]["ReceiptsInProcess"], 1);
  EXPECT_EQ(Check(), 0) << checked_;
}

// A receipt number not on file, typed over the open receipt, is refused, and the open
// receipt is then stored again as it should be.
TEST_F(BriselRun, ANumberNotOnFileKeepsTheOpenReceipt) {
  Create();
  EXPECT_EQ(Run("Enter \"867\" Enter snap Enter Down Down \"INV-99\" Enter End \"Y\" Enter "
                "Esc Esc\n",
                "E"),
            0)
      << screens_;
  EXPECT_NE(Snap(1).find("123 BRISEL"), std::string::npos) << screens_;
  std::vector<json> receipts = Dumped("ICRCPTHD");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0]["InvoiceNo"], "INV-99");
  EXPECT_EQ(Check(), 0) << checked_;
}

// Another receipt number typed over a changed receipt asks first: N keeps the receipt and
// its changes on the form, Y loads the other one and the changes are lost.
TEST_F(BriselRun, AnotherReceiptNumberOverChangesAsksFirst) {
  AddSecondReceipt(seed_);
  seed_["files"]["ICSTATUS"]["ReceiptsInProcess"] = 2;
  Create();
  EXPECT_EQ(Run("Down Enter Down Down \"CHANGED\" Enter Up Up Up \"1\" Enter snap \"N\" Enter "
                "snap \"1\" Enter \"Y\" Enter snap Esc Esc\n",
                "E"),
            0);
  EXPECT_NE(Snap(1).find("OK to lose changes? (Y/N)"), std::string::npos) << screens_;
  EXPECT_NE(Snap(2).find("Receipt        2"), std::string::npos) << screens_;
  EXPECT_NE(Snap(2).find("Invoice.....    CHANGED"), std::string::npos) << screens_;
  EXPECT_NE(Snap(3).find("Receipt        1"), std::string::npos) << screens_;
  EXPECT_NE(Snap(3).find("Invoice.....    INV-77"), std::string::npos) << screens_;
  EXPECT_EQ(Dumped("ICRCPTHD")[1]["InvoiceNo"], "INV-88");
  EXPECT_TRUE(Records<ReceiptTempHeader>("ICTRCPHD").empty());
  EXPECT_EQ(Check(), 0) << checked_;
}

// Workstation 2 has receipt 1 open. Workstation 1 can neither pick it from the list nor type
// its number into the receipt number field of another receipt: message 83 names
// workstation 2.
TEST_F(BriselRun, AReceiptOpenAtAnotherWorkstationIsRefused) {
  AddSecondReceipt(seed_);
  seed_["files"]["ICSTATUS"]["ReceiptsInProcess"] = 2;
  seed_["files"]["ICSTATUS"]["LastReceiptNo"] = 2;
  Create();
  PausedRun other;
  ASSERT_TRUE(StartPaused(other, "Enter snap " + PausedRun::Pause() + "Esc Esc\n", "E", 2));
  EXPECT_EQ(Run("Enter snap Enter Down Enter \"1\" Enter snap Enter Esc Esc\n", "E"), 0);
  EXPECT_EQ(other.Finish(), 0);
  EXPECT_NE(Snap(1).find("Receipt is being changed at workstation 2"), std::string::npos)
      << screens_;
  EXPECT_NE(Snap(2).find("Receipt is being changed at workstation 2"), std::string::npos)
      << screens_;
  EXPECT_TRUE(Records<ReceiptTempHeader>("ICTRCPHD").empty());
  EXPECT_EQ(Check(), 0) << checked_;
}

// Workstation 2 shows the list while workstation 1 deletes the only stored receipt from it.
// Picking the receipt then is refused with message 217, and as nothing is left to change the
// program ends with message 64, as a normal end.
TEST_F(BriselRun, AListEmptiedByAnotherWorkstationEndsTheProgram) {
  Create();
  PausedRun other;
  ASSERT_TRUE(
      StartPaused(other, "snap " + PausedRun::Pause() + "Enter snap Enter snap Enter\n", "E", 2));
  EXPECT_EQ(Run("F5 \"Y\" Enter\n", "E"), 0) << screens_;
  EXPECT_EQ(other.Finish(), 0) << other.screens();
  EXPECT_NE(other.screens().find("217 BRISEL"), std::string::npos) << other.screens();
  EXPECT_NE(other.screens().find("64 BRISEL"), std::string::npos) << other.screens();
  EXPECT_TRUE(Dumped("ICRCPTHD").empty());
  EXPECT_EQ(Check(), 0) << checked_;
}

// Deleting from the list lowers the counts of receipts in process, never below 0; deleting
// the last receipt ends the program.
TEST_F(BriselRun, DeletingTheLastStoredReceiptEndsTheProgram) {
  AddSecondReceipt(seed_);
  Create();
  EXPECT_EQ(Run("F5 \"Y\" Enter snap F5 \"Y\" Enter\n", "E"), 0);
  EXPECT_NE(Snap(1).find("       2   12/17/26"), std::string::npos) << screens_;
  EXPECT_EQ(Snap(1).find("       1   12/17/26"), std::string::npos) << screens_;
  EXPECT_TRUE(Dumped("ICRCPTHD").empty());
  EXPECT_EQ(Dumped("ICSTATUS")[0]["ReceiptsInProcess"], 0);
  EXPECT_EQ(Dumped("GLSTATUS")[0]["GLPendingCount"], 0);
  EXPECT_EQ(Check(), 0) << checked_;
}

// F5 in the list asks "Delete OK? (Y/N)" over the list, which stays on the screen behind the
// question: No leaves it as it was, the cursor on the same receipt; Yes takes that receipt out
// of it, the cursor going to the receipt after it or, as here, to the last one left, which
// Enter then opens.
TEST_F(BriselRun, TheListStaysBehindTheDeleteQuestionAndFollowsTheAnswer) {
  AddSecondReceipt(seed_);
  seed_["files"]["ICSTATUS"]["ReceiptsInProcess"] = 2;
  Create();
  EXPECT_EQ(Run("Down F5 snap \"N\" Enter snap F5 \"Y\" Enter snap Enter snap Esc Esc\n", "E"),
            0);
  const std::string rest = "   12/17/26        A    ACME TOOL SUPPLY                   1         │";
  const std::string first = "│        1" + rest;
  const std::string second = "│        2" + rest;
  const std::string blank = "│" + std::string(78, ' ') + "│";
  EXPECT_EQ(Row(1, 3), first) << screens_;
  EXPECT_EQ(Row(1, 4), second) << screens_;
  EXPECT_EQ(Row(1, 22), "│                          │Delete OK? (Y/N)   │                               │")
      << screens_;
  EXPECT_EQ(Row(1, 24).rfind("└─", 0), 0u) << screens_;
  // After No: the list as it was, without the question.
  for (int row = 1; row <= 25; ++row)
    EXPECT_EQ(Row(2, row), row >= 21 && row <= 23 ? blank : Row(1, row)) << row << screens_;
  EXPECT_EQ(Row(3, 3), first) << screens_;
  EXPECT_EQ(Row(3, 4), blank) << screens_;
  EXPECT_NE(Snap(4).find("* Receipt        1"), std::string::npos) << screens_;
  std::vector<json> receipts = Dumped("ICRCPTHD");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0]["ReceiptNo"], 1);
  EXPECT_EQ(Dumped("ICSTATUS")[0]["ReceiptsInProcess"], 1);
  EXPECT_EQ(Check(), 0) << checked_;
}

// A workstation that stopped while it had a receipt open (its claim record and temporary
// file left behind) starts again and opens the same receipt.
TEST_F(BriselRun, AWorkstationThatDiedStartsAgain) {
  Create();
  EXPECT_EQ(Run("Enter\n", "E"), 4);
  EXPECT_EQ(Records<ReceiptTempHeader>("ICTRCPHD").size(), 1u);
  EXPECT_EQ(Run("Enter snap Esc Esc\n", "E"), 0);
  EXPECT_NE(Snap(1).find("INV-77"), std::string::npos) << screens_;
  EXPECT_TRUE(Records<ReceiptTempHeader>("ICTRCPHD").empty());
  EXPECT_FALSE(FileOnDataSet("ICTRD01"));
  EXPECT_EQ(Check(), 0) << checked_;
}

// ---- Moving through the screens ---------------------------------------------------------

// End checks this screen and every later one: a new receipt without lines stops on the
// first line with message 74.
TEST_F(BriselRun, EndStopsAtTheFirstIncompleteScreen) {
  Create();
  EXPECT_EQ(Run("End snap Enter snap Esc \"Y\" Enter\n", "N"), 0);
  EXPECT_NE(Snap(1).find("74 BRISEL"), std::string::npos) << screens_;
  EXPECT_NE(Snap(2).find("Screen 2 of 3: Line Items"), std::string::npos) << screens_;
}

// ---- Two workstations ----------------------------------------------------------------------

// Keys that make a receipt of order 4001 and stop at "Receipt OK? (Y/N)": the invoice, the
// order, the vendor and location it brings, the lines (End checks every screen).
constexpr const char* kReceiptOfOrder4001 =
    "Enter \"A-INV\" Enter \"12/20/26\" Enter \"4001\" Enter Enter Enter End\n";

// Both workstations are shown receipt number 2 for a new receipt; the one that stores second
// gets number 3 and is told so.
TEST_F(BriselRun, TwoWorkstationsGetTwoNumbers) {
  Create();
  PausedRun first;
  ASSERT_TRUE(StartPaused(first,
                          std::string(kReceiptOfOrder4001) + "snap " + PausedRun::Pause() +
                              "\"Y\" Enter snap Enter Esc\n",
                          "N", 1));
  EXPECT_NE(first.screens().find("Receipt:       2"), std::string::npos) << first.screens();
  EXPECT_EQ(Run(std::string(kReceiptOfOrder4001) + "\"Y\" Enter Esc\n", "N", 2), 0);
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_NE(first.screens().find("The new system assigned Number for this"), std::string::npos)
      << first.screens();
  std::vector<json> receipts = Dumped("ICRCPTHD");
  ASSERT_EQ(receipts.size(), 3u);
  EXPECT_EQ(receipts[1]["ReceiptNo"], 2);
  EXPECT_EQ(receipts[2]["ReceiptNo"], 3);
  EXPECT_EQ(receipts[2]["InvoiceNo"], "A-INV");
  EXPECT_EQ(Dumped("ICSTATUS")[0]["LastReceiptNo"], 3);
  EXPECT_EQ(Dumped("ICSTATUS")[0]["ReceiptsInProcess"], 3);
  EXPECT_EQ(Check(), 0) << checked_;
}

// ---- A count without room ------------------------------------------------------------------

// Storing a new receipt would take a count of receipts in process past 32767: the save is
// refused with the count named and nothing stored, and the receipt stays on the form,
// answered N, until the clerk gives it up.
TEST_F(BriselRun, ACountWithoutRoomRefusesTheSaveAndKeepsTheReceipt) {
  struct Case {
    const char* file;
    const char* field;
    const char* named;
  } cases[] = {
      {"ICSTATUS", "ReceiptsInProcess", "receipts in process"},
      {"GLSTATUS", "GLPendingCount", "inventory work waiting for the ledger"},
  };
  const json seed = seed_;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    RemoveData();
    seed_ = seed;
    seed_["files"][c.file][c.field] = 32767;
    Create();
    // What a save writes: the stored receipts and the status records' counts (the run
    // stamps the inventory status at start-up).
    auto saved = [&] {
      const json ic = Dumped("ICSTATUS")[0];
      return std::vector<json>{Dump("ICRCPTHD"), ic["ReceiptsInProcess"], ic["LastReceiptNo"],
                               Dumped("GLSTATUS")[0]["GLPendingCount"]};
    };
    const std::vector<json> before = saved();
    ASSERT_EQ(Run(std::string(kReceiptOfOrder4001) +
                      "\"Y\" Enter snap Enter snap Esc \"Y\" Enter\n",
                  "N"),
              0)
        << screens_;
    EXPECT_NE(Snap(1).find("166 BRISEL"), std::string::npos) << screens_;
    EXPECT_NE(Snap(1).find(std::string("The count of ") + c.named + " cannot pass 32767"),
              std::string::npos)
        << screens_;
    EXPECT_NE(Snap(2).find("Receipt OK? (Y/N) N"), std::string::npos) << screens_;
    EXPECT_NE(Snap(2).find("A-INV"), std::string::npos) << screens_;
    EXPECT_EQ(saved(), before);
    EXPECT_FALSE(FileOnDataSet("ICTRD01"));
  }
}

// The refused receipt is stored once the count has room again: another workstation deletes
// the stored receipt while the message is on view, and the clerk answers Y again.
TEST_F(BriselRun, ARefusedReceiptIsStoredOnceTheCountHasRoom) {
  seed_["files"]["ICSTATUS"]["ReceiptsInProcess"] = 32767;
  Create();
  PausedRun first;
  ASSERT_TRUE(StartPaused(first,
                          std::string(kReceiptOfOrder4001) + "\"Y\" Enter snap " +
                              PausedRun::Pause() + "Enter \"Y\" Enter Esc\n",
                          "N", 1));
  EXPECT_NE(first.screens().find("166 BRISEL"), std::string::npos) << first.screens();
  EXPECT_EQ(Run("F5 \"Y\" Enter\n", "E", 2), 0) << screens_;
  EXPECT_EQ(first.Finish(), 0) << first.screens();
  std::vector<json> receipts = Dumped("ICRCPTHD");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0]["ReceiptNo"], 2);
  EXPECT_EQ(receipts[0]["InvoiceNo"], "A-INV");
  EXPECT_FALSE(receipts[0]["Lines"].empty());
  EXPECT_EQ(Dumped("ICSTATUS")[0]["ReceiptsInProcess"], 32767);
  EXPECT_EQ(Dumped("ICSTATUS")[0]["LastReceiptNo"], 2);
}

}  // namespace
