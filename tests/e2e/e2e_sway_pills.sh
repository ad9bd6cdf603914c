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
sway_start 1920x1080 1280x720 || exit 1
sway_orvi_prepare
# A Wayland window fills the first output, under the pill.
sway_start_orvi

# x = (1920-64)/2 = 928 and x = 1920 + (1280-64)/2 = 2528, both at the top edge.
pills=$'928 0 64 28\n2528 0 64 28'
wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' || fail "the pills are at: $(sway_orvi_windows | tr '\n' ';')"
echo "pills: $(sway_orvi_windows | tr '\n' ';')"

# The pointer rests on the first output: its panel opens, hanging from the top centre.
"$orvi" >>"$log" 2>&1 || fail "the second start failed"
# At its full size, x=(1920-520)/2=700.
opened() { sway_orvi_windows | grep -qx '700 0 520 320'; }
wait_for opened || fail "no panel at the top centre of the first output: $(sway_orvi_windows | tr '\n' ';')"
echo "panel: $(sway_orvi_windows | head -1)"
sway_screenshot "$artifacts/e2e-sway-panel.png"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
