#!/usr/bin/env bash
# One Orvi per session: a second start opens the running one's panel and exits 0, leaving one pill;
# after the first is killed outright (no clean-up at all), a new start runs normally.
set -u
orvi="$1"; root="$2"
unset DISPLAY
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
log=$(mktemp)
start_virtual_display 1512x982x24
trap 'kill -9 ${pid:-} ${second:-} ${third:-} 2>/dev/null; stop_virtual_display; rm -f "$log"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }
mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"

# Orvi's mapped windows at the top edge, as "WxH+X" lines.
top_windows() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 1) print w "x" h "+" x}'
  done
}

"$orvi" >>"$log" 2>&1 &
pid=$!
wait_for '[ "$(top_windows)" = "64x28+724" ]' || fail "no pill: $(top_windows)"

"$orvi" >>"$log" 2>&1 &
second=$!
wait_for '! kill -0 $second 2>/dev/null' || fail "the second start is still running"
wait "$second"; rc=$?
[ "$rc" -eq 0 ] || fail "the second start exited with $rc"
wait_for '[ "$(top_windows | wc -l)" -eq 1 ] && [ "$(top_windows | cut -dx -f1)" -ge 380 ]' \
  || fail "the running Orvi did not open its panel: $(top_windows)"
echo "second start exited 0; the first opened its panel: $(top_windows)"

kill -9 "$pid"; wait "$pid" 2>/dev/null
"$orvi" >>"$log" 2>&1 &
third=$!
wait_for '[ "$(top_windows)" = "64x28+724" ]' || fail "no pill after the first was killed: $(top_windows)"
kill -0 "$third" 2>/dev/null || fail "the start after a killed Orvi ended"
echo "after a kill -9 a new start owns the session"
kill -TERM "$third"
wait "$third" || fail "exit status $? after SIGTERM"
