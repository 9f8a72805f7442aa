// GLFILES: the definitions of the ledger's files, as the host's data dictionary holds them.
//
// "GLBAL" (accounts), "GLSUM" (summary) and the record files "Coa.img" (chart image),
// "GLSTATUS" (status) and "GLFINCAL" (fiscal calendar), in that order. Record lengths and
// keys come from the records and the key declarations of their modules (gls/glgenldg.h,
// gls/glstatus.h, gls/glfincal.h); the suite's catalogue (ics/icfiledefs.h) includes them.
#pragma once

#include <vector>

#include "host/filedef.h"

const std::vector<host::FileDef>& GLFileDefs();
