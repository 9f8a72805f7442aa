// GLSTATUS: the ledger status record and its two counters.
#include "gls/glstatus.h"

#include <string>

#include "gls/glfincal.h"
#include "gls/glrecfile.h"

using namespace host;

GLStatus GLStatusRec{};

namespace {

int16_t statusHandle = -1;
GLStatus* statusBuffer = nullptr;  // the record last read through ReadGLStatus

// Stand-ins until the host's record-file services are published.
Status OpenStatusFile(int16_t&) { return kStatusNotOpen; }
Status CloseStatusFile(int16_t) { return kStatusOk; }
Status ReadStatusRecord(int16_t, GLStatus&) { return kStatusNotOpen; }
Status WriteStatusRecord(int16_t, const GLStatus&) { return kStatusNotOpen; }

void NextSeq(Status& status, int32_t& number, I32 GLStatus::*counter) {
  number = 0;
  GLStatus& rec = statusBuffer ? *statusBuffer : GLStatusRec;
  ReadGLStatus(status, rec);
  if (status != kStatusOk) return;
  int32_t next = (rec.*counter).get();
  next = next >= kGLSeqMax ? 1 : next + 1;  // the new value would exceed the maximum
  rec.*counter = next;
  WriteGLStatus(status, rec);
  if (status == kStatusOk) number = next;
}

}  // namespace

void OpenGLStatus(Status& status) {
  status = kStatusOk;
  if (statusHandle != -1) return;
  int16_t h = -1;
  status = OpenStatusFile(h);
  if (status == kStatusOk) statusHandle = h;
}

void CloseGLStatus(Status& status) {
  status = kStatusOk;
  if (statusHandle == -1) return;
  status = CloseStatusFile(statusHandle);
  statusHandle = -1;
}

void ReadGLStatus(Status& status, GLStatus& record) {
  OpenGLStatus(status);
  if (status != kStatusOk) return;
  status = ReadStatusRecord(statusHandle, record);
  if (status != kStatusOk) return;
  statusBuffer = &record;
  if (!FiscalCalendarLoaded()) LoadFiscalCalendar(status);
}

void WriteGLStatus(Status& status, const GLStatus& record) {
  OpenGLStatus(status);
  if (status != kStatusOk) return;
  status = WriteStatusRecord(statusHandle, record);
}

void NextGLSeqA(Status& status, int32_t& number) { NextSeq(status, number, &GLStatus::GLSeqA); }

void NextGLSeqB(Status& status, int32_t& number) { NextSeq(status, number, &GLStatus::GLSeqB); }
