// RCSAVE: receipt numbers, storing and loading receipts, and the receipts-in-process counts.
#include "brisel/rcsave.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/icmath.h"
#include "gls/glnogo.h"
#include "gls/glstatus.h"
#include "host/messages.h"
#include "host/storage.h"
#include "ics/icbatch.h"
#include "ics/icfile.h"
#include "ics/icrcser.h"
#include "ics/icstatus.h"
#include "ics/ictrans.h"
#include "ics/icunit.h"

using namespace host;

namespace {

constexpr int32_t kHighestReceiptNo = 32767;

// The number after n: n + 1, and 1 after the highest.
int32_t NumberAfter(int32_t n) { return n >= kHighestReceiptNo || n < 0 ? 1 : n + 1; }

// True when a stored receipt carries number n.
bool ReceiptOnFile(int32_t n) {
  ReceiptHeader probe;
  ClearRecord(probe);
  probe.Receipt.ReceiptNo = n;
  Status status = kStatusOk;
  KeyedRead(status, ICHandle(kICRcptHdFile, 1), &probe, kReadEqual);
  if (status == kStatusNotFound) return false;
  CheckICStatus(status, "rd rc hdr");
  return true;
}

// The receipts in process (ReceiptsInProcess) as a clerk reads them in a message.
constexpr const char* kReceiptsInProcessName = "receipts in process";

// Message of a count that cannot take what storing adds (its name in slot 1).
constexpr int16_t kMsgCounterFull = 166;

// count + delta, not below 0; true when that fits the count's 16 bits.
bool Adjusted(int16_t count, int16_t delta, int16_t& result) {
  const int32_t sum = std::max<int32_t>(count + delta, 0);
  result = static_cast<int16_t>(sum);
  return sum <= INT16_MAX;
}

// The line is stored as one detail per piece.
bool IsSerialPieces(const ReceiptLine& line) {
  return line.InUse && line.Serialized &&
         std::abs(static_cast<int32_t>(line.Detail.QtyReceived)) >= 2;
}

// The line is stored as one receipt detail (when it is not stored as pieces). An amount on a
// line that only cancels is stored too, so that the stored details carry every amount that
// the receipt's totals hold.
bool HasReceiptDetail(const ReceiptLine& line) {
  return line.InUse && (line.Detail.QtyReceived != 0 || line.QtyCanceled == 0 ||
                        !IsZeroDec(line.Detail.Extension));
}

// The serial numbers of a line's pieces, in order: the slots of its block chain as stored.
struct SerialWalk {
  int32_t nextBlock;                      // the block read when the one in memory is used up
  SerialBlock block;
  int slot = kSerialSlotsPerBlock;        // slots of block used; the first piece reads one
};

PStr<20> NextSerial(SerialWalk& walk) {
  if (walk.slot >= kSerialSlotsPerBlock) {
    if (walk.nextBlock == 0) return PStr<20>::of(kUnknownSerial);
    RdSER(walk.block, walk.nextBlock);
    walk.nextBlock = walk.block.NextBlock;
    walk.slot = 0;
  }
  const SerialSlot& slot = walk.block.Serial[walk.slot++];
  return walk.block.Freed ? PStr<20>::of(kUnknownSerial) : slot.SerialNo;
}

// Calls visit with each record of a chain, first to last, as read (ReadTRCDtl, ReadRCDtl)
// gives them; a record that cannot be read ends the program with where.
template <typename R, typename Read, typename Visit>
void ForEachInChain(R& record, Read read, const char* where, Visit visit) {
  Status status = kStatusOk;
  int32_t recno = 0;
  for (int16_t how = kDetailFirst;; how = kDetailNext) {
    read(status, record, how, 0, recno);
    if (status == kStatusNotFound) return;
    CheckICStatus(status, where);
    visit(record);
  }
}

// Adds the details of one temporary line to those the receipt bound to slot 1 gets.
void PostLine(const ReceiptLine& line, int32_t receiptNo, std::vector<ReceiptDetail>& details) {
  ReceiptDetail d = line.Detail;
  d.ReceiptNo = receiptNo;
  if (!line.Serialized) d.SerialNo.clear();
  if (IsSerialPieces(line)) {
    const int32_t pieces = std::abs(static_cast<int32_t>(line.Detail.QtyReceived));
    Decimal10 upper, lower;
    int32_t count = 0;
    SplitExtension(line.Detail.Extension, pieces, upper, lower, count);
    d.CancelFlag = 0;
    d.QtyReceived = line.Detail.QtyReceived < 0 ? -1 : 1;
    SerialWalk serials{line.FirstSerialBlock, {}};
    for (int32_t i = 1; i <= pieces; ++i) {
      d.Extension = i <= count ? upper : lower;
      d.SerialNo = NextSerial(serials);
      details.push_back(d);
    }
  } else if (HasReceiptDetail(line)) {
    d.CancelFlag = 0;
    details.push_back(d);
  }
  if (line.QtyCanceled != 0) {
    ClearRecord(d.Extension);
    d.SerialNo.clear();
    d.QtyReceived = line.QtyCanceled;
    d.CancelFlag = 1;
    details.push_back(d);
  }
}

}  // namespace

// ---- Receipt numbers and counts -----------------------------------------------------------

int32_t NextReceiptNo() {
  Status status = kStatusOk;
  ReadICStatus(status, ICStatusRec);
  CheckICStatus(status, "rd ICStatus");
  int32_t n = ICStatusRec.LastReceiptNo;
  for (int32_t tried = 0; tried < kHighestReceiptNo; ++tried) {
    n = NumberAfter(n);
    if (!ReceiptOnFile(n)) return n;
  }
  CheckICStatus(kStatusDuplicateKey, "AddRCHdr");
  return 0;
}

void AssignReceiptNumber(ReceiptHeader& permHeader, PStr<80>& text) {
  text.clear();
  const int32_t n = NextReceiptNo();
  if (permHeader.Receipt.ReceiptNo != n) {
    text.assign(std::to_string(n));
    permHeader.Receipt.ReceiptNo = n;
  }
  ICStatusRec.LastReceiptNo = static_cast<int16_t>(n);
  ICStatusRec.PendingFlag = 0;
  Status status = kStatusOk;
  WriteICStatus(status, ICStatusRec);
  CheckICStatus(status, "wr ICStatus");
}

const char* AdjustReceiptsInProcess(int16_t delta) {
  Status status = kStatusOk;
  ReadGLStatus(status, GLStatusRec);
  CheckICStatus(status, "rd GLStatus");
  ReadICStatus(status, ICStatusRec);
  CheckICStatus(status, "rd ICStatus");
  int16_t pending = 0;
  int16_t inProcess = 0;
  if (!Adjusted(GLStatusRec.GLPendingCount, delta, pending)) return kGLPendingCountName;
  if (!Adjusted(ICStatusRec.ReceiptsInProcess, delta, inProcess)) return kReceiptsInProcessName;
  GLStatusRec.GLPendingCount = pending;
  WriteGLStatus(status, GLStatusRec);
  CheckICStatus(status, "wr GLStatus");
  ICStatusRec.ReceiptsInProcess = inProcess;
  WriteICStatus(status, ICStatusRec);
  CheckICStatus(status, "wr ICStatus");
  return nullptr;
}

// ---- Details of a line ---------------------------------------------------------------------

int32_t ReceiptLineDetails(const ReceiptLine& line) {
  int32_t n = 0;
  if (IsSerialPieces(line))
    n = std::abs(static_cast<int32_t>(line.Detail.QtyReceived));
  else if (HasReceiptDetail(line))
    n = 1;
  if (line.QtyCanceled != 0) ++n;
  return n;
}

void SplitExtension(const Decimal10& extension, int32_t pieces, Decimal10& upper,
                    Decimal10& lower, int32_t& count) {
  ClearRecord(upper);
  ClearRecord(lower);
  count = 0;
  const int64_t q = std::abs(static_cast<int64_t>(pieces));
  if (q == 0) return;
  Decimal10 amount;
  DecUnary(1, extension, amount);
  DecRound(2, amount, 0);
  int64_t cents = 0;
  DecimalToScaled(amount, 2, cents);
  const int64_t share = cents / q;
  const int64_t rest = cents % q;
  DecimalFromScaled(share, 2, lower);
  DecimalFromScaled(rest > 0 ? share + 1 : share, 2, upper);
  count = static_cast<int32_t>(rest);
  if (IsNegDec(extension)) {
    DecUnary(0, upper, upper);
    DecUnary(0, lower, lower);
  }
}

// ---- Storing and loading -------------------------------------------------------------------

void PostReceiptLines(int32_t receiptNo) {
  ReceiptLine line;
  std::vector<ReceiptDetail> details;
  ForEachInChain(line, ReadTRCDtl, "rd trc dtl",
                 [&](const ReceiptLine& l) { PostLine(l, receiptNo, details); });
  Status status = kStatusOk;
  AppendDetails(status, 1, details.data(), details.size());  // slot 1: the stored receipt
  CheckICStatus(status, "AddRCDtl");
}

bool SaveReceipt(bool changeMode, ReceiptTempHeader& screenHeader, ReceiptHeader& permHeader) {
  CopyReceiptFields(screenHeader, permHeader);
  CheckICStatus(ICTransBegin(), "begin");
  Status status = kStatusOk;
  PStr<80> assigned{};
  if (changeMode) {
    FreeRCDtls(status);
    CheckICStatus(status, "delallrc");
  } else {
    // Counted in first: a count without room refuses the save before anything is written,
    // and the transaction is given up before the clerk is told, so no workstation waits.
    if (const char* full = AdjustReceiptsInProcess(1)) {
      ICTransAbort();
      MsgParams params{};
      MsgParamText(params, full, 1);
      MsgShow(kMsgCounterFull, 3, params, "BRISEL");
      return false;
    }
    AssignReceiptNumber(permHeader, assigned);
  }
  PostReceiptLines(permHeader.Receipt.ReceiptNo);
  FreeTRCDtls(status);
  CheckICStatus(status, "delalltrc");
  if (!changeMode) {
    AddRCHdr();
  } else if (permHeader.DetailCount > 0) {
    ModRCHdr();
  } else {
    DelRCHdr();
    AdjustReceiptsInProcess(-1);
  }
  BeginRCHdr(permHeader);
  CheckICStatus(ICTransCommit(), "commit");
  if (!assigned.empty()) NumberTakenMessage(false, assigned, "Receipt", "Number");
  return true;
}

bool DeleteReceipt(ReceiptHeader& permHeader) {
  Status status = kStatusOk;
  DelRCWithDtls(status, permHeader);
  if (status == kStatusNotFound) return false;
  CheckICStatus(status, "DelRCWithDtls");
  AdjustReceiptsInProcess(-1);
  return true;
}

void LoadReceiptLines(ReceiptLine& line, ReceiptLine& prevLine, const LoadedLineRefresh& refresh,
                      bool& lostOrder, int32_t& details) {
  lostOrder = false;
  details = 0;
  ReceiptDetail detail;
  // The temporary lines are written in one transaction (inside the caller's when one is open).
  const bool own = !InTransaction;
  if (own) CheckICStatus(ICTransBegin(), "begin");
  ForEachInChain(detail, ReadRCDtl, "rd rc dtl", [&](const ReceiptDetail& d) {
    ClearRecord(line);
    ClearRecord(prevLine);
    line.Detail = d;
    if (line.Detail.CancelFlag) {
      line.QtyCanceled = line.Detail.QtyReceived;
      line.Detail.QtyReceived = 0;
    }
    if (refresh) refresh(line);
    if (line.BadPO || line.BadPOLine) lostOrder = true;
    details += ReceiptLineDetails(line);
    AddTRCDtl(line);
  });
  if (own) CheckICStatus(ICTransCommit(), "commit");
}
