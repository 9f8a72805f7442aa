// The version of the programs: ICS_VERSION is given by the build (CMakeLists.txt).
#include "host/version.h"

namespace host {

const char* ProgramVersion() { return ICS_VERSION; }

}  // namespace host
