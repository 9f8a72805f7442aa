// ICRCSER: the serial-number file and the serial-block chains.
#include "ics/icrcser.h"

#include <cstdlib>

#include "host/storage.h"
#include "ics/icfile.h"
#include "ics/icunit.h"

using namespace host;

namespace {

// Keeps the serial numbers of receipt lines in a file of fixed-size blocks, linked into one chain
// per line. The chain functions reach the file through AdSer, RdSER and WrSER, which share one
// handle and a closed flag; the first add opens the file. Record number 0 means no block
// throughout, so it ends every walk.
constexpr int16_t kSerialBlockLength = sizeof(SerialBlock);

// A chain never holds more blocks than a line has pieces to fill (32767 at the most); a walk
// that goes on longer is following a broken chain and stops.
constexpr int kMaxChainBlocks = 32767 / kSerialSlotsPerBlock + 1;

Handle gHandle = kNoHandle;
bool gClosed = true;

PStr<81> SerialFilePath() { return ICStationFilePath(kSerialFileBase); }

}  // namespace

bool IsEnteredSerial(const SerialSlot& slot) {
  return !slot.SerialNo.empty() && slot.SerialNo.view() != kUnknownSerial;
}

// ---- The serial-number file ---------------------------------------------------------------

void OpSer() {
  PStr<81> path = SerialFilePath();
  Status status = kStatusOk;
  RecOpen(status, path, gHandle);
  if (status != kStatusOk) {
    RecCreate(status, path, kSerialBlockLength);
    CheckICStatus(status, "OpSer");
    // Creating the file does not set the handle, so it is opened again.
    RecOpen(status, path, gHandle);
  }
  CheckICStatus(status, "OpSer");
  gClosed = false;
}

void AdSer(const SerialBlock& block, int32_t& recno) {
  if (gClosed) OpSer();
  Status status = kStatusOk;
  RecAdd(status, gHandle, &block, recno);
  // A block in record 0 could not be linked, since 0 ends a chain. The second add gives it a
  // usable number and leaves record 0 unreferenced.
  if (status == kStatusOk && recno == 0) RecAdd(status, gHandle, &block, recno);
  CheckICStatus(status, "AdSer");
}

void RdSER(SerialBlock& buffer, int32_t recno) {
  // With the file closed the caller gets this zero block, whose NextBlock of 0 ends a walk.
  ClearRecord(buffer);
  if (gClosed) return;
  Status status = kStatusOk;
  RecRead(status, gHandle, recno, &buffer);
  CheckICStatus(status, "RdSER");
}

void WrSER(const SerialBlock& buffer, int32_t recno) {
  Status status = kStatusOk;
  RecWrite(status, gHandle, recno, &buffer);
  CheckICStatus(status, "RdSER");
}

void DropSerialFile() {
  Status ignored = kStatusOk;
  if (gHandle != kNoHandle) RecClose(ignored, gHandle);
  gHandle = kNoHandle;
  gClosed = true;
  PStr<81> path = SerialFilePath();
  if (FileExists(path)) FileDelete(ignored, path);
}

// ---- Serial-block chains ------------------------------------------------------------------

void AddSerialBlock(ReceiptLine& line, SerialBlock& block, int32_t lastBlock, int32_t& recno) {
  block.Freed = 0;
  block.PrevBlock = lastBlock;
  block.NextBlock = 0;
  AdSer(block, recno);
  if (lastBlock == 0) {
    // Only the caller's line in memory changes here.
    line.FirstSerialBlock = recno;
    return;
  }
  SerialBlock last;
  // The old last block is read back so that rewriting it changes its link and keeps its slots.
  RdSER(last, lastBlock);
  last.NextBlock = recno;
  WrSER(last, lastBlock);
}

void FreeSerialChain(const ReceiptLine& line) {
  SerialBlock block;
  int32_t recno = line.FirstSerialBlock;
  for (int n = 0; recno != 0 && n < kMaxChainBlocks; ++n) {
    RdSER(block, recno);
    if (block.Freed) return;
    block.Freed = 1;
    WrSER(block, recno);
    recno = block.NextBlock;
  }
}

void TrimSerials(const ReceiptLine& line) {
  // Returns have negative quantities: -3 allows three numbers.
  const int32_t pieces = std::abs(static_cast<int32_t>(line.Detail.QtyReceived));
  int32_t counted = 0;
  SerialBlock block;
  int32_t recno = line.FirstSerialBlock;
  for (int n = 0; recno != 0 && n < kMaxChainBlocks; ++n) {
    RdSER(block, recno);
    const int32_t next = block.NextBlock;
    if (!block.Freed) {
      bool changed = false;
      bool anyCounted = false;
      for (SerialSlot& slot : block.Serial) {
        if (slot.SerialNo.empty()) continue;
        // Past the limit "unknown" is emptied too; before it, "unknown" stays but does not count.
        // With three pieces, A, unknown, B, C, D loses only D.
        if (counted >= pieces) {
          slot.SerialNo.clear();
          changed = true;
        } else if (IsEnteredSerial(slot)) {
          ++counted;
          anyCounted = true;
        }
      }
      // This also frees a block holding nothing but "unknown", even below the limit.
      if (!anyCounted) {
        block.Freed = 1;
        changed = true;
      }
      if (changed) WrSER(block, recno);
    }
    recno = next;
  }
}

int16_t CountSerials(int32_t firstBlock, int32_t& lastBlock, int16_t& blockCount) {
  int16_t count = 0;
  lastBlock = 0;
  blockCount = 0;
  SerialBlock block;
  int32_t recno = firstBlock;
  for (int n = 0; recno != 0 && n < kMaxChainBlocks; ++n) {
    RdSER(block, recno);
    if (!block.Freed) {
      for (const SerialSlot& slot : block.Serial)
        if (IsEnteredSerial(slot)) ++count;
      // Freed blocks are passed over but still followed, so lastBlock is the last one in use, or
      // 0, the form AddSerialBlock expects.
      lastBlock = recno;
      ++blockCount;
    }
    recno = block.NextBlock;
  }
  if (blockCount == 0) blockCount = 1;
  return count;
}
