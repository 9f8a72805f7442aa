// GLSTATUS: the ledger status record and its two counters.
#include "gls/glstatus.h"

#include <string>

#include "gls/glfincal.h"
#include "gls/glrecfile.h"
#include "host/storage.h"

using namespace host;

GLStatus GLStatusRec{};

namespace {

int16_t statusHandle = -1;

void NextSeq(Status& status, int32_t& number, I32 GLStatus::*counter) {
  number = 0;
  GLStatus& rec = GLStatusRec;
  // Replaces all of GLStatusRec with the file's contents, so the count continues from the stored
  // value.
  ReadGLStatus(status, rec);
  if (status != kStatusOk) return;
  int32_t next = (rec.*counter).get();
  // Stored 1999999999 gives 2000000000, and stored 2000000000 gives 1.
  next = next >= kGLSeqMax ? 1 : next + 1;  // the new value would exceed the maximum
  rec.*counter = next;
  WriteGLStatus(status, rec);
  // After a failed write GLStatusRec holds the new count but number stays 0; the next call reads
  // the file again.
  if (status == kStatusOk) number = next;
}

}  // namespace

void OpenGLStatus(Status& status) {
  status = kStatusOk;
  if (statusHandle != -1) return;
  std::string path;
  status = GLFilePath("GLSTATUS", path);
  if (status != kStatusOk) return;
  int16_t h = -1;
  RecOpen(status, path, h);
  if (status == kStatusOk) statusHandle = h;
}

void CloseGLStatus(Status& status) {
  status = kStatusOk;
  if (statusHandle == -1) return;
  RecClose(status, statusHandle);
  // Cleared even when the close fails, so the next read or write opens the file anew.
  statusHandle = -1;
}

void ReadGLStatus(Status& status, GLStatus& record) {
  OpenGLStatus(status);
  if (status != kStatusOk) return;
  RecRead(status, statusHandle, 0, &record);
  // A calendar failure replaces the good read status although record is already filled.
  if (status == kStatusOk && !FiscalCalendarLoaded()) LoadFiscalCalendar(status);
}

void WriteGLStatus(Status& status, const GLStatus& record) {
  OpenGLStatus(status);
  if (status != kStatusOk) return;
  RecWrite(status, statusHandle, 0, &record);
}

void NextGLSeqA(Status& status, int32_t& number) { NextSeq(status, number, &GLStatus::GLSeqA); }

void NextGLSeqB(Status& status, int32_t& number) { NextSeq(status, number, &GLStatus::GLSeqB); }
