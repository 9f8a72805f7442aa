// The ledger's file definitions, built from its records.
#include "gls/glfiles.h"

#include "gls/glfincal.h"
#include "gls/glgenldg.h"
#include "gls/glstatus.h"
#include "host/filekeys.h"

using namespace host;

// Builds the five definitions once, on the first call, and returns the same constant list each
// time; a caller that needs a different list must copy it.
const std::vector<FileDef>& GLFileDefs() {
  static const std::vector<FileDef> defs = {
      KeyedFileDef("GLBAL", kGLAccountKeys),
      KeyedFileDef("GLSUM", kGLSummaryKeys),
      RecordFileDef<ChartImage>("Coa.img"),
      RecordFileDef<GLStatus>("GLSTATUS"),
      RecordFileDef<FiscalCalendar>("GLFINCAL"),
  };
  return defs;
}
