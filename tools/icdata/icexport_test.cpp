// Tests of the export: the documents of a date range, their JSON and CSV forms, the receipts'
// records per detail, and a broken chain refused.
#include "tools/icdata/icexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/storage.h"
#include "host/testing/dataset_testing.h"
#include "tools/icdata/icdata_testing.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icdemo.h"
#include "tools/icdata/icseed.h"

using namespace icdata_testing;

namespace {

namespace fs = std::filesystem;

// The demo store made for 2026-12-22: its batch is dated 2026-12-20, its receipt
// 2026-12-19. A fourth ticket and a second receipt, dated 2026-12-21, give the ranges an
// inside; the receipt, from a one-time vendor, has a line whose unit cost is not whole cents
// and a return.
class ExportTest : public ::testing::Test {
 protected:
  // Each test gets a data set named after itself, so tests run side by side do not touch each
  // other's files. What an aborted run left is removed first. Only the parent directory is made
  // here; the data set itself is left to CreateDataSet.
  void SetUp() override {
    dir_ = (fs::path(ICS_BINARY_DIR) / "test-icexport" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name())
               .string();
    fs::remove_all(dir_);
    fs::create_directories(fs::path(dir_).parent_path());
    dir_ = host::TestDataSetName(dir_);  // on a server in the server pass
    Json seed = DemoSeed(host::DateOf(2026, 12, 22));
    // This ticket has neither lines nor a payment, which gives the empty "Lines" list and the null
    // "Payment". Its customer name holds a comma and quotes, so the CSV form has to quote it.
    seed["files"]["ICCTHDR"].push_back({{"TicketDate", "2026-12-21"},
                                        {"Location", "W"},
                                        {"TicketNo", "W1"},
                                        {"TicketType", "A"},
                                        {"CustomerName", "CASH, \"WALK-IN\""},
                                        {"TicketAmount", "5.00"}});
    // The status record has to agree with the files: three tickets of the demo and this one.
    seed["files"]["ICSTATUS"]["CTHeaderCount"] = 4;
    // The extensions are chosen for the unit costs they give: 10.00 for 3 boxes is 3.3333, and
    // -5.00 for -2 pieces is 2.50. VendorNo and InvoiceDate are left out and so export as 0.
    seed["files"]["ICRCPTHD"].push_back(Json::parse(R"J({
        "ReceiptNo": 2, "ReceiptDate": "2026-12-21", "Location": "W",
        "VendorName": "-CASH VENDOR-", "ReceiptsAmount": "10.00", "ReturnsAmount": "-5.00",
        "Lines": [{"ItemID": "NAILS-2IN", "UnitOfMeasure": "BOX", "UnitFactor": 5,
                   "Extension": "10.00", "QtyReceived": 3},
                  {"ItemID": "TARP-8X10", "UnitOfMeasure": "EA", "UnitFactor": 1,
                   "Extension": "-5.00", "QtyReceived": -2}]})J"));
    seed["files"]["ICSTATUS"]["ReceiptsInProcess"] = 2;
    seed["files"]["ICSTATUS"]["LastReceiptNo"] = 2;
    SeedData data;
    std::string error;
    ASSERT_TRUE(BuildSeed(seed, data, error)) << error;
    ASSERT_TRUE(CreateDataSet(dir_, &data, error)) << error;
    // ExportDataSet is given the directory and opens the data set on its own, so the one open from
    // the seeding is closed first.
    host::DataSetClose();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT may leave the data set open; it is closed before its
    // files are removed.
    host::DataSetClose();
    fs::remove_all(dir_);
    host::TestDataSetsDrop(std::string(ICS_BINARY_DIR) + "/test-icexport");
  }

  // Runs one export and hands back its status, with out and err overwritten by what it wrote, also
  // when it fails. A null date leaves the bound at 0, which means no bound on that side.
  int Export(ExportKind kind, const char* from, const char* to, ExportFormat format,
             std::string& out, std::string& err) {
    ExportRequest r;
    r.kind = kind;
    r.format = format;
    if (from != nullptr) host::DateFromIso(from, r.from);
    if (to != nullptr) host::DateFromIso(to, r.to);
    std::ostringstream o, e;
    int status = ExportDataSet(dir_, r, o, e);
    out = o.str();
    err = e.str();
    return status;
  }

  // Parses the output line by line, one document to a line; a line that is not JSON throws and so
  // fails the test. The status is checked with EXPECT because ASSERT cannot be used in a function
  // that returns a value.
  std::vector<Json> ExportJson(ExportKind kind, const char* from, const char* to) {
    std::string out, err;
    EXPECT_EQ(Export(kind, from, to, ExportFormat::Json, out, err), 0) << err;
    std::vector<Json> docs;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) docs.push_back(Json::parse(line));
    return docs;
  }

  std::string dir_;
};

// One date range and what it must export. A null bound leaves that side open, and an empty numbers
// text means that nothing may come out.
struct RangeCase {
  ExportKind kind;
  const char* from;
  const char* to;
  const char* numbers;  // ticket or receipt numbers exported, in order, each once
};

// Tickets are dated the 20th and 21st, receipts the 19th and 21st. The one-day ranges show that
// both bounds are included; the empty ones end a day before the first document or begin a day
// after the last.
constexpr RangeCase kRanges[] = {
    {ExportKind::Tickets, nullptr, nullptr, "A101 A102 A103 W1"},
    {ExportKind::Tickets, "2026-12-20", "2026-12-20", "A101 A102 A103"},
    {ExportKind::Tickets, "2026-12-21", nullptr, "W1"},
    {ExportKind::Tickets, nullptr, "2026-12-19", ""},
    {ExportKind::Tickets, "2026-12-22", nullptr, ""},
    {ExportKind::Receipts, nullptr, nullptr, "1 2"},
    {ExportKind::Receipts, "2026-12-19", "2026-12-19", "1"},
    {ExportKind::Receipts, "2026-12-20", nullptr, "2"},
    {ExportKind::Receipts, nullptr, "2026-12-18", ""},
};

// Joins the exported numbers with spaces, so one comparison checks which documents came and in
// what order. Receipts come as one record per detail: 1 1 1 1 2 2 is folded to "1 2". Only
// neighbours are folded, so a receipt split by another would show twice.
TEST_F(ExportTest, DocumentsOfTheDateRange) {
  for (const RangeCase& c : kRanges) {
    std::string got, last;
    for (const Json& doc : ExportJson(c.kind, c.from, c.to)) {
      // A ticket number is a JSON text and is taken without its quotes; a receipt number is a JSON
      // number, whose dump is its digits.
      std::string number = c.kind == ExportKind::Tickets ? doc["TicketNo"].get<std::string>()
                                                         : doc["ReceiptNo"].dump();
      if (number == last) continue;  // a receipt's next detail
      got += (got.empty() ? "" : " ") + number;
      last = number;
    }
    EXPECT_EQ(got, c.numbers) << (c.from ? c.from : "-") << " " << (c.to ? c.to : "-");
  }
}

TEST_F(ExportTest, TicketsCarryTheirLinesAndPaymentUnderTheDumpNames) {
  std::vector<Json> docs = ExportJson(ExportKind::Tickets, nullptr, nullptr);
  ASSERT_EQ(docs.size(), 4u);
  EXPECT_EQ(docs[0]["TicketAmount"], "69.42");
  ASSERT_EQ(docs[0]["Lines"].size(), 2u);
  EXPECT_EQ(docs[0]["Lines"][1]["ItemID"], "NAILS-2IN");
  EXPECT_EQ(docs[0]["Lines"][1]["Extension"], "24.90");
  EXPECT_EQ(docs[0]["Payment"]["CashAmount"], "69.42");
  EXPECT_EQ(docs[1]["Lines"][0]["InvoiceNo"], "7001");  // a payment on account's line
  EXPECT_EQ(docs[2]["Payment"]["ChargeAmount"], "138.03");
  EXPECT_TRUE(docs[3]["Lines"].empty());
  EXPECT_TRUE(docs[3]["Payment"].is_null());  // no payment record on file
}

TEST_F(ExportTest, ReceiptsGiveOneRecordPerDetail) {
  std::vector<Json> details = ExportJson(ExportKind::Receipts, nullptr, nullptr);
  ASSERT_EQ(details.size(), 4u + 2);
  // The whole record is compared as text, which fixes the order of the fields as well as their
  // names and values. Index 2 is the third detail of receipt 1.
  EXPECT_EQ(details[2].dump(),
            R"({"ReceiptNo":1,"ReceiptDate":"2026-12-19","Location":"A","VendorNo":100,)"
            R"("VendorName":"ACME TOOL SUPPLY","InvoiceNo":"INV-2041","InvoiceDate":"2026-12-18",)"
            R"("Detail":3,"PONumber":"4001","ItemID":"DRILL-18V","UnitOfMeasure":"EA",)"
            R"("QtyReceived":1,"QtyCanceled":0,"UnitCost":"70.00","Extension":"70.00",)"
            R"("SerialNo":"DR18-0102"})");
  // The unit cost is the extension divided by the quantity received: 42.50 / 5 gives 8.50. With
  // nothing received there is no quotient and the field is null, which is why unitCost is a Json
  // and not a text.
  struct Expected {
    size_t index;
    int received, canceled;
    Json unitCost;
    const char* extension;
  } expected[] = {
      {0, 5, 0, "8.50", "42.50"},     // five hammers; no serial number
      {3, 0, 1, nullptr, "0.00"},     // one saw canceled on the order
      {4, 3, 0, "3.3333", "10.00"},   // three boxes for 10.00
      {5, -2, 0, "2.50", "-5.00"},    // a return
  };
  for (const Expected& e : expected) {
    const Json& d = details[e.index];
    SCOPED_TRACE(d.dump());
    EXPECT_EQ(d["QtyReceived"], e.received);
    EXPECT_EQ(d["QtyCanceled"], e.canceled);
    EXPECT_EQ(d["UnitCost"], e.unitCost);
    EXPECT_EQ(d["Extension"], e.extension);
    EXPECT_TRUE(d["SerialNo"].is_null());
  }
  // Detail counts from 1 within each receipt: the sixth record is the second detail of receipt 2.
  EXPECT_EQ(details[5]["Detail"], 2);
  // A missing date is the number 0, not an empty text.
  EXPECT_EQ(details[5]["InvoiceDate"], 0);

  std::string out, err;
  ASSERT_EQ(Export(ExportKind::Receipts, nullptr, nullptr, ExportFormat::Csv, out, err), 0) << err;
  std::vector<std::string> rows;
  std::istringstream in(out);
  // Rows end in CR LF. Splitting at the line feed leaves the carriage return on each row, so the
  // expected texts end in "\r".
  for (std::string line; std::getline(in, line, '\n');) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u + 6);
  EXPECT_EQ(rows[0],
            "ReceiptNo,ReceiptDate,Location,VendorNo,VendorName,InvoiceNo,InvoiceDate,Detail,"
            "PONumber,ItemID,UnitOfMeasure,QtyReceived,QtyCanceled,UnitCost,Extension,"
            "SerialNo\r");
  // A null becomes an empty cell: the unit cost between 1 and 0.00, and the serial number at the
  // end.
  EXPECT_EQ(rows[4], "1,2026-12-19,A,100,ACME TOOL SUPPLY,INV-2041,2026-12-18,4,4001,SAW-CIRC,EA,"
                     "0,1,,0.00,\r");
  // The vendor's name reads as a formula and is written as a text; the amount is not.
  EXPECT_EQ(rows[6], "2,2026-12-21,W,0,\"'-CASH VENDOR-\",,0,2,,TARP-8X10,EA,-2,0,2.50,-5.00,\r");
}

TEST_F(ExportTest, CsvHasOneRowPerLineAndQuotesWhereNeeded) {
  std::string out, err;
  ASSERT_EQ(Export(ExportKind::Tickets, nullptr, nullptr, ExportFormat::Csv, out, err), 0) << err;
  std::vector<std::string> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line, '\n');) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u + 2 + 1 + 1 + 1);  // header row; lines of A101, A102, A103; W1
  // Searching backwards from position 0 can only match at the start, so this tests the first
  // columns and their order.
  EXPECT_EQ(rows[0].rfind("TicketDate,Location,TicketNo,TicketType,", 0), 0u) << rows[0];
  // The comma on either side makes each text match a whole column name: ",Line," is not found in
  // ",Line.ItemID,".
  for (const char* column : {",Payment.CashAmount,", ",Payment.ThirdPartyAmount.4,", ",Line,",
                             ",Line.ItemID,", ",Line.InvoiceNo,", ",Line.GLAccount,"})
    EXPECT_NE(rows[0].find(column), std::string::npos) << column;
  // Row 2 is the second line of A101: its position, then its item.
  EXPECT_NE(rows[2].find(",2,NAILS-2IN,"), std::string::npos) << rows[2];
  EXPECT_NE(rows[5].find(",\"CASH, \"\"WALK-IN\"\"\","), std::string::npos) << rows[5];
}

TEST_F(ExportTest, CsvWritesTextsThatLookLikeFormulasAsTexts) {
  // The ticket is added to the data set already made, which must be open for AddFileRecords and
  // closed again before the export opens it.
  ASSERT_EQ(host::DataSetOpen(dir_), host::kStatusOk);
  FileRecords ticket;
  std::string error;
  ASSERT_TRUE(BuildFileRecords(*ICDataSchema("ICCTHDR"), Json::parse(R"J([{
      "TicketDate": "2026-12-21", "Location": "W", "TicketNo": "W2", "TicketType": "E",
      "CustomerName": "=1+2", "Description": "@SUM(A1)", "Salesperson": "+1",
      "Salesperson2": "-1", "TicketAmount": "-5.00",
      "Lines": [{"GLAccount": "6100-0-0", "LineAmount": "-5.00"}]}])J"),
                               ticket, error))
      << error;
  ASSERT_TRUE(AddFileRecords(ticket, error)) << error;
  host::DataSetClose();
  std::string out, err;
  ASSERT_EQ(Export(ExportKind::Tickets, "2026-12-21", nullptr, ExportFormat::Csv, out, err), 0)
      << err;
  std::istringstream in(out);
  std::string row;
  // Stops with the row of W2 in hand; if there is none, the searches below fail.
  while (std::getline(in, row) && row.find(",W2,") == std::string::npos) {
  }
  // The texts get the quote before them, but the amount -5.00 does not, though it too begins with
  // "-". The account is written as it is.
  for (const char* cell : {",\"'=1+2\",", ",\"'@SUM(A1)\",", ",\"'+1\",", ",\"'-1\",",
                           ",-5.00,", ",6100-0-0,"})
    EXPECT_NE(row.find(cell), std::string::npos) << cell << " in " << row;
}

TEST_F(ExportTest, ExportsTheDataSetAsItWasWhenItBegan) {
  // Another workstation posts a ticket of two lines, dated after the others, while the export
  // reads the headers: after the first, before the rest.
  std::string before, out, err;
  // The output without any interference, to compare with.
  ASSERT_EQ(Export(ExportKind::Tickets, nullptr, nullptr, ExportFormat::Json, before, err), 0);
  OtherWorkstation other(dir_, TicketOfTwoLines("2026-12-22", "A900"));
  other.PostBefore(host::FaultBackendInstall(), "CursorOpen", "ICCTHDR", kPastASnapshot);
  int status = Export(ExportKind::Tickets, nullptr, nullptr, ExportFormat::Json, out, err);
  // The hook is taken out before the last export, which has to read the data set undisturbed.
  host::FaultBackendRemove();
  // Without this check the test would also pass if the other ticket had never been posted.
  EXPECT_TRUE(other.Posted());
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(out, before);
  // A new export does see A900: the ticket was committed, and the first export left it out only
  // because of its snapshot.
  ASSERT_EQ(Export(ExportKind::Tickets, "2026-12-22", nullptr, ExportFormat::Json, out, err), 0);
  EXPECT_NE(out.find("\"A900\""), std::string::npos) << out;
}

TEST_F(ExportTest, ABrokenChainIsRefusedByName) {
  ASSERT_EQ(host::DataSetOpen(dir_), host::kStatusOk);
  host::Status st;
  host::Handle h;
  host::RecOpen(st, "ICRCPTDT", h);
  std::string rec(114, '\0');
  host::RecRead(st, h, 2, rec.data());
  ASSERT_EQ(st, host::kStatusOk);
  rec[0] = 2;  // line 2 links to itself
  host::RecWrite(st, h, 2, rec.data());
  ASSERT_EQ(st, host::kStatusOk);
  host::RecClose(st, h);
  host::DataSetClose();
  std::string out, err;
  // The message names the file, the record and the receipt number, so that the user can find the
  // damaged document.
  EXPECT_EQ(Export(ExportKind::Receipts, nullptr, nullptr, ExportFormat::Json, out, err), 2);
  EXPECT_NE(err.find("ICRCPTHD record 1 (ReceiptNo 1): its chain of lines is broken"),
            std::string::npos)
      << err;
}

}  // namespace
