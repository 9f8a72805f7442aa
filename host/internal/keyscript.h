// Key scripts: the text form of a sequence of keys, for headless runs and recordings.
//
// A script is UTF-8 text of tokens separated by white space; "#" starts a comment to the end
// of the line. "text" types its characters (\" and \\ escape); a key name stands for that
// key (Enter Esc Up Down Left Right Tab BackTab Home End PgUp PgDn Backspace Delete Insert
// F1 to F10); "snap" writes the screen; "wait" does nothing. Any other bare word is an error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/terminal.h"

namespace host {

struct ScriptStep {
  enum Kind : uint8_t { kKey, kSnap } kind = kKey;
  Key key;  // when kKey
};

// Parses a key script. Returns true and fills steps; on a bad token returns false and error
// reads "line N: ..." naming the first fault. Characters with no code page 437 form are an
// error too.
bool ParseKeyScript(std::string_view text, std::vector<ScriptStep>& steps, std::string& error);

// The script token of one key: a key name, or a quoted one-character text for a typed
// character (UTF-8, with " and \ escaped).
std::string KeyScriptToken(const Key& key);
// The name of a named key ("Enter", "F5"); empty for KeyId::Char and KeyId::None.
std::string_view KeyName(KeyId id);

}  // namespace host
