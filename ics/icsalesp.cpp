// ICSALESP: record operations.
#include "ics/icsalesp.h"

using namespace host;

void ReadICSalesp(ICSalespRecord& record, int16_t mode, Status& status) { (void)record; (void)mode; status = kStatusNotOpen; }
void AddICSalesp(ICSalespRecord& record) { (void)record; }
void ModICSalesp(ICSalespRecord& record) { (void)record; }
void DelICSalesp(ICSalespRecord& record) { (void)record; }
