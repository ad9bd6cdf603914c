#!/usr/bin/env bash
# The shell on a virtual desktop: the pointer on the pill opens the panel (its window grows to the
# open frame) and leaving closes it; a full-screen window of the front application hides the pill;
# two monitors each get a pill. Screenshots of the closed and open states go to
# build/dev/artifacts/.
set -u
orvi="$1"; root="$2"; client_bin="$3"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
start_virtual_display 3432x1080x24
log=/tmp/e2e_shell.$$.log
trap 'kill -9 ${pid:-} ${client:-} 2>/dev/null; stop_virtual_display; rm -f $log' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }

# Orvi's mapped windows hanging from the top edge (pills and open panels, not the welcome alert)
# as "WxH+X+Y" lines, left to right. xwininfo -tree also lists unmapped windows: ask for the
# viewable ones by class.
orvi_windows() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 1) print w "x" h "+" x "+" y}'
  done | sort -t+ -k2 -n
}
width_of() { echo "$1" | cut -dx -f1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

# Two monitors side by side on one wide screen.
xrandr --setmonitor A 1512/400x982/250+0+0 screen >/dev/null 2>&1
xrandr --setmonitor B 1920/500x1080/280+1512+0 none >/dev/null 2>&1

"$orvi" >"$log" 2>&1 &
pid=$!

wait_for '[ "$(orvi_windows | wc -l)" -ge 2 ]' || fail "no pill on each monitor: $(orvi_windows)"
pills=$(orvi_windows)
echo "pills: $(echo $pills)"
first=$(echo "$pills" | head -1)
second=$(echo "$pills" | sed -n 2p)
fx=$(echo "$first" | cut -d+ -f2); sx=$(echo "$second" | cut -d+ -f2)
[ "$fx" -lt 1512 ] && [ "$sx" -ge 1512 ] || fail "pills not one per monitor: $first / $second"
import -window root "$artifacts/shell-closed.png"

# Hover: onto the first pill's centre.
w=$(width_of "$first"); h=$(echo "$first" | cut -dx -f2 | cut -d+ -f1)
xdotool mousemove $(( fx + w / 2 )) $(( h / 2 ))
wait_for '[ "$(width_of "$(orvi_windows | head -1)")" -ge 380 ]' || fail "panel did not open: $(orvi_windows)"
sleep 0.5
import -window root "$artifacts/shell-open.png"
echo "open: $(orvi_windows | head -1)"

# Away: the window shrinks back to the pill.
xdotool mousemove 700 900
wait_for '[ "$(orvi_windows | head -1)" = "$first" ]' || fail "panel did not close: $(orvi_windows)"
echo "closed again: $(orvi_windows | head -1)"

# A full-screen window of the front application on the first monitor hides that pill only.
"$client_bin" 0 0 1512 982 >>"$log" 2>&1 &
client=$!
wait_for 'xdotool search --onlyvisible --pid $client >/dev/null 2>&1' || fail "client window did not appear"
win=$(xdotool search --onlyvisible --pid $client | head -1)
xdotool windowactivate "$win" 2>/dev/null
wait_for '[ "$(orvi_windows | wc -l)" -eq 1 ]' || fail "pill not hidden under the full-screen window: $(orvi_windows)"
echo "full screen hides one pill: $(orvi_windows)"
import -window root "$artifacts/shell-fullscreen.png"
kill "$client"
wait_for '[ "$(orvi_windows | wc -l)" -ge 2 ]' || fail "pill did not come back: $(orvi_windows)"
echo "pill back after the full-screen window went"
# SIGTERM quits within a second even with the welcome alert open (a window that refuses to close).
alert_up() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left Y/ {y=$NF} /^ *Height:/ {h=$NF} END {exit !(y > 0 && h > 100)}' \
      && return 0
  done
  return 1
}
wait_for alert_up || fail "the welcome alert did not show"
kill -TERM "$pid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.01; done
kill -0 "$pid" 2>/dev/null && fail "still running 1 s after SIGTERM with the welcome alert open"
wait "$pid" || fail "exit status $? after SIGTERM"
echo "quit on SIGTERM with the welcome alert open"
