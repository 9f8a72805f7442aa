#!/usr/bin/env bash
# The cost of one key on a real terminal. The counter-ticket program runs on the demo data set
# in tmux (80x25) under perf trace; keys that each change the screen ("1" and Backspace in turn,
# in the batch date field) are sent 20 ms apart. For each key: the time from its arrival (the
# end of the wait it ended) to the program's next wait, and the calls and writes between.
# Run by hand (as root or with perf's tracing allowed), not by the test suite.
#
#   bench/terminal_keys.sh [PROGRAM] [KEYS]      (default build/bin/tavro, 200 keys)
#
# Every traced call costs the tracer's time too; CALLS=waits traces only the calls a program
# waits in (poll and read), for figures nearer the untraced ones, without the counts.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/tavro}
keys=${2:-200}
for tool in tmux perf; do
  command -v "$tool" >/dev/null || { echo "terminal_keys: $tool is needed" >&2; exit 2; }
done
events=poll,ppoll,pselect6,select,read,write
[ "${CALLS:-}" = waits ] && events=poll,ppoll,pselect6,select,read
work=$(mktemp -d /tmp/terminal_keys.XXXXXX)
socket="terminal_keys$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
build/bin/icdata demo "$work/ds" --date 2026-03-02 >/dev/null
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s t \
  "perf trace -o $work/trace -e $events -- \
   env LC_ALL=C.UTF-8 $program --data $work/ds --date 2026-03-02 2>$work/stderr"
for _ in $(seq 100); do
  tmux -L "$socket" capture-pane -p -t t 2>/dev/null | grep -q "Date 03/02/26" && break
  sleep 0.05
done
for ((i = 0; i < keys; ++i)); do
  if ((i % 2 == 0)); then tmux -L "$socket" send-keys -t t 1; else tmux -L "$socket" send-keys -t t BSpace; fi
  sleep 0.02
done
tmux -L "$socket" send-keys -t t Escape
for _ in $(seq 200); do
  tmux -L "$socket" has-session -t t 2>/dev/null || break
  sleep 0.05
done
# Lines of perf trace: "  START ( DURATION ms): name/pid call(...) = result", in ms. A wait
# is a call that took over 1 ms; a key's cost runs from the end of one wait to the start of
# the next (the first wait is the start-up's, the last two the Escape's).
awk '
  /\): / && / = / {
    start = $1; dur = $2 == "(" ? $3 : substr($2, 2)
    call = $0; sub(/^.*\): [^ ]+ /, "", call); sub(/\(.*$/, "", call)
    if (dur + 0 > 1.0) {
      if (waits > 0) { n++; cost[n] = (start - waitEnd) * 1000; c[n] = calls; w[n] = writes }
      waits++; waitEnd = start + dur; calls = 0; writes = 0
    } else {
      calls++
      if (call == "write") writes++
    }
  }
  END { for (i = 1; i <= n - 2; i++) printf "%.1f %d %d\n", cost[i], c[i], w[i] }  # not the Escape
' "$work/trace" | sort -n | awk '
  { cost[NR] = $1; calls += $2; writes += $3 }
  END {
    if (NR < 1) { print "terminal_keys: no keys were measured" > "/dev/stderr"; exit 1 }
    p99 = int(NR * 0.99 + 0.5); if (p99 < 1) p99 = 1
    printf "keys %d  median %.0f us  p99 %.0f us  traced calls/key %.2f  writes/key %.2f\n", NR,
           cost[int((NR + 1) / 2)], cost[p99], calls / NR, writes / NR
  }'
