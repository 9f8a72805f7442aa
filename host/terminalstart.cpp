// Stand-in terminal selection until the terminal module exists: checks that a key script can
// be read and otherwise draws nothing (messages go to standard error).
#include "host/terminalstart.h"

#include <fstream>

namespace host {

bool TerminalStart(const TerminalOptions& options, std::string& error) {
  if (!options.Keys.empty() && !std::ifstream(options.Keys)) {
    error = "cannot read the key script " + options.Keys;
    return false;
  }
  return true;
}

void TerminalStop() {}

}  // namespace host
