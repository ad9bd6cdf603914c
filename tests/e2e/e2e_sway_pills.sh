#!/usr/bin/env bash
# Two outputs in a sway session: sway centres every window it manages, so Orvi's are unmanaged
# there. Each output's pill sits at its own top centre, above a Wayland window, and a second `orvi`
# (the README's bindsym line) opens the panel at the top centre rather than mid-screen. Screenshot
# in build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
on_private_session_bus "$0" "$@"
sway_start 1920x1080 1280x720 || exit 1
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
log="$SWAY_WORK/orvi.log"
fail() { echo "FAIL: $*"; tail -20 "$log"; exit 1; }

mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
# A Wayland window fills the first output, under the pill.
foot >>"$log" 2>&1 &
terminal=$!
sway_wait_for 20 sh -c 'swaymsg -t get_tree | grep -q "\"app_id\": \"foot\""' || fail "no Wayland window"

export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
"$orvi" >>"$log" 2>&1 &
pid=$!
SWAY_CLEANUP="kill -9 $pid $terminal 2>/dev/null"

# x = (1920-64)/2 = 928 and x = 1920 + (1280-64)/2 = 2528, both at the top edge.
pills=$'928 0 64 28\n2528 0 64 28'
wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' || fail "the pills are at: $(sway_orvi_windows | tr '\n' ';')"
echo "pills: $(sway_orvi_windows | tr '\n' ';')"

# The pointer rests on the first output: its panel opens, hanging from the top centre.
"$orvi" >>"$log" 2>&1 || fail "the second start failed"
opened() { sway_orvi_windows | awk '$1 < 1920 && $3 >= 380 && $2 == 0 && $1 + $3 / 2 == 960 {ok = 1} END {exit !ok}'; }
wait_for opened || fail "no panel at the top centre of the first output: $(sway_orvi_windows | tr '\n' ';')"
echo "panel: $(sway_orvi_windows | head -1)"
sway_screenshot "$artifacts/e2e-sway-panel.png"

kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
