// ICASSM: record operations.
#include "ics/icassm.h"

using namespace host;

void ReadICAssm(ICAssmRecord& record, int16_t mode, int16_t keyNo, Status& status) { (void)record; (void)mode; (void)keyNo; status = kStatusNotOpen; }
void AddICAssm(ICAssmRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void ModICAssm(ICAssmRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void DelICAssm(ICAssmRecord& record, int16_t keyNo) { (void)record; (void)keyNo; }
void CountICAssm(const PStr<21>& assemblyID, int16_t& count) { (void)assemblyID; count = 0; }
