// GLGENLDG: the ledger's account files.
//
// "GLBAL" holds one record per ledger account (key 1 the account number, key 2 the name,
// which folds case); "GLSUM" the ledger summary (key 1); "Coa.img" the chart image (a record
// file). The entry programs only read accounts; the other operations are here for the
// ledger's own tools. Every path is built from the file's name and the system paths. These
// procedures return the host's status unchecked: 0 ok, 101 no such (or no further) record,
// anything else a failure for the caller to report.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gls/glmisc.h"
#include "host/fields.h"
#include "host/filekeys.h"
#include "host/status.h"

// GLAccount, 92 bytes (a record of "GLBAL"). Bytes not named belong to the ledger programs.
//
//   offset  width  name            meaning
//   0       6      AccountNo       account number; key 1
//   6       41     AccountName     PStr of 40; key 2 (case folded)
//   47      11     -               ledger bytes
//   58      1      AccountFlag58   refused as 1 by validation option 0x20, as 0 by 0x10
//   59      1      AccountKind     refused as 11 by validation option 0x02
//   60      14     AccountCountsA  7 x 16-bit signed; must all be 0 under option 0x80
//   74      14     AccountCountsB  7 x 16-bit signed; must all be 0 under option 0x40
//   88      4      -               ledger bytes
struct GLAccount {
  GLAccountNo AccountNo;
  host::PStr<40> AccountName;
  uint8_t Ledger47[11];
  uint8_t AccountFlag58;
  uint8_t AccountKind;
  host::I16 AccountCountsA[7];
  host::I16 AccountCountsB[7];
  uint8_t Ledger88[4];
};
static_assert(sizeof(GLAccount) == 92 && alignof(GLAccount) == 1);
static_assert(offsetof(GLAccount, AccountNo) == 0 && offsetof(GLAccount, AccountName) == 6 &&
              offsetof(GLAccount, AccountFlag58) == 58 &&
              offsetof(GLAccount, AccountKind) == 59 &&
              offsetof(GLAccount, AccountCountsA) == 60 &&
              offsetof(GLAccount, AccountCountsB) == 74);

// Keys of GLBAL: 1 the account number, unique, its three parts compared in order; 2 the
// name, case folded, duplicates.
inline constexpr host::RecordKey<GLAccount> kGLAccountKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(GLAccount, AccountNo.Part[0], kSegUInt),
     HOST_KEY_FIELD(GLAccount, AccountNo.Part[1], kSegUInt),
     HOST_KEY_FIELD(GLAccount, AccountNo.Part[2], kSegUInt)},
    {host::kKeyDuplicates, HOST_KEY_FIELD_FOLDED(GLAccount, AccountName, kSegPText)},
};

// GLSummary, 128 bytes (a record of "GLSUM"): key 1 is its first 22 bytes; the rest belongs
// to the ledger programs.
//
//   offset  width  name      meaning
//   0       22     SumKey    key 1
//   22      106    -         ledger bytes
struct GLSummary {
  uint8_t SumKey[22];
  uint8_t Ledger22[106];
};
static_assert(sizeof(GLSummary) == 128);

// Key of GLSUM: the first 22 bytes, unique.
inline constexpr host::RecordKey<GLSummary> kGLSummaryKeys[] = {
    {host::kKeyUnique, HOST_KEY_FIELD(GLSummary, SumKey, kSegText)},
};

// ChartImage, 92 bytes (a record of "Coa.img"), carried as bytes.
struct ChartImage {
  uint8_t Bytes[92];
};
static_assert(sizeof(ChartImage) == 92);

// Opens "GLBAL" key 1, then key 2, then "GLSUM" key 1, all with mode, stopping at the first
// failure (its status; the keys opened before it stay open). A key already open is kept.
void OpenGLFiles(host::Status& status, int16_t mode);

// Opens the record file "Coa.img".
void OpenChartImage(host::Status& status);

// Reads an account on key 1 (record.AccountNo set) or on key 2 (record.AccountName set)
// with the host's read mode (0 equal, 1 next, 2 greater or equal, 3 first, 4 last,
// 5 previous). A key that is not open gives the host's not-open status.
void ReadGLAccount(host::Status& status, int16_t readMode, GLAccount& record);
void ReadGLAccountByName(host::Status& status, int16_t readMode, GLAccount& record);

// Adds record, or changes or deletes the account last read (all through key 1).
void AddGLAccount(host::Status& status, const GLAccount& record);
void ModGLAccount(host::Status& status, const GLAccount& record);
void DelGLAccount(host::Status& status, const GLAccount& record);

// The same for "GLSUM" key 1.
void ReadGLSum(host::Status& status, int16_t readMode, GLSummary& record);
void AddGLSum(host::Status& status, const GLSummary& record);
void ModGLSum(host::Status& status, const GLSummary& record);
void DelGLSum(host::Status& status, const GLSummary& record);

// Sets the 22 key bytes of record to zero.
void ClearGLSumKey(GLSummary& record);

// Reads record recordNo of the open "Coa.img" into record.
void ReadChartImage(host::Status& status, int32_t recordNo, ChartImage& record);
// Closes "Coa.img" when open and sets its handle to -1 (status 0 when it was not open).
void CloseChartImage(host::Status& status);

// Closes every open ledger handle (the three keyed handles and the chart image) and sets
// each to -1. status is the last close failure, or 0.
void CloseGLFiles(host::Status& status);
