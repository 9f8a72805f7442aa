// The floor under one key on a real terminal: a program that does nothing but wait for a key
// with one read and answer it with one write of the bytes the counter-ticket program writes
// for "1" and Backspace in the batch date field (in turn), timed as the terminal times its keys
// (ICS_TERMINAL_TIMES): from the end of the wait to the start of the next. It shows "ready"
// when keys may come; Escape ends it.
//
//   bench_pty_floor FILE      (on a terminal; the summary goes to FILE)
//
// Run by bench/terminal_keys.sh inside tmux beside the program it measures.
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

uint64_t Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

void Line(FILE* out, const char* name, std::vector<double> us) {
  if (us.empty()) return;
  double sum = 0;
  for (double v : us) sum += v;
  std::sort(us.begin(), us.end());
  size_t n = us.size();
  size_t p99 = std::min(n - 1, static_cast<size_t>(static_cast<double>(n) * 0.99));
  std::fprintf(out, "%-8s median %.1f p99 %.1f mean %.1f\n", name, us[(n - 1) / 2], us[p99],
               sum / static_cast<double>(n));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || !isatty(STDIN_FILENO)) {
    std::fputs("usage: bench_pty_floor FILE (on a terminal)\n", stderr);
    return 2;
  }
  // The cursor to the field, its look, the character, the look back, the cursor after it.
  constexpr std::string_view kAnswers[2] = {
      "\x1b[8;38H\x1b[m\x0f\x1b[30m\x1b[46m1\x1b[m\x0f\x1b[8;39H",
      "\x1b[8;38H\x1b[m\x0f\x1b[30m\x1b[46m \x1b[m\x0f\x1b[8;38H",
  };
  struct termios saved, raw;
  tcgetattr(STDIN_FILENO, &saved);
  raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  constexpr std::string_view kReady = "ready\r\n";  // for the script: keys may come
  if (::write(STDOUT_FILENO, kReady.data(), kReady.size()) < 0) return 1;
  std::vector<double> write, total;
  write.reserve(1 << 14);
  total.reserve(1 << 14);
  bool timing = false;
  uint64_t woke = 0;
  for (size_t key = 0;; ++key) {
    if (timing) total.push_back(static_cast<double>(Now() - woke) / 1000.0);
    char block[256];
    ssize_t n = ::read(STDIN_FILENO, block, sizeof block);
    woke = Now();
    timing = true;
    if (n <= 0 || block[0] == 27) break;
    std::string_view answer = kAnswers[key % 2];
    uint64_t start = Now();
    if (::write(STDOUT_FILENO, answer.data(), answer.size()) < 0) break;
    write.push_back(static_cast<double>(Now() - start) / 1000.0);
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "keys %zu\n", total.size());
  Line(out, "write", write);
  Line(out, "total", total);
  return std::fclose(out) == 0 ? 0 : 1;
}
