// The workstation this process runs as.
#include "host/station.h"

#include <cstdio>

#include "host/locks.h"

namespace host {
namespace {
// One process-wide number, 1 until set, feeds both the suffix text and the lock query.
int16_t gStation = 1;
}

void StationSet(int16_t station) { gStation = station; }

int16_t StationNumber() { return gStation; }

void StationSuffix(PStrRef suffix) {
  // Fits every int16_t: -32768 takes six characters plus the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(gStation));
  suffix.assign(text);
}

// Inverts the lock test: held elsewhere gives 0.
uint16_t StationFileCheck() { return StationLockHeldElsewhere(gStation) ? 0 : 1; }

}  // namespace host
