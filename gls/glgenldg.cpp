// GLGENLDG: the ledger's account files.
#include "gls/glgenldg.h"

#include <cstring>
#include <string>

#include "gls/glrecfile.h"
#include "host/storage.h"

using namespace host;

namespace {

// Holds one host handle per open key or file for the whole program, with -1 meaning not open. The
// open calls fill the handles, the read and change calls pass them to the host with the caller's
// record, and the close calls set them back to -1. Opening must come first, and the chart image
// has its own open call, which OpenGLFiles does not make.
int16_t balKey1 = -1;  // "GLBAL" key 1
int16_t balKey2 = -1;  // "GLBAL" key 2
int16_t sumKey1 = -1;  // "GLSUM" key 1
int16_t chartHandle = -1;

void OpenKey(Status& status, std::string_view name, int16_t key, int16_t mode,
             int16_t& handle) {
  status = kStatusOk;
  // An open handle is kept as it is, so a later call with another mode does not change the mode it
  // was opened with.
  if (handle != -1) return;
  std::string path;
  status = GLFilePath(name, path);
  if (status != kStatusOk) return;
  int16_t h = -1;
  KeyedOpen(status, path, key, mode, h);
  // The handle is stored only on success, so after a failure it stays -1 and a later call tries
  // again.
  if (status == kStatusOk) handle = h;
}

// Changes status only when a close fails. The caller sets it to 0 first, so a failure survives the
// successful closes that follow it.
void CloseHandle(Status& status, int16_t& handle, bool record) {
  if (handle == -1) return;
  Status s;
  if (record) {
    RecClose(s, handle);
  } else {
    KeyedClose(s, handle);
  }
  if (s != kStatusOk) status = s;
  // The handle is given up even when the close failed, so the next open starts afresh.
  handle = -1;
}

}  // namespace

void OpenGLFiles(Status& status, int16_t mode) {
  OpenKey(status, "GLBAL", 1, mode, balKey1);
  if (status == kStatusOk) OpenKey(status, "GLBAL", 2, mode, balKey2);
  if (status == kStatusOk) OpenKey(status, "GLSUM", 1, mode, sumKey1);
}

void OpenChartImage(Status& status) {
  status = kStatusOk;
  if (chartHandle != -1) return;
  std::string path;
  status = GLFilePath("Coa.img", path);
  if (status != kStatusOk) return;
  int16_t h = -1;
  RecOpen(status, path, h);
  if (status == kStatusOk) chartHandle = h;
}

void ReadGLAccount(Status& status, int16_t readMode, GLAccount& record) {
  KeyedRead(status, balKey1, &record, readMode);
}

void ReadGLAccountByName(Status& status, int16_t readMode, GLAccount& record) {
  KeyedRead(status, balKey2, &record, readMode);
}

void AddGLAccount(Status& status, const GLAccount& record) { KeyedAdd(status, balKey1, &record); }

void ModGLAccount(Status& status, const GLAccount& record) {
  KeyedModify(status, balKey1, &record);
}

// The record argument is ignored: the host gets only the key 1 handle, so the account must have
// been read through ReadGLAccount. ReadGLAccountByName uses the other handle.
void DelGLAccount(Status& status, const GLAccount&) { KeyedDelete(status, balKey1); }

void ReadGLSum(Status& status, int16_t readMode, GLSummary& record) {
  KeyedRead(status, sumKey1, &record, readMode);
}

void AddGLSum(Status& status, const GLSummary& record) { KeyedAdd(status, sumKey1, &record); }

void ModGLSum(Status& status, const GLSummary& record) { KeyedModify(status, sumKey1, &record); }

void DelGLSum(Status& status, const GLSummary&) { KeyedDelete(status, sumKey1); }

void ClearGLSumKey(GLSummary& record) { std::memset(record.SumKey, 0, sizeof record.SumKey); }

void ReadChartImage(Status& status, int32_t recordNo, ChartImage& record) {
  RecRead(status, chartHandle, recordNo, &record);
}

void CloseChartImage(Status& status) {
  status = kStatusOk;
  CloseHandle(status, chartHandle, true);
}

void CloseGLFiles(Status& status) {
  status = kStatusOk;
  // Each handle is tried even if an earlier close failed.
  CloseHandle(status, balKey1, false);
  CloseHandle(status, balKey2, false);
  CloseHandle(status, sumKey1, false);
  CloseHandle(status, chartHandle, true);
}
