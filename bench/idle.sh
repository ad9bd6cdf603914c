#!/usr/bin/env bash
# CPU used by an idle Orvi (nothing playing) as a share of one core, and the wake-ups a second of
# Orvi and of its whole process tree (the now-playing adapter and any other program it runs), with
# the panel closed and then open (the pointer resting on it), over N s each, on a virtual desktop;
# once with the clipboard history's recording off and once with it on. Targets: < 0.2 % in all; at
# most 0.1 wake-ups/s for the whole tree closed. Usage: bench/idle.sh BUILD/bin/orvi [seconds]
set -u
orvi="$1"; seconds="${2:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
unset DISPLAY
. "$root/scripts/lib-display.sh"
. "$root/bench/lib-bench.sh"
on_private_session_bus "$0" "$@"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
start_bench_desktop
trap 'kill ${pid:-0} 2>/dev/null; stop_virtual_display' EXIT

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Orvi and every process under it.
tree() { ps -e -o pid=,ppid= | awk -v top="$pid" '{ up[$1] = $2 } END { for (p in up) { q = p; while (q in up && q != top) q = up[q]; if (q == top) print p } }'; }
# Context switches of each thread of the given processes ("tid count" lines): each is a wake-up or
# a preemption.
switches() {
  local p t
  for p in "$@"; do
    for t in /proc/$p/task/*; do
      echo "${t##*/} $(awk '/ctxt_switches/ {n += $2} END {print n}' "$t/status" 2>/dev/null)"
    done
  done | sort
}
# Summed over the threads alive at both ends, so that a pool thread ending meanwhile counts nothing.
woken() { join <(echo "$1") <(echo "$2") | awk '$2 != "" && $3 != "" {n += $3 - $2} END {print n + 0}'; }
measure() {
  local t0 s0 w0 t1 s1 w1 processes
  processes=$(tree)
  t0=$(ticks); s0=$(switches "$pid"); w0=$(switches $processes)
  sleep "$seconds"
  t1=$(ticks); s1=$(switches "$pid"); w1=$(switches $processes)
  awk -v t=$(( t1 - t0 )) -v s="$(woken "$s0" "$s1")" -v w="$(woken "$w0" "$w1")" -v hz="$hz" -v n="$seconds" \
    -v what="$1" -v count="$(echo $processes | wc -w)" \
    'BEGIN { printf "idle CPU over %d s with the panel %s: %.3f %% of one core (%d ticks), %.2f wake-ups/s; the whole tree (%d processes): %.2f wake-ups/s\n", n, what, 100 * t / hz / n, t, s / n, count, w / n }'
}
# One run of Orvi with the clipboard history's recording on or off ($1: true or false).
run() {
  printf '{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": %s}\n' "$1" \
    >"$XDG_CONFIG_HOME/orvi/defaults.json"
  xdotool mousemove 756 600
  "$orvi" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -root -tree | grep -q '"Orvi": ("orvi" "Orvi")  64x28+'; do sleep 0.05; done
  sleep 35 # past start-up: the thread pool's threads end 30 s after their last job
  local recording; [ "$1" = true ] && recording=on || recording=off
  measure "closed, recording $recording"
  xdotool mousemove 756 12
  until xwininfo -root -tree | grep -q '"Orvi": ("orvi" "Orvi")  [0-9][0-9][0-9]x'; do sleep 0.05; done
  sleep 2 # past the opening animation
  measure "open, recording $recording"
  kill "$pid"; wait "$pid" 2>/dev/null
}
run false
run true
