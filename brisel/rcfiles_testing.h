// Test support of the receipt program's file tests.
//
// The example seed's data set, started as the program starts (InitIC, InitTRC) for one
// workstation, the program's two receipt buffers, and readers of what the receipt files hold.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/dates.h"
#include "host/station.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/icmisc.h"
#include "ics/icrc.h"
#include "ics/icrcser.h"
#include "ics/icrct.h"
#include "ics/icstatus.h"
#include "ics/ictesting.h"
#include "ics/ictrans.h"

class ReceiptFilesTest : public ::testing::Test {
 protected:
  // The seed's processing date, the date every run of these tests has.
  static int32_t Today() { return host::DateOf(2026, 12, 21); }

  void SetUp() override {
    data_ = std::make_unique<ICSeededDataSet>(Today());
    ASSERT_TRUE(data_->ok());
  }

  void TearDown() override {
    ICTransAbort();
    DropTRCFile();
    DropSerialFile();
    CloseAllICFiles();
    data_.reset();
  }

  // Starts the receipt files as workstation station does at start-up, in the mode that
  // changes stored receipts when changeMode: InitIC (4), then InitTRC with Perm and Screen.
  void Start(bool changeMode, int16_t station = 1) {
    host::StationSet(station);
    InitIC(4);
    host::Status status = host::kStatusOk;
    InitTRC(changeMode, status, Perm, Screen);
    ASSERT_EQ(status, host::kStatusOk);
  }

  // The records of a chain in order, as read (ReadRCDtl, ReadTRCDtl) gives them.
  template <typename R>
  static std::vector<R> Chain(void (*read)(host::Status&, R&, int16_t, int16_t, int32_t&)) {
    std::vector<R> out;
    R record;
    host::Status status = host::kStatusOk;
    int32_t recno = 0;
    for (int16_t how = kDetailFirst;; how = kDetailNext) {
      read(status, record, how, 0, recno);
      if (status != host::kStatusOk) break;
      out.push_back(record);
    }
    return out;
  }

  // The details of stored receipt receiptNo in chain order (none when it is not on file);
  // Perm is bound to it afterwards.
  std::vector<ReceiptDetail> StoredDetails(int32_t receiptNo) {
    host::ClearRecord(Perm);
    Perm.Receipt.ReceiptNo = receiptNo;
    host::Status status = host::kStatusOk;
    ReadRCHdr(Perm, host::kReadEqual, status);
    if (status != host::kStatusOk) return {};
    return Chain(ReadRCDtl);
  }

  // The lines of the temporary chain of Screen (slot 2), in order.
  std::vector<ReceiptLine> TempLines() { return Chain(ReadTRCDtl); }

  // The inventory status as stored.
  ICStatus StoredICStatus() {
    ICStatus s;
    host::Status status = host::kStatusOk;
    ReadICStatus(status, s);
    EXPECT_EQ(status, host::kStatusOk);
    return s;
  }

  // Adds record to the keyed file name through a handle of its own, as another workstation
  // would.
  template <typename R>
  void AddElsewhere(const char* name, const R& record) {
    host::Status status = host::kStatusOk;
    host::Handle h = host::kNoHandle;
    host::KeyedOpen(status, name, 1, 1, h);
    ASSERT_EQ(status, host::kStatusOk) << name;
    host::KeyedAdd(status, h, &record);
    ASSERT_EQ(status, host::kStatusOk) << name;
    host::KeyedClose(status, h);
  }

  ReceiptHeader Perm;        // the permanent header buffer, bound to slot 1
  ReceiptTempHeader Screen;  // the receipt on the screens, bound to slot 2
  std::unique_ptr<ICSeededDataSet> data_;
};
