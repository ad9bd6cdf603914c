#!/usr/bin/env bash
# Start-up to pill shown, and resident memory after start, of a release build on a virtual display.
# Usage: bench/startup.sh BUILD/bin/orvi [runs]
set -u
orvi="$1"; runs="${2:-5}"
root="$(cd "$(dirname "$0")/.." && pwd)"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
. "$root/scripts/lib-display.sh"
start_virtual_display 1512x982x24
trap 'stop_virtual_display' EXIT

times=()
for _ in $(seq 1 "$runs"); do
  start=$(date +%s%N)
  "$orvi" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -root -tree | grep -q '"Orvi": ("orvi".*180x28'; do sleep 0.005; done
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  sleep 2
  rss_kb=$(awk '/VmRSS/ {print $2}' /proc/$pid/status)
  kill -TERM "$pid"; wait "$pid"
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
median=$(echo "$sorted" | sed -n "$(( (runs + 1) / 2 ))p")
echo "startup to pill shown: median ${median} ms over ${runs} runs (all: ${times[*]} ms)"
echo "resident memory 2 s after start: $(( rss_kb / 1024 )) MiB (${rss_kb} kB)"
