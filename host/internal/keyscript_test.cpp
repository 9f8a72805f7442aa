// Key scripts: tokens, escapes, comments, errors with their line numbers; the snapshot format
// and the end of a script.
#include "host/internal/keyscript.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/internal/term_headless.h"

namespace host {
namespace {

// Checks the parser against tables of good and bad scripts, then checks that key tokens parse back
// to their keys. The later tests run scripts through a HeadlessTerminal in this process and
// through a separate fixture program, whose output and exit status they read. Describe writes
// steps as one string, so a table row can state the expected result as text.
std::string Describe(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (const ScriptStep& s : steps) {
    if (!out.empty()) out += ' ';
    out += s.kind == ScriptStep::kSnap ? std::string("snap") : KeyScriptToken(s.key);
  }
  return out;
}

// The steps text is what Describe gives: one token for each step, so a quoted text of two
// characters appears as two quoted tokens.
struct Good {
  const char* script;
  const char* steps;
};

// The row with comments also shows that "wait" leaves no step behind.
const Good kGood[] = {
    {"", ""},
    {R"("ab" Enter)", R"("a" "b" Enter)"},
    {"Esc Up Down Left Right Tab BackTab Home End PgUp PgDn Backspace Delete Insert",
     "Esc Up Down Left Right Tab BackTab Home End PgUp PgDn Backspace Delete Insert"},
    {"F1 F2 F3 F4 F5 F6 F7 F8 F9 F10", "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10"},
    {R"("say \"hi\" \\")", R"("s" "a" "y" " " "\"" "h" "i" "\"" " " "\\")"},
    {"# a comment\n\"x\" # another \"y\"\nsnap wait Enter", R"("x" snap Enter)"},
    {"\"é½\"", "\"é\" \"½\""},  // code page 437 characters
    {"Enter\"a\"", R"(Enter "a")"},
};

TEST(KeyScriptTest, ParsesTokens) {
  for (const Good& g : kGood) {
    SCOPED_TRACE(g.script);
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(ParseKeyScript(g.script, steps, error)) << error;
    EXPECT_EQ(Describe(steps), g.steps);
  }
}

struct Bad {
  const char* script;
  const char* error;
};

const Bad kBad[] = {
    {"Enter\n\nenter", "line 3: unknown key name \"enter\""},
    {"\"abc", "line 1: text not closed by \""},
    {"\"abc\nEnter\"", "line 1: text not closed by \""},
    {"# ok\n\"a\\n\"", "line 2: only \\\" and \\\\ may follow \\ in a text"},
    {"F11", "line 1: unknown key name \"F11\""},
    {"\"日\"", "line 1: character U+65E5 cannot be typed"},
};

TEST(KeyScriptTest, RefusesBadTokensNamingTheirLine) {
  for (const Bad& b : kBad) {
    SCOPED_TRACE(b.script);
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(b.script, steps, error));
    EXPECT_EQ(error, b.error);
  }
}

TEST(KeyScriptTest, EveryKeyTokenParsesBackToTheSameKey) {
  std::vector<Key> keys;
  // Needs consecutive KeyId values from Enter to F10, each with a name. A key without one would
  // give an empty token, and the step count would fall short.
  for (int id = static_cast<int>(KeyId::Enter); id <= static_cast<int>(KeyId::F10); ++id)
    keys.push_back(NamedKey(static_cast<KeyId>(id)));
  // Codes below 32 and code 127 are left out because the parser refuses them.
  for (int c = 32; c < 256; ++c)
    if (c != 127) keys.push_back(CharKey(static_cast<uint8_t>(c)));
  std::string script;
  for (const Key& k : keys) script += KeyScriptToken(k) + " ";
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(script, steps, error)) << error;
  ASSERT_EQ(steps.size(), keys.size());
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(steps[i].key, keys[i]) << i;
}

TEST(HeadlessTerminalTest, SnapsAre25RowsOfExactly80CharactersAndTheEndSnapFollows) {
  std::vector<ScriptStep> steps;
  std::string error;
  // The first ReadKey should return the typed a. The second finds no key left, so the remaining
  // snaps and the end snap must be written before the action throws.
  ASSERT_TRUE(ParseKeyScript("snap \"a\" snap snap", steps, error));
  std::ostringstream out;
  HeadlessTerminal term(steps, out);
  bool ended = false;
  term.SetExhaustedAction([&] {
    ended = true;
    // ReadKey has no key to return at this point, so the action leaves it by an exception.
    throw std::runtime_error("end");
  });
  VirtualScreen screen;
  screen.Put(1, 1, "\xC9\xCD top", kAttrNormal);  // code page 437 box characters
  // Six letters from column 75 end at column 80, which fills the last cell of the last row.
  screen.Put(75, 25, "corner", kAttrNormal);
  EXPECT_EQ(term.ReadKey(screen), CharKey('a'));
  EXPECT_THROW(term.ReadKey(screen), std::runtime_error);
  EXPECT_TRUE(ended);
  std::string text = out.str();
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  // Four snapshots of one heading and 25 rows each, so the headings are at 0, 26, 52 and 78.
  ASSERT_EQ(lines.size(), 4u * 26u);
  EXPECT_EQ(lines[0], "--- snap 1");
  EXPECT_EQ(lines[26], "--- snap 2");
  EXPECT_EQ(lines[52], "--- snap 3");
  EXPECT_EQ(lines[78], "--- snap end");
  // The box characters, the space and "top" take 6 columns, and 74 spaces fill the row to 80.
  EXPECT_EQ(lines[1], "╔═ top" + std::string(74, ' '));
  EXPECT_EQ(lines[25], std::string(74, ' ') + "corner");
  EXPECT_EQ(lines[2], std::string(80, ' '));
}

TEST(HeadlessTerminalTest, AProgramWaitingAfterTheScriptEndsWithStatus4) {
  char path[] = "/tmp/icskeysXXXXXX";
  // Writes the unique name into path itself, which is why path is an array and not a pointer to a
  // literal.
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  // The unnamed stream is destroyed at the end of the statement, so the script is on disk before
  // the program starts.
  std::ofstream(path) << "\"Jones\" Enter snap\n";
  std::string command = std::string(ICS_BINARY_DIR) + "/form_fixture --keys " + path;
  FILE* p = popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  size_t end = out.find("--- snap end\n");
  ASSERT_NE(end, std::string::npos);
  // The heading with its newline is 13 bytes. After it come 25 rows of 80 characters and a
  // newline, 2025 bytes, and nothing more.
  EXPECT_EQ(out.substr(end + 13).size(), 25u * 81u);
  EXPECT_NE(out.find("  Name........ Jones"), std::string::npos);
  // Position 0 means that no output comes before the first snapshot.
  EXPECT_EQ(out.find("--- snap 1\n"), 0u);
  std::remove(path);

  // A bad script is refused before anything is drawn.
  std::ofstream(path) << "Enter\nbogus\n";
  // popen captures standard output alone, so the error stream is joined to it to find the message.
  p = popen((command + " 2>&1").c_str(), "r");
  out.clear();
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(out.find("line 2: unknown key name \"bogus\""), std::string::npos) << out;
  std::remove(path);
}

}  // namespace
}  // namespace host
