// Tests of icdata copy: a data set through a directory and a server and back comes out the
// same, file by file, and a copy never lands on an existing data set.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/dataset.h"
#include "host/storage.h"
#include "host/testing/dataset_testing.h"
#include "tools/icdata/icdata_testing.h"

namespace {

using icdata_testing::Icdata;
using icdata_testing::ToolRun;

// Every file of the data set with its records, and the ledger account setting.
std::map<std::string, std::string> Contents(const std::string& name) {
  std::map<std::string, std::string> out;
  EXPECT_EQ(host::DataSetOpen(name), host::kStatusOk) << name;
  std::vector<std::string> files;
  EXPECT_EQ(host::FileList(files), host::kStatusOk);
  for (const std::string& f : files) out[f] = host::FileContents(f);
  host::SettingGet("SysGLAccount", out["(SysGLAccount)"]);
  host::DataSetClose();
  return out;
}

// The demo made where the tests make data sets (on a server in the server pass), copied into
// a directory, and from there into a new data set again.
TEST(IcdataCopy, ThereAndBackComesOutTheSame) {
  host::TestDir root("iccopy-test-");
  const std::string first = host::TestDataSetName(root / "first");
  const std::string middle = root / "middle";
  const std::string last = host::TestDataSetName(root / "last");
  ASSERT_EQ(Icdata({"demo", first, "--date", "2026-12-21"}).status, 0);
  ToolRun there = Icdata({"copy", first, middle});
  ASSERT_EQ(there.status, 0) << there.err << there.out;
  ToolRun back = Icdata({"copy", middle, last});
  ASSERT_EQ(back.status, 0) << back.err << back.out;
  auto before = Contents(first);
  EXPECT_GT(before.size(), 20u);
  EXPECT_EQ(Contents(middle), before);
  EXPECT_EQ(Contents(last), before);
}

TEST(IcdataCopy, RefusesAnExistingTargetAndAnAddressWithAPassword) {
  host::TestDir root("iccopy-test-");
  const std::string from = host::TestDataSetName(root / "from");
  const std::string onto = host::TestDataSetName(root / "onto");
  ASSERT_EQ(Icdata({"init", from}).status, 0);
  ASSERT_EQ(Icdata({"init", onto}).status, 0);
  auto kept = Contents(onto);
  ToolRun r = Icdata({"copy", from, onto});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("already holds a data set"), std::string::npos) << r.err;
  EXPECT_EQ(Contents(onto), kept);
  EXPECT_EQ(Icdata({"copy", from, from}).status, 2);

  // A backup file is of a directory's data set; a server's goes through a directory.
  const std::string server = "postgresql://clerk@db.example/store?dataset=main";
  r = Icdata({"backup", server, root / "copy"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("icdata copy"), std::string::npos) << r.err;
  EXPECT_EQ(Icdata({"restore", root / "copy", server}).status, 2);

  // The password is refused and never repeated.
  r = Icdata({"copy", from, "postgresql://clerk:s3cret@db.example/store?dataset=main"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("password"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("s3cret"), std::string::npos) << r.err;
  r = Icdata({"check", "postgresql://clerk@db.example/store?dataset=main&password=s3cret"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.find("s3cret"), std::string::npos) << r.err;
}

}  // namespace
