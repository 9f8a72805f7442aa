#!/usr/bin/env bash
# The cost of one key on a real terminal. The counter-ticket program runs on the demo data set
# in tmux (80x25); keys that each change the screen ("1" and Backspace in turn, in the batch
# date field) are sent 20 ms apart. For each key: the time from its arrival (the end of the
# wait it ended) to the program's next wait.
# Run by hand, not by the test suite.
#
#   bench/terminal_keys.sh [PROGRAM] [KEYS]      (default build/bin/tavro, 200 keys)
#
# Three runs, one line each:
#   untraced  the program times its own keys (ICS_TERMINAL_TIMES), with no tracer; the parts
#             of a key's way follow (PARTS=0 leaves them out)
#   floor     build/bench_pty_floor in the same place: one read and one write of the same
#             bytes a key, nothing else; what the program costs is what it takes above this
#   traced    the program under perf trace (as root or with perf's tracing allowed), with the
#             calls and writes between two waits counted; every traced call costs the tracer's
#             time too, so its figures are higher; the line after it gives the same run by
#             the program's own clock. CALLS=waits traces only the calls a program waits in
#             (poll and read), without the counts. TRACE=0 leaves this run out; without perf it
#             is left out.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-build/bin/tavro}
keys=${2:-200}
floor=build/bench_pty_floor
command -v tmux >/dev/null || { echo "terminal_keys: tmux is needed" >&2; exit 2; }
trace=${TRACE:-1}
command -v perf >/dev/null || trace=0
work=$(mktemp -d /tmp/terminal_keys.XXXXXX)
socket="terminal_keys$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; [ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
build/bin/icdata demo "$work/ds" --date 2026-03-02 >/dev/null

# Runs the command in a fresh 80x25 pane, waits until the pane shows the text ready, types the
# keys and Escape, and waits until the command has ended.
run_keys() {
  local command=$1 ready=$2
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s t "$command"
  for _ in $(seq 100); do
    tmux -L "$socket" capture-pane -p -t t 2>/dev/null | grep -q "$ready" && break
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
  tmux -L "$socket" kill-server 2>/dev/null || true
}

# A summary file of ICS_TERMINAL_TIMES (or of the floor) as one line; the parts after it.
report() {
  local name=$1 file=$2 parts=$3
  [ -s "$file" ] || { echo "terminal_keys: $name: no keys were measured" >&2; return 1; }
  awk -v name="$name" '
    $1 == "keys" { n = $2 }
    $1 == "total" { median = $3; p99 = $5 }
    $1 == "calls" { calls = sprintf("  reads/key %.2f  writes/key %.2f  polls/key %.2f", $3, $5, $7) }
    END { printf "%-9s keys %d  median %.0f us  p99 %.0f us%s\n", name, n, median, p99, calls }
  ' "$file"
  if [ "$parts" = 1 ]; then grep -v -e '^keys' -e '^total' -e '^calls' "$file" | sed 's/^/            /'; fi
}

run_keys "env ICS_TERMINAL_TIMES=$work/times LC_ALL=C.UTF-8 $program --data $work/ds --date 2026-03-02 \
  2>$work/stderr" "Date 03/02/26"
# The Escape that ends the program is not a key that changes the screen.
if [ -s "$work/times" ]; then
  report untraced "$work/times" "${PARTS:-1}"
else
  echo "terminal_keys: the program wrote no times (ICS_TERMINAL_TIMES)" >&2
fi

if [ -x "$floor" ]; then
  run_keys "$floor $work/floor" "^ready"
  report floor "$work/floor" "${PARTS:-1}" || true
else
  echo "terminal_keys: $floor is not built; no floor" >&2
fi

[ "$trace" = 1 ] || exit 0
events=poll,ppoll,pselect6,select,read,write
[ "${CALLS:-}" = waits ] && events=poll,ppoll,pselect6,select,read
run_keys "perf trace -o $work/trace -e $events -- \
  env ICS_TERMINAL_TIMES=$work/traced LC_ALL=C.UTF-8 $program --data $work/ds --date 2026-03-02 2>$work/stderr" "Date 03/02/26"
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
    printf "traced    keys %d  median %.0f us  p99 %.0f us  traced calls/key %.2f  writes/key %.2f\n", NR,
           cost[int((NR + 1) / 2)], cost[p99], calls / NR, writes / NR
  }'
# The same run by the program's own clock: what the tracer adds inside a key's way.
[ -s "$work/traced" ] && report "  own" "$work/traced" 0
