// Test support: run host screen code in-process under a headless key script.
//
// A ScriptRun installs a headless terminal with the given key script. When the code under test
// asks for a key after the script's last step, ScriptEnded is thrown (instead of ending the
// process), so a test can also check that a dialog is still waiting. Snaps are kept as text.
#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/forms.h"
#include "host/keyline.h"
#include "host/internal/keyscript.h"
#include "host/screen.h"
#include "host/internal/term_headless.h"
#include "host/windows.h"

namespace host {

struct ScriptEnded {};

class ScriptRun {
 public:
  explicit ScriptRun(std::string_view script) {
    std::vector<ScriptStep> steps;
    std::string error;
    if (!ParseKeyScript(script, steps, error)) throw std::invalid_argument(error);
    auto term = std::make_unique<HeadlessTerminal>(std::move(steps), out_);
    term->SetExhaustedAction([] { throw ScriptEnded{}; });
    TerminalInstall(std::move(term));
    WinReset();
    FormReset();
    Screen().Clear();
    KeyLineBegin();
  }
  ~ScriptRun() { TerminalInstall(nullptr); }

  // All snapshots written so far, "--- snap N" lines included.
  std::string Output() const { return out_.str(); }
  // The 25 rows of snapshot n (1-based; 0 for the "end" snapshot), each ended by '\n'.
  std::string Snap(int n) const {
    std::string all = out_.str();
    std::string mark = n == 0 ? "--- snap end\n" : "--- snap " + std::to_string(n) + "\n";
    size_t at = all.find(mark);
    if (at == std::string::npos) return std::string();
    at += mark.size();
    size_t end = at;
    for (int i = 0; i < kScreenRows && end != std::string::npos; ++i) end = all.find('\n', end) + 1;
    return all.substr(at, end - at);
  }
  // One row (1..25) of snapshot n, without its '\n'.
  std::string SnapRow(int n, int row) const {
    std::string s = Snap(n);
    size_t at = 0;
    for (int i = 1; i < row; ++i) at = s.find('\n', at) + 1;
    return s.substr(at, s.find('\n', at) - at);
  }

 private:
  std::ostringstream out_;
};

// The current screen row (1..25) as UTF-8, without trailing blanks.
inline std::string RowNow(int row) {
  std::string r = Screen().RowText(row);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

}  // namespace host
