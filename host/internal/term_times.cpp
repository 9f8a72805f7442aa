// Opt-in timing of the terminal's keys: stamps along each key's way, a summary at the end.
#include "host/internal/term_times.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace host {

namespace {

// Turns stamps along a key's way into durations. A kWoke stamp starts a key, later stamps mark the
// points it passes, Wait makes them a sample, and Write summarizes the samples once.
uint64_t Now() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000000u + static_cast<uint64_t>(t.tv_nsec);
}

const char* const kPartNames[TerminalTimes::kMarks] = {"read", "decode", "program",
                                                       "draw", "write",  "rest"};

}  // namespace

TerminalTimes::TerminalTimes() {
  const char* path = std::getenv("ICS_TERMINAL_TIMES");
  if (path == nullptr || *path == '\0') return;
  on_ = true;
  path_ = path;
  samples_.reserve(1 << 14);
}

void TerminalTimes::Stamp(Mark mark) {
  uint64_t now = Now();
  // Clearing here keeps stamps and call counts from before this key out of its sample.
  if (mark == kWoke) {
    timing_ = true;
    std::fill(std::begin(at_), std::end(at_), 0);
    std::fill(std::begin(calls_), std::end(calls_), 0);
  }
  at_[mark] = now;
}

void TerminalTimes::Wait(bool forKey) {
  if (!timing_) return;
  uint64_t now = Now();
  timing_ = false;
  // A wait that is not for a key drops the measurement.
  if (!forKey) return;
  // A point not passed (no update to write) takes no time: it is where the point before was.
  for (int m = 1; m < kMarks; ++m)
    if (at_[m] == 0) at_[m] = at_[m - 1];
  Sample s{};
  for (int m = 0; m < kMarks; ++m) {
    // Each part ends where the next begins and the last ends now, so the parts add up to the
    // whole. Stamps 100, 150, 400, 0, 0, 0 with now 500 give 50, 250, 0, 0, 0, 100.
    uint64_t end = m + 1 < kMarks ? at_[m + 1] : now;
    // Capped at about 4.29 seconds, the most 32 bits of nanoseconds hold.
    s.ns[m] = static_cast<uint32_t>(std::min<uint64_t>(end - at_[m], UINT32_MAX));
  }
  std::copy(std::begin(calls_), std::end(calls_), s.calls);
  samples_.push_back(s);
}

bool TerminalTimes::Write() {
  if (!on_ || written_) return true;
  // Set before opening, so a failed open is not tried again and later calls return true.
  written_ = true;
  FILE* out = std::fopen(path_.c_str(), "w");
  if (!out) return false;
  size_t n = samples_.size();
  std::fprintf(out, "keys %zu\n", n);
  if (n > 0) {
    std::vector<double> us(n);
    auto line = [&](const char* name) {
      double sum = 0;
      for (double v : us) sum += v;
      std::sort(us.begin(), us.end());
      // For 200 samples this is index 198; for 6 it is 5, the largest. The median takes the lower
      // middle one, index 2 of 6.
      size_t p99 = std::min(n - 1, static_cast<size_t>(static_cast<double>(n) * 0.99));
      std::fprintf(out, "%-8s median %.1f p99 %.1f mean %.1f\n", name, us[(n - 1) / 2], us[p99],
                   sum / static_cast<double>(n));
    };
    for (int m = 0; m < kMarks; ++m) {
      for (size_t i = 0; i < n; ++i) us[i] = samples_[i].ns[m] / 1000.0;
      line(kPartNames[m]);
    }
    // Totals are summed per key from samples_, since line has sorted us and medians of parts do
    // not add up.
    for (size_t i = 0; i < n; ++i) {
      us[i] = 0;
      for (int m = 0; m < kMarks; ++m) us[i] += samples_[i].ns[m] / 1000.0;
    }
    line("total");
    double calls[kCalls] = {};
    for (const Sample& s : samples_)
      for (int c = 0; c < kCalls; ++c) calls[c] += s.calls[c];
    std::fprintf(out, "calls reads %.2f writes %.2f polls %.2f\n", calls[kReadCall] / n,
                 calls[kWriteCall] / n, calls[kPollCall] / n);
  }
  return std::fclose(out) == 0;
}

}  // namespace host
