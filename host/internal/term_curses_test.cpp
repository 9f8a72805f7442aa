// The ncurses terminal inside tmux draws what the headless terminal draws for the same keys,
// redraws after a resize, says so when the terminal is too small, and records the keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/testing/dataset_testing.h"
#include "host/internal/keyscript.h"

namespace host {
namespace {

std::string Quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string Shell(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status) *status = rc;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// The tmux key names of a step of a key script.
std::vector<std::string> TmuxKeys(const std::string& script) {
  std::vector<ScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ParseKeyScript(script, steps, error)) << error;
  std::vector<std::string> out;
  std::string literal;
  auto flush = [&] {
    if (!literal.empty()) out.push_back("-l -- " + Quote(literal));
    literal.clear();
  };
  for (const ScriptStep& s : steps) {
    if (s.kind != ScriptStep::kKey) continue;
    if (s.key.id == KeyId::Char) {
      literal += static_cast<char>(s.key.ch);
      continue;
    }
    flush();
    std::string name(KeyName(s.key.id));
    if (name == "Esc") name = "Escape";
    if (name == "BackTab") name = "BTab";
    if (name == "PgUp") name = "PPage";
    if (name == "PgDn") name = "NPage";
    if (name == "Backspace") name = "BSpace";
    if (name == "Delete") name = "DC";
    if (name == "Insert") name = "IC";
    out.push_back(name);
  }
  flush();
  return out;
}

class TmuxSession {
 public:
  explicit TmuxSession(const std::string& command) : socket_("icsterm" + std::to_string(getpid())) {
    Tmux("-f /dev/null new-session -d -x 80 -y 25 -s t " + Quote(command));
  }
  ~TmuxSession() { Tmux("kill-server 2>/dev/null"); }

  std::string Tmux(const std::string& args, int* status = nullptr) {
    return Shell("LC_ALL=C.UTF-8 tmux -L " + socket_ + " " + args, status);
  }
  void Send(const std::string& script) {
    for (const std::string& k : TmuxKeys(script)) Tmux("send-keys -t t " + k);
  }
  std::vector<std::string> Capture() { return Lines(Tmux("capture-pane -t t -p 2>/dev/null")); }
  bool Alive() {
    int status = 0;
    Tmux("has-session -t t 2>/dev/null", &status);
    return status == 0;
  }
  // Waits (bounded) until the pane shows expected; returns what it showed last.
  std::vector<std::string> WaitFor(const std::vector<std::string>& expected) {
    std::vector<std::string> now;
    for (int i = 0; i < 500; ++i) {
      now = Capture();
      if (now == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return now;
  }
  // Waits (bounded) until the tmux format gives expected; returns what it gave last.
  std::string WaitForDisplay(const std::string& format, const std::string& expected) {
    std::string now;
    for (int i = 0; i < 500; ++i) {
      now = Tmux("display -p -t t " + Quote(format));
      while (!now.empty() && now.back() == '\n') now.pop_back();
      if (now == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return now;
  }
  bool WaitForText(const std::string& text) {
    for (int i = 0; i < 500; ++i) {
      for (const std::string& l : Capture())
        if (l.find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  bool WaitForEnd() {
    for (int i = 0; i < 500; ++i) {
      if (!Alive()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }

 private:
  std::string socket_;
};

// Each step's keys, then the screen both terminals must show.
const char* const kSteps[] = {
    "",
    R"("Smith" Enter "12.5" Enter)",
    "F7",
    "Enter",
    R"("122626" Enter "v" Enter "-42" Tab "6100-2" Enter)",
    "F6",
    R"("7" Enter)",
    "Up Up BackTab F9",
    "Esc",
    R"("n" Enter)",
    R"("ab" Left Backspace Insert "X" F5)",
    "Esc",
};

TEST(CursesTerminalTest, DrawsWhatTheHeadlessTerminalDrawsForTheSameKeys) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  std::string fixture = std::string(ICS_BINARY_DIR) + "/form_fixture";
  TestDir dir("icsterm.");
  ASSERT_FALSE(dir.path().empty());
  std::string keys = dir / "keys.txt";
  std::string record = dir / "record.txt";

  // The headless run: one snap after each step.
  std::string script;
  for (const char* step : kSteps) script += std::string(step) + " snap\n";
  std::ofstream(keys) << script;
  int status = 0;
  std::string snaps = Shell(fixture + " --keys " + keys, &status);
  ASSERT_EQ(WEXITSTATUS(status), 4);
  std::vector<std::vector<std::string>> expected;
  std::vector<std::string> all = Lines(snaps);
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].rfind("--- snap", 0) != 0) continue;
    std::vector<std::string> screen(all.begin() + static_cast<long>(i) + 1,
                                    all.begin() + static_cast<long>(std::min(all.size(), i + 26)));
    while (!screen.empty() && screen.back().empty()) screen.pop_back();
    expected.push_back(screen);
  }
  ASSERT_EQ(expected.size(), std::size(kSteps) + 1);  // and the end snap

  TmuxSession tmux("env LC_ALL=C.UTF-8 " + fixture + " --record " + record);
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    SCOPED_TRACE(std::string("after step: ") + kSteps[i]);
    tmux.Send(kSteps[i]);
    EXPECT_EQ(tmux.WaitFor(expected[i]), expected[i]);
    if (i == 0) {
      // Colours (or attributes) are drawn: the title line carries them.
      EXPECT_NE(tmux.Tmux("capture-pane -e -p -t t -S 0 -E 0").find("\x1b["), std::string::npos);
    }
    if (i == 1) {
      // The cursor stands in the field being edited: after the date 12/22/26 at column 16, row 7.
      EXPECT_EQ(tmux.WaitForDisplay("#{cursor_x},#{cursor_y},#{cursor_flag}", "22,6,1"), "22,6,1");
    }
    if (i == 2) {
      // A message hides it.
      EXPECT_EQ(tmux.WaitForDisplay("#{cursor_flag}", "0"), "0");
    }
    if (i == 1) {
      // Too small: a plain message; large enough again: the same screen.
      tmux.Tmux("resize-window -t t -x 60 -y 20");
      EXPECT_TRUE(tmux.WaitForText("at least 80 columns by 25 rows"));
      tmux.Tmux("resize-window -t t -x 80 -y 25");
      EXPECT_EQ(tmux.WaitFor(expected[i]), expected[i]);
    }
  }
  tmux.Send(R"(Esc "y" Enter)");
  EXPECT_TRUE(tmux.WaitForEnd());

  // The record replays the same keys.
  std::stringstream recorded;
  recorded << std::ifstream(record).rdbuf();
  std::vector<ScriptStep> got, want;
  std::string error;
  ASSERT_TRUE(ParseKeyScript(recorded.str(), got, error)) << error;
  ASSERT_TRUE(ParseKeyScript(script + R"( Esc "y" Enter)", want, error)) << error;
  std::vector<Key> gotKeys, wantKeys;
  for (const auto& s : got) if (s.kind == ScriptStep::kKey) gotKeys.push_back(s.key);
  for (const auto& s : want) if (s.kind == ScriptStep::kKey) wantKeys.push_back(s.key);
  EXPECT_EQ(gotKeys, wantKeys);
}

// On a terminal without keys F5 to F10 (vt100), the sequence another terminal sends for F7
// does nothing, Escape and a digit give the function key, and a lone Escape is Escape.
TEST(CursesTerminalTest, EscapeAndADigitIsAFunctionKeyAndAnUnnamedKeyDoesNothing) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  std::string fixture = std::string(ICS_BINARY_DIR) + "/form_fixture";
  TmuxSession tmux("env TERM=vt100 LC_ALL=C.UTF-8 " + fixture);
  ASSERT_TRUE(tmux.WaitForText("Screen 1 of 1"));
  tmux.Tmux("send-keys -t t F7");
  tmux.Tmux("send-keys -t t -l ab");
  EXPECT_TRUE(tmux.WaitForText("Name........ ab"));
  for (const std::string& line : tmux.Capture())
    EXPECT_EQ(line.find("Are You Sure"), std::string::npos) << line;
  tmux.Tmux("send-keys -t t Escape");
  tmux.Tmux("send-keys -t t 7");
  EXPECT_TRUE(tmux.WaitForText("File error 105 in fixture"));  // F7:Message
  tmux.Tmux("send-keys -t t Enter");
  tmux.Tmux("send-keys -t t Escape");
  EXPECT_TRUE(tmux.WaitForText("Are You Sure? (Y/N)"));
  tmux.Tmux("send-keys -t t -l y");
  tmux.Tmux("send-keys -t t Enter");
  EXPECT_TRUE(tmux.WaitForEnd());
}

// Asked to time its keys, the terminal writes how long they took; each typed key that changes
// the screen is one read and one write.
TEST(CursesTerminalTest, EachKeyIsOneReadAndOneWriteAndItsTimesAreWritten) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  std::string fixture = std::string(ICS_BINARY_DIR) + "/form_fixture";
  TestDir dir("icsterm.");
  ASSERT_FALSE(dir.path().empty());
  std::string times = dir / "times.txt";
  TmuxSession tmux("env ICS_TERMINAL_TIMES=" + Quote(times) + " LC_ALL=C.UTF-8 " + fixture);
  ASSERT_TRUE(tmux.WaitForText("Screen 1 of 1"));
  const std::string typed = "abcdef";
  for (size_t i = 0; i < typed.size(); ++i) {
    tmux.Tmux("send-keys -t t -l " + typed.substr(i, 1));
    ASSERT_TRUE(tmux.WaitForText("Name........ " + typed.substr(0, i + 1)));
  }
  tmux.Send(R"(Esc "y" Enter)");  // a key after a timed wait and the last key are not counted
  ASSERT_TRUE(tmux.WaitForEnd());

  std::ifstream in(times);
  std::map<std::string, std::string> lines;
  for (std::string line; std::getline(in, line);) {
    size_t space = line.find(' ');
    lines[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  EXPECT_EQ(lines["keys"], "6");
  EXPECT_EQ(lines["calls"], "reads 1.00 writes 1.00 polls 0.00");
  for (const char* part : {"read", "decode", "program", "draw", "write", "rest", "total"})
    EXPECT_TRUE(std::regex_match(lines[part], std::regex(" *median [0-9.]+ p99 [0-9.]+ mean [0-9.]+")))
        << part << ": " << lines[part];
}

// NO_COLOR leaves reverse and bold only; without a UTF-8 locale frames come from the
// terminal's line-drawing set.
TEST(CursesTerminalTest, NoColourAndLineDrawingWithoutUtf8) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  std::string fixture = std::string(ICS_BINARY_DIR) + "/form_fixture";
  TmuxSession tmux("env NO_COLOR=1 LC_ALL=C " + fixture);
  ASSERT_TRUE(tmux.WaitForText("Screen 1 of 1"));
  std::string title = tmux.Tmux("capture-pane -e -p -t t -S 0 -E 0");
  EXPECT_NE(title.find("\x1b[7m"), std::string::npos) << title;
  EXPECT_FALSE(std::regex_search(title, std::regex("\x1b\\[[34][0-7]m"))) << title;
  tmux.Tmux("send-keys -t t Escape");
  ASSERT_TRUE(tmux.WaitForText("Are You Sure?"));
  std::vector<std::string> plain = tmux.Capture();
  ASSERT_GE(plain.size(), 23u);
  EXPECT_NE(plain[22].find("mqqqqq"), std::string::npos) << plain[22];
  std::string frame = tmux.Tmux("capture-pane -e -p -t t -S 22 -E 22");
  EXPECT_NE(frame.find("\x0emqqq"), std::string::npos) << frame;  // in the line-drawing set
}

// A terminal that hangs up while the program ignores hangups (as under nohup) ends the program;
// it does not go on waiting, at full speed, for keys that cannot come.
TEST(CursesTerminalTest, ATerminalThatHungUpEndsTheProgramEvenWhenHangupsAreIgnored) {
  if (Shell("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
  std::string fixture = std::string(ICS_BINARY_DIR) + "/form_fixture";
  TestDir dir("icsterm.");
  ASSERT_FALSE(dir.path().empty());
  const std::string pidFile = dir / "pid";
  pid_t pid = 0;
  {
    TmuxSession tmux("sh -c " + Quote("trap '' HUP; echo $$ > " + pidFile +
                                      "; exec env LC_ALL=C.UTF-8 " + fixture));
    ASSERT_TRUE(tmux.WaitForText("Screen 1 of 1"));
    std::ifstream(pidFile) >> pid;
    ASSERT_GT(pid, 0);
  }  // the tmux server goes, and the terminal with it
  auto running = [pid] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return false;
    size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
  };
  for (int i = 0; i < 250 && running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(running());
  if (running()) ::kill(pid, SIGKILL);
}

}  // namespace
}  // namespace host
