// ICAUX: record operations.
#include "ics/icaux.h"

using namespace host;

void ReadICAux(ICAuxRecord& record, int16_t mode, int16_t keyNo, Status& status) { (void)record; (void)mode; (void)keyNo; status = kStatusNotOpen; }
void AddICAux(ICAuxRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void ModICAux(ICAuxRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void DelICAux(ICAuxRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
