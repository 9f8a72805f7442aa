// The terminal in use and its choice at start-up.
#include "host/terminal.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "host/forms.h"
#include "host/keyline.h"
#include "host/internal/keyscript.h"
#include "host/storage.h"
#include "host/internal/term_curses.h"
#include "host/internal/term_headless.h"
#include "host/windows.h"

namespace host {

namespace {

struct TerminalState {
  std::unique_ptr<Terminal> terminal;
  std::unique_ptr<std::ofstream> screens;  // --screens file of a headless run
};

TerminalState& State() {
  static TerminalState state;
  return state;
}

// A run starts on a blank screen with no windows, no labels and no form state of an earlier
// run in the same process.
void ResetScreenState() {
  Screen().Clear();
  WinReset();
  FormReset();
  KeyLineBegin();
}

}  // namespace

bool TerminalStart(const TerminalOptions& options, std::string& error) {
  TerminalState& st = State();
  ResetScreenState();
  if (!options.Keys.empty()) {
    std::ifstream in(options.Keys, std::ios::binary);
    if (!in) {
      error = "cannot read the key script " + options.Keys;
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<ScriptStep> steps;
    std::string why;
    if (!ParseKeyScript(text.str(), steps, why)) {
      error = "key script " + options.Keys + ", " + why;
      return false;
    }
    std::ostream* out = &std::cout;
    std::unique_ptr<std::ofstream> file;
    if (!options.Screens.empty()) {
      file = std::make_unique<std::ofstream>(options.Screens, std::ios::binary | std::ios::trunc);
      if (!*file) {
        error = "cannot write the screens file " + options.Screens;
        return false;
      }
      out = file.get();
    }
    TerminalInstall(std::make_unique<HeadlessTerminal>(std::move(steps), *out));
    st.screens = std::move(file);
    return true;
  }
  std::unique_ptr<Terminal> curses = CursesTerminalOpen(options.Record, error);
  if (!curses) return false;
  TerminalInstall(std::move(curses));
  return true;
}

bool TerminalUsable(const TerminalOptions& options, std::string& error) {
  return !options.Keys.empty() || CursesTerminalUsable(error);
}

void TerminalStop() {
  TerminalState& st = State();
  if (st.terminal) st.terminal->Close();
  st.terminal.reset();
  if (st.screens) st.screens->flush();
  st.screens.reset();
}

void TerminalInstall(std::unique_ptr<Terminal> terminal) {
  TerminalState& st = State();
  if (st.terminal) st.terminal->Close();
  st.terminal = std::move(terminal);
}

Terminal& ActiveTerminal() {
  TerminalState& st = State();
  if (!st.terminal) st.terminal = std::make_unique<HeadlessTerminal>(std::vector<ScriptStep>{}, std::cout);
  return *st.terminal;
}

Key ReadKey() {
  StorageIdle();  // while the user thinks, hold no read snapshot of the data set
  return ActiveTerminal().ReadKey(Screen());
}

void Beep() { ActiveTerminal().Beep(); }

void TerminalSignalRestore() { CursesTerminalSignalRestore(); }

}  // namespace host
