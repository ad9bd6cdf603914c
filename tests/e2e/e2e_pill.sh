#!/usr/bin/env bash
# Orvi starts on a 1512x982 desktop without a notch, its idle pill window appears at the top
# centre, and it quits cleanly on SIGTERM. Idle, with the mascot on (the default),
# the pill is a 64x24 capsule whose window is 4 px taller for the mascot's paws: 64x28 at x=724.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
e2e_display
trap 'e2e_exit' EXIT

start_orvi

# Where the pill is once it shows: while the window manager takes the window in (unmapped, so never
# on screen), it sits for a moment in a frame at 0,0 before the frame moves to the window's place.
pill_shown() {
  local id
  id=$(xwininfo -root -tree | awk '/"Orvi": \("orvi"/ && /64x28/ {print $1}' | head -1)
  [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable' || return 1
  geometry=$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w "x" h " +" x "+" y}')
}
wait_for pill_shown || fail "no 64x28 Orvi window showed"
case "$geometry" in
  "64x28 +724+0") echo "pill at the top centre: $geometry" ;;
  *) fail "pill not at the top centre (x=(1512-64)/2=724, y=0): $geometry" ;;
esac

start=$(date +%s%N)
kill_own -TERM "$pid"
wait_for '! kill -0 "$pid" 2>/dev/null' 100 || fail "still running 10 s after SIGTERM"
wait "$pid"; rc=$?
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
echo "quit in ${elapsed} ms with status 0"
