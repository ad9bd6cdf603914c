#!/usr/bin/env bash
# Start-up to the idle pill mapped (from exec), and resident memory 2 s after start, of a build on a
# virtual desktop (window manager, compositor, a session bus of its own), over a settings folder
# where the welcome alert has been answered. Targets: median < 200 ms, resident < 60 MiB.
# Usage: bench/startup.sh BUILD/bin/orvi [runs]
set -u
orvi="$1"; runs="${2:-5}"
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

# The idle pill, 64x28, mapped: a watcher on the X server reports the moment (polling the window
# tree instead would add its own tens of milliseconds to every figure).
wait_for_map="$(dirname "$orvi")/../bench-bin/orvi_map_wait"
[ -x "$wait_for_map" ] || { echo "missing $wait_for_map (build the release preset)"; exit 1; }

times=()
cpu=()
rss_kb=0
for _ in $(seq 1 "$runs"); do
  exec {watch}< <("$wait_for_map" orvi 64 28)
  read -r ready <&"$watch"
  [ "$ready" = ready ] || { echo "the map watcher did not start"; exit 1; }
  start=$(date +%s%N)
  "$orvi" >/dev/null 2>&1 &
  pid=$!
  if ! read -r -t 20 mapped <&"$watch"; then
    echo "orvi did not map its pill"; exit 1
  fi
  exec {watch}<&-
  times+=($(( (mapped - start) / 1000000 )))
  # CPU time used by then, every thread: unlike the wall clock, it holds on a busy machine.
  cpu+=($(awk -v hz="$(getconf CLK_TCK)" '{print int(1000 * ($14 + $15) / hz)}' "/proc/$pid/stat"))
  sleep 2
  rss_kb=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill -TERM "$pid"; wait "$pid"
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")
echo "startup to pill mapped: median ${median} ms over ${runs} runs (all: ${times[*]} ms; target < 200 ms)"
cpu_median=$(printf '%s\n' "${cpu[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
echo "CPU time to pill mapped: median ${cpu_median} ms (all: ${cpu[*]} ms)"
echo "resident memory 2 s after start: $(( rss_kb / 1024 )) MiB (${rss_kb} kB; target < 60 MiB)"
