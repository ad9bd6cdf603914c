#!/usr/bin/env bash
# The pill while music plays, panel closed: CPU of Orvi as a share of one core and the frames a
# second reaching the X server, over N s, beside the floor program animating the same five bars
# (one QML window, the bars' heights recomputed by QML on every frame) on Qt Quick's software
# renderer. The music is a generated tone that mpv plays, publishing it over MPRIS (mpv-mpris) on
# a session bus of this benchmark's own; Orvi picks its own renderer, each line names the renderer
# used. The X server's CPU and that of Orvi's now-playing adapter are shown beside, not in the
# ratio. Medians over alternated runs. Target: CPU ratio <= 1.1.
# Usage: bench/playing.sh BUILD/bin/orvi [seconds] [runs]
set -u
orvi="$1"; seconds="${2:-30}"; runs="${3:-1}"
root="$(cd "$(dirname "$0")/.." && pwd)"
bench_bin="$(dirname "$orvi")/../bench-bin"
frame_rate="$bench_bin/orvi_frame_rate"
floor="$bench_bin/orvi-floor"
for tool in "$frame_rate" "$floor"; do
  [ -x "$tool" ] || { echo "missing $tool (build the release preset)"; exit 1; }
done
unset DISPLAY
. "$root/scripts/lib-display.sh"
. "$root/bench/lib-bench.sh"
on_private_session_bus "$0" "$@"
start_bench_desktop
trap 'kill ${pid:-0} ${player:-0} 2>/dev/null; stop_virtual_display' EXIT

tone="$XDG_CACHE_HOME/tone.ogg"
sox -n -r 44100 -c 2 "$tone" synth 60 sine 440 vol 0.1
mpv --no-video --ao=null --loop-file=inf --force-media-title="Tom de teste" "$tone" >/dev/null 2>&1 &
player=$!
for _ in $(seq 1 100); do playerctl -l 2>/dev/null | grep -q mpv && break; sleep 0.1; done
playerctl -l 2>/dev/null | grep -q mpv || { echo "mpv did not publish itself over MPRIS (mpv-mpris)"; exit 1; }

# The window of a class whose size matches, once it shows.
window_of() {
  local class="$1" size="$2" id
  for _ in $(seq 1 200); do
    id=$(xwininfo -root -tree | grep -E "\(\"$class\" \"[^\"]*\"\)  $size\+" | awk '{print $1}' | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

declare -a orvi_cpu orvi_fps orvi_x orvi_adapter floor_cpu floor_fps floor_x
renderer_orvi="" renderer_floor=""
# One run of a program: its pill found by class and size (Orvi's pill widens once the music
# segment shows), 3 s to settle, then N s measured.
measure_playing() {
  local who="$1" class="$2" size="$3"; shift 3
  "$@" >/dev/null 2>&1 &
  pid=$!
  local window
  window=$(window_of "$class" "$size") || { echo "$who did not show its playing pill"; exit 1; }
  sleep 3
  local children t0 x0 a0=0 t1 x1 a1=0 frames
  children=$(pgrep -P "$pid" | xargs)
  t0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$ORVI_XVFB_PID")
  for c in $children; do a0=$(( a0 + $(cpu_ticks "$c") )); done
  frames=$("$frame_rate" "$window" "$seconds" | awk '{print $1}')
  t1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$ORVI_XVFB_PID")
  for c in $children; do a1=$(( a1 + $(cpu_ticks "$c") )); done
  local hz; hz=$(getconf CLK_TCK)
  local -n cpu="${who}_cpu" fps="${who}_fps" xs="${who}_x" rend="renderer_${who}"
  cpu+=($(awk -v t=$(( t1 - t0 )) -v hz="$hz" -v n="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / n }'))
  xs+=($(awk -v t=$(( x1 - x0 )) -v hz="$hz" -v n="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / n }'))
  fps+=($(awk -v f="$frames" -v n="$seconds" 'BEGIN { printf "%.1f", f / n }'))
  if [ "$who" = orvi ]; then
    orvi_adapter+=($(awk -v t=$(( a1 - a0 )) -v hz="$hz" -v n="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / n }'))
  fi
  rend="$(renderer_of "$pid")"
  kill -TERM "$pid"; wait "$pid"
}

# With the mascot the playing pill is 112 x 28.
for _ in $(seq 1 "$runs"); do
  measure_playing orvi orvi '1[0-9][0-9]x28' "$orvi"
  QT_QUICK_BACKEND=software measure_playing floor orvi-floor 112x28 "$floor" --playing
done

om=$(median "${orvi_cpu[*]}"); fm=$(median "${floor_cpu[*]}")
echo "renderer: Orvi $renderer_orvi, floor $renderer_floor; medians over $runs alternated runs of $seconds s"
awk -v o="$om" -v f="$fm" -v oa="${orvi_cpu[*]}" -v fa="${floor_cpu[*]}" \
  'BEGIN { printf "CPU while music plays, panel closed (target ratio <= 1.1): Orvi %.2f %%, floor %.2f %% of one core, ratio %.2f (Orvi: %s; floor: %s)\n", o, f, (f > 0 ? o / f : 0), oa, fa }'
echo "frames a second: Orvi $(median "${orvi_fps[*]}"), floor $(median "${floor_fps[*]}") (Orvi: ${orvi_fps[*]}; floor: ${floor_fps[*]})"
echo "X server CPU meanwhile: with Orvi $(median "${orvi_x[*]}") %, with the floor $(median "${floor_x[*]}") %; Orvi's now-playing adapter $(median "${orvi_adapter[*]}") %"
