// The headless terminal: replays a key script and writes snapshots of the screen.
#include "host/internal/term_headless.h"

#include <cstdlib>

namespace host {

// Steps are taken once, in order, through next_: ReadKey writes the snaps it passes and returns at
// the first key, and Close writes those standing before the next key.
HeadlessTerminal::HeadlessTerminal(std::vector<ScriptStep> steps, std::ostream& out)
    : steps_(std::move(steps)), out_(out) {}

void HeadlessTerminal::AddSteps(const std::vector<ScriptStep>& steps) {
  steps_.insert(steps_.end(), steps.begin(), steps.end());
}

void HeadlessTerminal::WriteSnap(const VirtualScreen& screen, bool last) {
  // The end snap takes no number, so SnapCount leaves it out.
  if (last) {
    out_ << "--- snap end\n";
  } else {
    out_ << "--- snap " << ++snaps_ << "\n";
  }
  out_ << screen.Text();
  out_.flush();
}

void HeadlessTerminal::Close() {
  // With snap, snap, Tab left, two snaps are written and Tab stays unread.
  while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::kSnap) {
    ++next_;
    WriteSnap(Screen(), false);
  }
}

Key HeadlessTerminal::ReadKey(VirtualScreen& screen) {
  while (next_ < steps_.size()) {
    const ScriptStep& step = steps_[next_++];
    if (step.kind == ScriptStep::kSnap) {
      WriteSnap(screen, false);
      continue;
    }
    return step.key;
  }
  WriteSnap(screen, true);
  if (exhausted_) exhausted_();
  std::_Exit(4);
}

}  // namespace host
