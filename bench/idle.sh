#!/usr/bin/env bash
# CPU used by an idle Orvi (nothing playing) as a share of one core, and its wake-ups a second,
# with the panel closed and then open (the pointer resting on it), over N s each, on a virtual
# desktop. Target: < 0.2 % in both. Usage: bench/idle.sh BUILD/bin/orvi [seconds]
set -u
orvi="$1"; seconds="${2:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
unset DISPLAY
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
start_virtual_display 1512x982x24
trap 'kill ${pid:-0} 2>/dev/null; stop_virtual_display' EXIT

"$orvi" >/dev/null 2>&1 &
pid=$!
until xwininfo -root -tree | grep -q '"Orvi": ("orvi" "Orvi")  64x28+'; do sleep 0.05; done
sleep 3 # past start-up

hz=$(getconf CLK_TCK)
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
# Context switches of every thread: each is a wake-up or a preemption.
switches() { cat /proc/$pid/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
measure() {
  local t0 s0 t1 s1
  t0=$(ticks); s0=$(switches)
  sleep "$seconds"
  t1=$(ticks); s1=$(switches)
  awk -v t=$(( t1 - t0 )) -v s=$(( s1 - s0 )) -v hz="$hz" -v n="$seconds" -v what="$1" \
    'BEGIN { printf "idle CPU over %d s with the panel %s: %.3f %% of one core (%d ticks), %.1f wake-ups/s\n", n, what, 100 * t / hz / n, t, s / n }'
}
measure closed
xdotool mousemove 756 12
until xwininfo -root -tree | grep -q '"Orvi": ("orvi" "Orvi")  [0-9][0-9][0-9]x'; do sleep 0.05; done
sleep 2 # past the opening animation
measure open
