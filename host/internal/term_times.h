// Timing of the keys of the real terminal, for measurement by hand; off unless asked for.
//
// With ICS_TERMINAL_TIMES set to a file name, each key that ends the wait for a key is timed
// with CLOCK_MONOTONIC from the end of that wait to the start of the next one, in parts; when
// the terminal closes, a summary of all keys is written to that file:
//
//   keys N
//   PART median M p99 P mean A        (microseconds; one line a part, then "total")
//   calls reads R writes W polls P    (calls made per key, the wait that it ended included)
//
// The parts: read (the input taken in), decode (told apart as a key), program (the program
// above the terminal, until it asks for the next key), draw (the update made), write (its
// write), rest (until the next wait). A key whose way has a wait with a time limit (an Escape
// a digit may follow, the start of a sequence) is not counted, nor is a key that ends the
// program. Unset, each point costs the test of one flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

class TerminalTimes {
 public:
  // The points of one key's way, in the order it passes them.
  enum Mark : uint8_t { kWoke, kRead, kReturned, kCalled, kWriteStart, kWriteEnd, kMarks };
  enum Call : uint8_t { kReadCall, kWriteCall, kPollCall, kCalls };

  // Takes the file name from the environment; off when it is not set or empty.
  TerminalTimes();

  // A wait begins: the way of the key before ends, and is counted when forKey (the wait for
  // a key, not one with a time limit).
  void Waiting(bool forKey) {
    if (on_) Wait(forKey);
  }
  // A point of the way is passed; kWoke, the end of the wait for a key, begins a new way.
  void Pass(Mark mark) {
    if (on_) Stamp(mark);
  }
  // A call was made (the wait that ended with input counts once that wait has ended).
  void Made(Call call) {
    if (on_) ++calls_[call];
  }

  // Writes the summary to the file, once. Returns false when it could not be written.
  bool Write();

 private:
  void Wait(bool forKey);
  void Stamp(Mark mark);

  bool on_ = false;
  bool written_ = false;
  std::string path_;
  bool timing_ = false;  // a key's way is being timed
  uint64_t at_[kMarks] = {};
  uint16_t calls_[kCalls] = {};
  struct Sample {
    uint32_t ns[kMarks];  // the parts, each up to the next mark, the last up to the wait
    uint16_t calls[kCalls];
  };
  std::vector<Sample> samples_;
};

}  // namespace host
