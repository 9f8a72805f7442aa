// A counter-ticket batch ready to be stored, for the benchmarks that post one: a fresh data
// set (a directory or on a server) made from the example seed, with the program's files open
// and the batch's invoices, each of kLinesPerTicket lines and a cash payment, in this
// workstation's temporary files.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/icmath.h"
#include "gls/glstatus.h"
#include "host/dataset.h"
#include "host/dates.h"
#include "host/station.h"
#include "host/sysinfo.h"
#include "ics/icbatch.h"
#include "ics/icctmp.h"
#include "ics/icfile.h"
#include "ics/icmisc.h"
#include "ics/icstatus.h"
#include "ics/ictct.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"
#include "bench/tavro_bench.h"
#include "tavro/tavro.h"
#include "tavro/tavro8.h"
#include "tools/icdata/icdataset.h"
#include "tools/icdata/icseed.h"

namespace benchbatch {

using namespace host;

// Removes the data set dir, a directory or one on a server.
inline void RemoveDataSet(const std::string& dir) {
  if (DataSetOnServer(dir)) {
    DataSetDrop(dir);
  } else {
    std::filesystem::remove_all(dir);
  }
}

// The ticket shape and the example seed are those of the other ticket benchmarks.
using tavrobench::kLinesPerTicket;
using tavrobench::LoadSeed;

// A fresh data set with the program's files open and a batch of `tickets` invoices in this
// workstation's temporary files.
inline void PrepareBatch(const std::string& dir, const SeedData& seed, int tickets) {
  RemoveDataSet(dir);
  std::string error;
  if (!CreateDataSet(dir, &seed, error)) {
    std::fprintf(stderr, "data set: %s\n", error.c_str());
    std::exit(1);
  }
  const uint16_t account[3] = {0, 0, 0};
  SysInfoSet("", DateOf(2026, 12, 21), account);
  StationSet(1);
  InitIC(4);
  Status status = kStatusOk;
  for (int16_t file : {kICBtchHdrFile, kICCTmpFile, kICCTTmpFile}) OpenICFile(status, file, 1);
  InitTCT(status, CurTicket, TempHeader);

  EntryMode = 1;
  EditMode = 0;
  StationNo = 1;
  BatchDate = DateOf(2026, 12, 21);
  BatchLocation = PStr<1>::of("A");
  DrawerIndex = 1;
  ClaimState = 2;
  ClearRecord(BatchHeader);

  ICTransBegin();
  for (int t = 1; t <= tickets; ++t) {
    std::string number = std::string(1, 'A').append(std::to_string(t));
    ClearRecord(TempHeader);
    SetCTTempHeaderKey(TempHeader, BatchDate, BatchLocation, StationNo, PStr<8>::of(number));
    TempHeader.Ticket.TicketType = PStr<1>::of("I");
    TempHeader.Ticket.TicketAmount = LongToDec(50);
    BeginDetails(status, TempHeader, 2);
    for (int l = 0; l < kLinesPerTicket; ++l) {
      CTLine line{};
      line.InUse = 1;
      line.Item.ItemID = PStr<20>::of("HAMMER-16");
      line.Item.QtySold = 1;
      line.Item.UnitPrice = LongToDec(10);
      line.Item.Extension = LongToDec(10);
      AddTCTDtl(line);
    }
    AddTCTHdr();
    CTPayment payment{};
    SetCTPaymentKey(payment, TempHeader.Ticket);
    payment.CashAmount = LongToDec(50);
    AddCTtMP(payment);
    BatchHeader.TotalSales = AddDec(BatchHeader.TotalSales, LongToDec(50));
    BatchHeader.TotalDeposit = AddDec(BatchHeader.TotalDeposit, LongToDec(50));
  }
  ICTransCommit();
  BatchTouched = 1;
}

inline void CloseBatch(const std::string& dir) {
  DropTCTDtlFile();
  CloseAllICFiles();
  Status ignored = kStatusOk;
  CloseGLStatus(ignored);
  DataSetClose();
  RemoveDataSet(dir);
}

}  // namespace benchbatch
