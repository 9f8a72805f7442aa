// Tests of the CSV form: parsing, quoting, and rows to records.
#include "tools/icdata/iccsv.h"

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;
using Rows = std::vector<std::vector<std::string>>;

namespace {

TEST(ICCsv, ParseTable) {
  struct Case {
    const char* text;
    Rows rows;
  } cases[] = {
      {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
      {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"\"x,y\",\"say \"\"hi\"\"\"\n", {{"x,y", "say \"hi\""}}},
      {"\"two\nlines\",\n", {{"two\nlines", ""}}},
      {",,\n", {{"", "", ""}}},
      {"", {}},
      {"\xEF\xBB\xBF" "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},  // a byte-order mark goes
  };
  for (const Case& c : cases) {
    Rows rows;
    std::string error;
    ASSERT_TRUE(CsvParse(c.text, rows, error)) << c.text << ": " << error;
    EXPECT_EQ(rows, c.rows) << c.text;
  }
  const char* bad[] = {"\"open", "ab\"c\",d", "\"a\"b"};
  for (const char* b : bad) {
    Rows rows;
    std::string error;
    EXPECT_FALSE(CsvParse(b, rows, error)) << b;
    EXPECT_EQ(error.rfind("row 1: ", 0), 0u) << error;
  }
}

TEST(ICCsv, RowsBecomeRecordsByFieldType) {
  Rows rows = {{"LocationNo", "LocationID", "LocationName", "LocAccount1"},
               {"7", "B", "Back, Street", "5010"},
               {"8", "", "", ""}};
  Json records;
  std::string error;
  ASSERT_TRUE(CsvToRecords(*ICDataSchema("ICLOC"), rows, records, error)) << error;
  EXPECT_EQ(records.dump(),
            R"([{"LocationNo":7,"LocationID":"B","LocationName":"Back, Street","LocAccount1":"5010"},{"LocationNo":8}])");
  Rows arrays = {{"PONumber", "POVendorAddress.2"}, {"9", "Town"}};
  ASSERT_TRUE(CsvToRecords(*ICDataSchema("ICPOHDR"), arrays, records, error)) << error;
  EXPECT_EQ(records.dump(), R"([{"PONumber":"9","POVendorAddress":["","Town"]}])");

  Rows unknown = {{"LocationNo", "Colour"}, {"1", "red"}};
  EXPECT_FALSE(CsvToRecords(*ICDataSchema("ICLOC"), unknown, records, error));
  EXPECT_EQ(error, "ICLOC: column Colour: unknown field");
  Rows twice = {{"LocationNo", "LocationID", "LocationNo"}, {"1", "A", "2"}};
  EXPECT_FALSE(CsvToRecords(*ICDataSchema("ICLOC"), twice, records, error));
  EXPECT_EQ(error, "ICLOC: column LocationNo: given twice");
  Rows alias = {{"POVendorAddress.2", "POVendorAddress[2]"}, {"a", "b"}};
  EXPECT_FALSE(CsvToRecords(*ICDataSchema("ICPOHDR"), alias, records, error));
  EXPECT_EQ(error, "ICPOHDR: column POVendorAddress[2]: the same field as column POVendorAddress.2");
  Rows width = {{"LocationNo", "LocationID"}, {"1"}};
  EXPECT_FALSE(CsvToRecords(*ICDataSchema("ICLOC"), width, records, error));
  EXPECT_EQ(error, "ICLOC record 1: 1 fields, the header row has 2");
  Rows bracket = {{"POVendorAddress[1]"}, {"Road"}};
  ASSERT_TRUE(CsvToRecords(*ICDataSchema("ICPOHDR"), bracket, records, error)) << error;
  EXPECT_EQ(records.dump(), R"([{"POVendorAddress":["Road"]}])");
  for (const char* name : {"POVendorAddress.4", "POVendorAddress.0", "POVendorAddress[x]",
                           "PONumber.1"}) {
    Rows past = {{name}, {"x"}};
    EXPECT_FALSE(CsvToRecords(*ICDataSchema("ICPOHDR"), past, records, error)) << name;
  }
}

}  // namespace
