// The version of the programs (tavro, brisel, icdata), as the build states it.
#pragma once

namespace host {

// The version, e.g. "0.1.0"; each program's --version prints its name, a blank and this.
const char* ProgramVersion();

}  // namespace host
