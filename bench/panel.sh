#!/usr/bin/env bash
# What a user waits for when the panel opens: the panel is opened by its shortcut and closed with
# Esc N times on a virtual desktop, and each opening's longest wait for a frame (from the key to the
# first frame, or between two frames of the opening) is read from the X server (the key's time
# includes starting xdotool). Odd and even
# openings are shown apart (median and worst of each), so that a cost paid every second opening
# shows. The first opening, which builds the panel, is not counted.
# Target: every opening as quick as the quickest ones.
# Usage: bench/panel.sh BUILD/bin/orvi [openings]
set -u
orvi="$1"; openings="${2:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
frame_rate="$(dirname "$orvi")/../bench-bin/orvi_frame_rate"
[ -x "$frame_rate" ] || { echo "missing $frame_rate (build the release preset)"; exit 1; }
unset DISPLAY
. "$root/scripts/lib-display.sh"
. "$root/bench/lib-bench.sh"
on_private_session_bus "$0" "$@"
start_bench_desktop
trap 'kill ${pid:-0} 2>/dev/null; stop_virtual_display' EXIT

"$orvi" >/dev/null 2>&1 &
pid=$!
pill() { xwininfo -root -tree | grep '"Orvi": ("orvi" "Orvi")  64x28+' | awk '{print $1}' | head -1; }
opened() { xwininfo -root -tree | grep -q '"Orvi": ("orvi" "Orvi")  [0-9][0-9][0-9]x'; }
until [ -n "$(pill)" ]; do sleep 0.05; done
window=$(pill)
sleep 3 # past start-up

# One opening: the watch starts, the key opens the panel, the watch ends 1.5 s later; then Esc
# closes it and the pill is waited for. Prints the longer of the wait from the key to the first
# frame and the longest time between two frames, in ms.
open_once() {
  local pressed
  "$frame_rate" "$window" 1.5 >"$XDG_CACHE_HOME/gap" &
  local watch=$!
  sleep 0.1 # the watch is listening
  pressed=$EPOCHREALTIME
  xdotool key ctrl+alt+super+space
  wait "$watch"
  for _ in $(seq 1 100); do opened && break; sleep 0.05; done
  opened || { echo "the panel did not open"; exit 1; }
  xdotool key Escape
  for _ in $(seq 1 100); do [ -n "$(pill)" ] && break; sleep 0.05; done
  [ -n "$(pill)" ] || { echo "the panel did not close"; exit 1; }
  sleep 0.5
  awk -v pressed="$pressed" '{ first = 1000 * ($4 - pressed); printf "%.1f\n", (first > $3 ? first : $3) }' \
    "$XDG_CACHE_HOME/gap"
}

open_once >/dev/null
declare -a odd even
for i in $(seq 1 "$openings"); do
  gap=$(open_once) || { echo "$gap"; exit 1; }
  if [ $((i % 2)) -eq 1 ]; then odd+=("$gap"); else even+=("$gap"); fi
done
worst() { printf '%s\n' $1 | sort -n | tail -1; }
echo "panel openings on $(renderer_of "$pid"), longest wait for a frame per opening (ms):"
echo "  odd openings:  median $(median "${odd[*]}"), worst $(worst "${odd[*]}") (${odd[*]})"
echo "  even openings: median $(median "${even[*]}"), worst $(worst "${even[*]}") (${even[*]})"
