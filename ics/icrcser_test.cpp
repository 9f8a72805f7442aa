// Tests of the serial-number file and the serial-block chains of receipt lines.
#include "ics/icrcser.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "host/station.h"
#include "host/storage.h"
#include "ics/ictesting.h"

using host::PStr;

namespace {

class SerialChains : public ::testing::Test {
 protected:
  void SetUp() override {
    host::StationSet(1);
    host::ClearRecord(line);
  }
  void TearDown() override { DropSerialFile(); }

  // Appends a block holding serials (from slot 1 on) to line's chain; its record number.
  int32_t Append(std::initializer_list<const char*> serials) {
    SerialBlock block;
    host::ClearRecord(block);
    int i = 0;
    for (const char* s : serials) block.Serial[i++].SerialNo = PStr<20>::of(s);
    int32_t recno = 0;
    AddSerialBlock(line, block, last_, recno);
    last_ = recno;
    return recno;
  }

  // The non-empty slots of block recno, and whether it is Freed.
  std::vector<std::string> Slots(int32_t recno, bool* freed = nullptr) {
    SerialBlock block;
    RdSER(block, recno);
    if (freed != nullptr) *freed = block.Freed != 0;
    std::vector<std::string> out;
    for (const SerialSlot& s : block.Serial)
      if (!s.SerialNo.empty()) out.emplace_back(s.SerialNo.view());
    return out;
  }

  void SetFreed(int32_t recno) {
    SerialBlock block;
    RdSER(block, recno);
    block.Freed = 1;
    WrSER(block, recno);
  }

  ICTestDataSet data_;
  ReceiptLine line;
  int32_t last_ = 0;
};

TEST_F(SerialChains, BlocksAreChainedBothWaysFromRecordOne) {
  SerialBlock empty;
  RdSER(empty, 5);  // the file is not open yet: an empty block, no error
  EXPECT_EQ(empty.NextBlock, 0);
  int32_t first = Append({"A"});
  int32_t second = Append({"B"});
  int32_t third = Append({"C"});
  EXPECT_EQ(first, 1);  // record 0 never starts a chain
  EXPECT_EQ(line.FirstSerialBlock, first);
  SerialBlock b;
  RdSER(b, second);
  EXPECT_EQ(b.PrevBlock, first);
  EXPECT_EQ(b.NextBlock, third);
  RdSER(b, first);
  EXPECT_EQ(b.NextBlock, second);
  EXPECT_TRUE(host::FileExists("ICSER01"));
  DropSerialFile();
  EXPECT_FALSE(host::FileExists("ICSER01"));
}

TEST_F(SerialChains, CountingAndTrimmingSeeOnlyTypedNumbersOnBlocksInUse) {
  int32_t first = Append({"A", "unknown", "B", "C", "D"});
  int32_t freed = Append({"X", "Y"});
  int32_t third = Append({"E"});
  SetFreed(freed);
  int32_t lastBlock = 0;
  int16_t blocks = 0;
  EXPECT_EQ(CountSerials(first, lastBlock, blocks), 5);  // A B C D E
  EXPECT_EQ(lastBlock, third);
  EXPECT_EQ(blocks, 2);

  line.Detail.QtyReceived = -3;  // a return of three pieces keeps three numbers
  TrimSerials(line);
  EXPECT_EQ(Slots(first), (std::vector<std::string>{"A", "unknown", "B", "C"}));
  bool isFreed = false;
  EXPECT_TRUE(Slots(third, &isFreed).empty());
  EXPECT_TRUE(isFreed);  // nothing counted in it any more
  EXPECT_EQ(Slots(freed), (std::vector<std::string>{"X", "Y"}));  // skipped, untouched
  EXPECT_EQ(CountSerials(first, lastBlock, blocks), 3);
  EXPECT_EQ(lastBlock, first);
  EXPECT_EQ(blocks, 1);
}

TEST_F(SerialChains, FreeingAChainStopsAtABlockFreedBefore) {
  int32_t first = Append({"A"});
  int32_t second = Append({"B"});
  int32_t third = Append({"C"});
  SetFreed(second);
  FreeSerialChain(line);
  bool isFreed = false;
  Slots(first, &isFreed);
  EXPECT_TRUE(isFreed);
  Slots(third, &isFreed);
  EXPECT_FALSE(isFreed);
  int32_t lastBlock = -1;
  int16_t blocks = 0;
  ReceiptLine none;
  host::ClearRecord(none);
  EXPECT_EQ(CountSerials(none.FirstSerialBlock, lastBlock, blocks), 0);
  EXPECT_EQ(lastBlock, 0);
  EXPECT_EQ(blocks, 1);
}

}  // namespace
