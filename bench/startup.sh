#!/usr/bin/env bash
# Start-up to the idle pill mapped (from exec), CPU time by then, and resident memory 2 s after
# start, of Orvi and of the floor program (one QML window with a rectangle, the same Qt), in
# alternated runs on one virtual desktop (window manager, compositor, a session bus of its own),
# over a settings folder where the welcome alert has been answered. Orvi picks its own renderer;
# the floor runs on Qt Quick's software renderer; each line names the renderer used. Every figure
# is a median and a ratio to the floor's. Targets: ratio <= 1.3 for the time and the memory.
# Usage: bench/startup.sh BUILD/bin/orvi [runs, 15 by default]
set -u
orvi="$1"; runs="${2:-15}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bench_bin="$(dirname "$orvi")/../bench-bin"
wait_for_map="$bench_bin/orvi_map_wait"
floor="$bench_bin/orvi-floor"
for tool in "$wait_for_map" "$floor"; do
  [ -x "$tool" ] || { echo "missing $tool (build the release preset)"; exit 1; }
done
unset DISPLAY
. "$root/scripts/lib-display.sh"
. "$root/bench/lib-bench.sh"
on_private_session_bus "$0" "$@"
start_bench_desktop
trap 'kill ${pid:-0} 2>/dev/null; stop_virtual_display' EXIT

# One start of a program (its WM_CLASS and the size of its first window given): appends the time
# to the map, the CPU time by then and the resident memory 2 s after start to the named arrays,
# and sets `renderer`.
declare -a orvi_ms orvi_cpu orvi_kb floor_ms floor_cpu floor_kb
renderer_orvi="" renderer_floor=""
measure_start() {
  local who="$1" class="$2" size="$3"; shift 3
  local watch ready mapped start
  # The pill mapped: a watcher on the X server reports the moment (polling the window tree
  # instead would add its own tens of milliseconds to every figure).
  exec {watch}< <("$wait_for_map" "$class" "${size%x*}" "${size#*x}")
  read -r ready <&"$watch"
  [ "$ready" = ready ] || { echo "the map watcher did not start"; exit 1; }
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 &
  pid=$!
  if ! read -r -t 20 mapped <&"$watch"; then
    echo "$who did not map its pill"; exit 1
  fi
  exec {watch}<&-
  local -n ms="${who}_ms" cpu="${who}_cpu" kb="${who}_kb" rend="renderer_${who}"
  ms+=($(( (mapped - start) / 1000000 )))
  # CPU time used by then, every thread: unlike the wall clock, it holds on a busy machine.
  cpu+=($(cpu_ms "$pid"))
  sleep 2
  kb+=($(awk '/VmRSS/ {print $2}' "/proc/$pid/status"))
  rend="$(renderer_of "$pid")"
  kill -TERM "$pid"; wait "$pid"
}

# One start of each first, not counted: it makes the clipboard's key in the bench's keyring (once per
# home) and reads both programs and their libraries into the page cache, as every later start finds them.
measure_start orvi orvi 64x28 "$orvi"
QT_QUICK_BACKEND=software measure_start floor orvi-floor 64x28 "$floor"
orvi_ms=() orvi_cpu=() orvi_kb=() floor_ms=() floor_cpu=() floor_kb=()

for _ in $(seq 1 "$runs"); do
  measure_start orvi orvi 64x28 "$orvi"
  QT_QUICK_BACKEND=software measure_start floor orvi-floor 64x28 "$floor"
done

line() { # what unit orvi-values floor-values
  local om fm
  om=$(median "$3"); fm=$(median "$4")
  awk -v what="$1" -v unit="$2" -v o="$om" -v f="$fm" -v oa="$3" -v fa="$4" \
    'BEGIN { printf "%s: Orvi %s %s, floor %s %s, ratio %.2f (Orvi: %s; floor: %s)\n", what, o, unit, f, unit, (f > 0 ? o / f : 0), oa, fa }'
}
echo "renderer: Orvi $renderer_orvi, floor $renderer_floor; medians over $runs alternated runs"
line "startup to pill mapped (target ratio <= 1.3)" ms "${orvi_ms[*]}" "${floor_ms[*]}"
line "CPU time to pill mapped" ms "${orvi_cpu[*]}" "${floor_cpu[*]}"
to_mib() { for k in $1; do echo $(( (k + 512) / 1024 )); done | xargs; }
line "resident memory 2 s after start (target ratio <= 1.3)" MiB "$(to_mib "${orvi_kb[*]}")" "$(to_mib "${floor_kb[*]}")"
