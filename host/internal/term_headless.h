// The headless terminal: keys from a key script, screens written as text snapshots.
//
// Each "snap" step writes "--- snap N" (N counting from 1) and then the 25 rows of the screen,
// each exactly 80 characters with trailing blanks kept. When the program asks for a key after
// the last step, the terminal writes "--- snap end" with the screen and calls its exhaustion
// action; the default action ends the process at once with status 4, without clean-up.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "host/internal/keyscript.h"
#include "host/terminal.h"

namespace host {

class HeadlessTerminal : public Terminal {
 public:
  // out receives the snapshots and must outlive the terminal.
  HeadlessTerminal(std::vector<ScriptStep> steps, std::ostream& out);

  Key ReadKey(VirtualScreen& screen) override;
  // Writes the snaps that the script still asks for before its next key (a script that ends
  // with "snap" after the program's last key).
  void Close() override;

  // Replaces what happens when the script is exhausted (tests throw from here). The action
  // must not return; if it does, the process ends with status 4.
  void SetExhaustedAction(std::function<void()> action) { exhausted_ = std::move(action); }
  // Appends further steps to the script.
  void AddSteps(const std::vector<ScriptStep>& steps);
  int SnapCount() const { return snaps_; }

 private:
  void WriteSnap(const VirtualScreen& screen, bool last);

  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  std::ostream& out_;
  int snaps_ = 0;
  std::function<void()> exhausted_;
};

}  // namespace host
