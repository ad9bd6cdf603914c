#!/usr/bin/env bash
# The shell on a virtual desktop: the pointer on the pill opens the panel (its window grows to the
# open frame) and leaving closes it; a full-screen window of the front application hides the pill;
# two monitors each get a pill. Screenshots of the closed and open states go to
# build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
e2e_display 3432x1080x24
trap 'e2e_exit ${client:-}' EXIT

width_of() { echo "$1" | cut -dx -f1; }

# Two monitors side by side on one wide screen.
xrandr --setmonitor A 1512/400x982/250+0+0 screen >/dev/null 2>&1
xrandr --setmonitor B 1920/500x1080/280+1512+0 none >/dev/null 2>&1

start_orvi

wait_for '[ "$(top_windows | wc -l)" -ge 2 ]' || fail "no pill on each monitor: $(top_windows)"
pills=$(top_windows)
echo "pills: $(echo $pills)"
first=$(echo "$pills" | head -1)
second=$(echo "$pills" | sed -n 2p)
fx=$(echo "$first" | cut -d+ -f2); sx=$(echo "$second" | cut -d+ -f2)
[ "$fx" -lt 1512 ] && [ "$sx" -ge 1512 ] || fail "pills not one per monitor: $first / $second"
screenshot shell-closed.png

# Hover: onto the first pill's centre.
w=$(width_of "$first"); h=$(echo "$first" | cut -dx -f2 | cut -d+ -f1)
xdotool mousemove $(( fx + w / 2 )) $(( h / 2 ))
# At its full size, x=(1512-520)/2=496.
wait_for '[ "$(top_windows | head -1)" = "520x320+496+0" ]' || fail "panel did not open: $(top_windows)"
screenshot shell-open.png
echo "open: $(top_windows | head -1)"

# Away: the window shrinks back to the pill.
xdotool mousemove 700 900
wait_for '[ "$(top_windows | head -1)" = "$first" ]' || fail "panel did not close: $(top_windows)"
echo "closed again: $(top_windows | head -1)"

# A full-screen window of the front application on the first monitor hides that pill only.
"$client_bin" 0 0 1512 982 >>"$log" 2>&1 &
client=$!
wait_for 'xdotool search --onlyvisible --pid $client >/dev/null 2>&1' || fail "client window did not appear"
win=$(xdotool search --onlyvisible --pid $client | head -1)
xdotool windowactivate "$win" 2>/dev/null
wait_for '[ "$(top_windows | wc -l)" -eq 1 ]' || fail "pill not hidden under the full-screen window: $(top_windows)"
echo "full screen hides one pill: $(top_windows)"
screenshot shell-fullscreen.png
kill_own "$client"
wait_for '[ "$(top_windows | wc -l)" -ge 2 ]' || fail "pill did not come back: $(top_windows)"
echo "pill back after the full-screen window went"
# SIGTERM quits even with the welcome alert open (a window that refuses to close).
alert_up() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left Y/ {y=$NF} /^ *Height:/ {h=$NF} END {exit !(y > 0 && h > 100)}' \
      && return 0
  done
  return 1
}
wait_for alert_up || fail "the welcome alert did not show"
kill_own -TERM "$pid"
wait_for '! kill -0 "$pid" 2>/dev/null' 100 || fail "still running 10 s after SIGTERM with the welcome alert open"
wait "$pid" || fail "exit status $? after SIGTERM"
echo "quit on SIGTERM with the welcome alert open"
