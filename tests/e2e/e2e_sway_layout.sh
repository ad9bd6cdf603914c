#!/usr/bin/env bash
# Two outputs in a sway session with its bar at the top of each: each pill sits below its output's
# bar, where sway's workspaces begin (sway publishes no work area to X11: its IPC tells). A Wayland
# window put in full screen on the first output hides that output's pill (X11 cannot see it: sway's
# IPC tells), and the pill comes back when it leaves full screen; the other output's stays.
# Screenshot in build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
# A 30 px bar on every output, with its workspace buttons only.
SWAY_CONFIG_EXTRA='bar {
  position top
  height 30
}'
sway_start 1920x1080 1280x720 || exit 1
sway_orvi_prepare
sway_wait_for 30 sh -c 'swaymsg -t get_workspaces | grep -q "\"y\": 30"' || fail "sway shows no bar"
sway_start_orvi

# x = (1920-64)/2 = 928 and x = 1920 + (1280-64)/2 = 2528, both right below the 30 px bars.
pills=$'928 30 64 28\n2528 30 64 28'
wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' || fail "the pills are at: $(sway_orvi_windows | tr '\n' ';')"
echo "pills below the bars: $(sway_orvi_windows | tr '\n' ';')"
sway_screenshot "$artifacts/e2e-sway-bar.png"

swaymsg -q '[app_id="foot"] fullscreen enable' || fail "sway did not put the window in full screen"
wait_for '[ "$(sway_orvi_windows)" = "2528 30 64 28" ]' \
  || fail "with a full-screen Wayland window on the first output, Orvi shows: $(sway_orvi_windows | tr '\n' ';')"
echo "full screen on the first output: $(sway_orvi_windows | tr '\n' ';')"
sway_screenshot "$artifacts/e2e-sway-fullscreen.png"

swaymsg -q '[app_id="foot"] fullscreen disable' || fail "sway did not end the full screen"
wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' || fail "after the full screen the pills are at: $(sway_orvi_windows | tr '\n' ';')"
echo "back: $(sway_orvi_windows | tr '\n' ';')"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
