// ICLOC: record operations.
#include "ics/icloc.h"

using namespace host;

void ReadICLoc(ICLocRecord& record, int16_t mode, int16_t keyNo, Status& status) { (void)record; (void)mode; (void)keyNo; status = kStatusNotOpen; }
void AddICLoc(ICLocRecord& record) { (void)record; }
void ModICLoc(ICLocRecord& record) { (void)record; }
void DelICLoc(ICLocRecord& record) { (void)record; }
