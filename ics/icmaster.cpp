// ICMASTER: record operations.
#include "ics/icmaster.h"

using namespace host;

void ReadICMaster(ICMasterRecord& record, int16_t mode, int16_t keyNo, Status& status) { (void)record; (void)mode; (void)keyNo; status = kStatusNotOpen; }
void AddICMaster(ICMasterRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void ModICMaster(ICMasterRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void DelICMaster(ICMasterRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
