// Tests of the export: the documents of a date range, their JSON and CSV forms, and a
// broken chain refused.
#include "tools/icdata/icexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "host/dataset.h"
#include "host/dates.h"
#include "host/storage.h"
#include "tools/icdata/icdata_testing.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icdemo.h"
#include "tools/icdata/icseed.h"

using namespace icdata_testing;

namespace {

namespace fs = std::filesystem;

// The demo store made for 2026-12-22: its batch is dated 2026-12-20, its receipt
// 2026-12-19. A fourth ticket, dated 2026-12-21, gives the ranges an inside.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (fs::path(ICS_BINARY_DIR) / "test-icexport" /
            ::testing::UnitTest::GetInstance()->current_test_info()->name())
               .string();
    fs::remove_all(dir_);
    fs::create_directories(fs::path(dir_).parent_path());
    Json seed = DemoSeed(host::DateOf(2026, 12, 22));
    seed["files"]["ICCTHDR"].push_back({{"TicketDate", "2026-12-21"},
                                        {"Location", "W"},
                                        {"TicketNo", "W1"},
                                        {"TicketType", "A"},
                                        {"CustomerName", "CASH, \"WALK-IN\""},
                                        {"TicketAmount", "5.00"}});
    seed["files"]["ICSTATUS"]["CTHeaderCount"] = 4;
    SeedData data;
    std::string error;
    ASSERT_TRUE(BuildSeed(seed, data, error)) << error;
    ASSERT_TRUE(CreateDataSet(dir_, &data, error)) << error;
    host::DataSetClose();
  }
  void TearDown() override {
    host::DataSetClose();
    fs::remove_all(dir_);
  }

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

struct RangeCase {
  ExportKind kind;
  const char* from;
  const char* to;
  const char* numbers;  // ticket or receipt numbers exported, in order
};

constexpr RangeCase kRanges[] = {
    {ExportKind::Tickets, nullptr, nullptr, "A101 A102 A103 W1"},
    {ExportKind::Tickets, "2026-12-20", "2026-12-20", "A101 A102 A103"},
    {ExportKind::Tickets, "2026-12-21", nullptr, "W1"},
    {ExportKind::Tickets, nullptr, "2026-12-19", ""},
    {ExportKind::Tickets, "2026-12-22", nullptr, ""},
    {ExportKind::Receipts, nullptr, nullptr, "1"},
    {ExportKind::Receipts, "2026-12-19", "2026-12-19", "1"},
    {ExportKind::Receipts, "2026-12-20", nullptr, ""},
    {ExportKind::Receipts, nullptr, "2026-12-18", ""},
};

TEST_F(ExportTest, DocumentsOfTheDateRange) {
  for (const RangeCase& c : kRanges) {
    std::string got;
    for (const Json& doc : ExportJson(c.kind, c.from, c.to)) {
      if (!got.empty()) got += " ";
      got += c.kind == ExportKind::Tickets ? doc["TicketNo"].get<std::string>()
                                           : doc["ReceiptNo"].dump();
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
  std::vector<Json> receipts = ExportJson(ExportKind::Receipts, nullptr, nullptr);
  ASSERT_EQ(receipts.size(), 1u);
  ASSERT_EQ(receipts[0]["Lines"].size(), 3u);
  EXPECT_EQ(receipts[0]["Lines"][2]["SerialNo"], "DR18-0102");
}

TEST_F(ExportTest, CsvHasOneRowPerLineAndQuotesWhereNeeded) {
  std::string out, err;
  ASSERT_EQ(Export(ExportKind::Tickets, nullptr, nullptr, ExportFormat::Csv, out, err), 0) << err;
  std::vector<std::string> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line, '\n');) rows.push_back(line);
  ASSERT_EQ(rows.size(), 1u + 2 + 1 + 1 + 1);  // header row; lines of A101, A102, A103; W1
  EXPECT_EQ(rows[0].rfind("TicketDate,Location,TicketNo,TicketType,", 0), 0u) << rows[0];
  for (const char* column : {",Payment.CashAmount,", ",Payment.ThirdPartyAmount.4,", ",Line,",
                             ",Line.ItemID,", ",Line.InvoiceNo,", ",Line.GLAccount,"})
    EXPECT_NE(rows[0].find(column), std::string::npos) << column;
  EXPECT_NE(rows[2].find(",2,NAILS-2IN,"), std::string::npos) << rows[2];
  EXPECT_NE(rows[5].find(",\"CASH, \"\"WALK-IN\"\"\","), std::string::npos) << rows[5];
}

TEST_F(ExportTest, CsvWritesTextsThatLookLikeFormulasAsTexts) {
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
  while (std::getline(in, row) && row.find(",W2,") == std::string::npos) {
  }
  for (const char* cell : {",\"'=1+2\",", ",\"'@SUM(A1)\",", ",\"'+1\",", ",\"'-1\",",
                           ",-5.00,", ",6100-0-0,"})
    EXPECT_NE(row.find(cell), std::string::npos) << cell << " in " << row;
}

TEST_F(ExportTest, ExportsTheDataSetAsItWasWhenItBegan) {
  // Another workstation posts a ticket of two lines, dated after the others, while the export
  // reads the headers: after the first, before the rest.
  std::string before, out, err;
  ASSERT_EQ(Export(ExportKind::Tickets, nullptr, nullptr, ExportFormat::Json, before, err), 0);
  OtherWorkstation other(dir_, TicketOfTwoLines("2026-12-22", "A900"));
  other.PostBefore(host::FaultBackendInstall(), "CursorOpen", "ICCTHDR", kPastASnapshot);
  int status = Export(ExportKind::Tickets, nullptr, nullptr, ExportFormat::Json, out, err);
  host::FaultBackendRemove();
  EXPECT_TRUE(other.Posted());
  EXPECT_EQ(status, 0) << err;
  EXPECT_EQ(out, before);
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
  EXPECT_EQ(Export(ExportKind::Receipts, nullptr, nullptr, ExportFormat::Json, out, err), 2);
  EXPECT_NE(err.find("ICRCPTHD record 1 (ReceiptNo 1): its chain of lines is broken"),
            std::string::npos)
      << err;
}

}  // namespace
