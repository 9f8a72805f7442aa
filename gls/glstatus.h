// GLSTATUS: the ledger status record (file "GLSTATUS", record 0) and its two counters.
//
// The inventory programs read the ledger status at start-up, refuse to run while the ledger
// is not ready (GLReady 0), and adjust GLPendingCount when they store work. The module keeps
// one handle of "GLSTATUS" (-1 while closed). NextGLSeqA and NextGLSeqB re-read the record
// into the run's copy GLStatusRec and rewrite it. The first successful ReadGLStatus also
// loads the fiscal calendar (gls/glfincal.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "gls/glmisc.h"
#include "host/fields.h"
#include "host/status.h"

// GLStatus, 1358 bytes (record 0 of "GLSTATUS"). Bytes not named belong to the ledger
// programs and are carried unchanged.
//
//   offset  width  name              meaning
//   0       258    -                 ledger bytes
//   258     4      GLSeqA            sequence counter served by NextGLSeqA
//   262     4      GLSeqB            sequence counter served by NextGLSeqB
//   266     1      -                 ledger byte
//   267     1      GLReady           0: the ledger is not ready for the inventory programs
//   268     6      GLStatusAccount1  account that validation option 0x04 refuses
//   274     6      GLStatusAccount2  account that validation option 0x08 refuses
//   280     16     -                 ledger bytes
//   296     2      GLPendingCount    inventory work waiting for the ledger, never below 0
//   298     1060   -                 ledger bytes
struct GLStatus {
  uint8_t Ledger0[258];
  host::I32 GLSeqA;
  host::I32 GLSeqB;
  uint8_t Ledger266;
  uint8_t GLReady;
  GLAccountNo GLStatusAccount1;
  GLAccountNo GLStatusAccount2;
  uint8_t Ledger280[16];
  host::I16 GLPendingCount;
  uint8_t Ledger298[1060];
};
static_assert(sizeof(GLStatus) == 1358 && alignof(GLStatus) == 1);
static_assert(offsetof(GLStatus, GLSeqA) == 258);
static_assert(offsetof(GLStatus, GLSeqB) == 262);
static_assert(offsetof(GLStatus, GLReady) == 267);
static_assert(offsetof(GLStatus, GLStatusAccount1) == 268);
static_assert(offsetof(GLStatus, GLStatusAccount2) == 274);
static_assert(offsetof(GLStatus, GLPendingCount) == 296);

// The run's one copy of the ledger status, filled at start-up (InitGL) and valid after it.
extern GLStatus GLStatusRec;

// GLPendingCount as a clerk reads it in a message.
inline constexpr const char* kGLPendingCountName = "inventory work waiting for the ledger";

// The sequence counters wrap to 1 when they would exceed this value.
inline constexpr int32_t kGLSeqMax = 2000000000;

// Opens "GLSTATUS" (a record file) into the module's handle. status 0, or the open failure
// with the handle left -1. Opening an open file is a no-op with status 0.
void OpenGLStatus(host::Status& status);

// Closes the module's handle when open and sets it to -1. status is the close status (0
// when it was not open).
void CloseGLStatus(host::Status& status);

// Reads record 0 of "GLSTATUS" into record (opening the file first when needed). On success,
// when the fiscal calendar has not been loaded yet, loads it as well; a calendar failure is the status then. status 0,
// else the failing open, read or calendar status (record may then be partly filled).
void ReadGLStatus(host::Status& status, GLStatus& record);

// Writes record as record 0 of "GLSTATUS" (opening the file first when needed). status 0 or
// the failing open or write status.
void WriteGLStatus(host::Status& status, const GLStatus& record);

// Reads the status record into GLStatusRec, adds 1 to GLSeqA, wraps it to 1 when it exceeds 2000000000, writes the record
// and leaves the new value in number. status 0, else the failing read or write status, with
// number 0 (a failed read writes nothing).
void NextGLSeqA(host::Status& status, int32_t& number);

// The same for GLSeqB.
void NextGLSeqB(host::Status& status, int32_t& number);
