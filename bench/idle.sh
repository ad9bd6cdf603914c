#!/usr/bin/env bash
# CPU used by an idle Orvi (panel closed, nothing playing) over 30 s on a virtual display, as a
# share of one core. Usage: bench/idle.sh BUILD/bin/orvi [seconds]
set -u
orvi="$1"; seconds="${2:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
. "$root/scripts/lib-display.sh"
start_virtual_display 1512x982x24
trap 'kill ${pid:-0} 2>/dev/null; stop_virtual_display' EXIT

"$orvi" >/dev/null 2>&1 &
pid=$!
until xwininfo -root -tree | grep -q '"Orvi": ("orvi"'; do sleep 0.05; done
sleep 3 # past start-up and the welcome alert's timer
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
before=$(ticks)
sleep "$seconds"
after=$(ticks)
awk -v t=$(( after - before )) -v hz="$hz" -v s="$seconds" \
  'BEGIN { printf "idle CPU over %d s with the panel closed: %.3f %% of one core (%d ticks)\n", s, 100 * t / hz / s, t }'
