#!/usr/bin/env bash
# The panel under sway: opened by hover, it stays above an X11 window that sway raises in X11's
# stacking as it focuses it, so the pointer moving into the panel over that window keeps it open
# (XWayland hands the pointer to the window on top there); leaving it closes it. The pointer is
# XWayland's own (XTest): the headless sway has no pointer device. The README's bindsym command (`orvi --toggle`) opens the panel while a
# Wayland window has the keyboard (which sway gives no unmanaged window: Esc cannot close it), and its
# second run closes it. Screenshot in build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
sway_start 1920x1080 || exit 1
sway_orvi_prepare
# An X11 window on the left half, a Wayland one on the right.
xterm -class OrviTestTerm >>"$log" 2>&1 &
xterm=$!
sway_wait_for 30 sh -c 'swaymsg -t get_tree | grep -q "\"class\": \"OrviTestTerm\""' || fail "no X11 window"
sway_start_orvi "$xterm"

pill="928 0 64 28"
opened() { [ "$(sway_orvi_windows)" = "700 0 520 320" ]; } # full size, x=(1920-520)/2=700
closed() { [ "$(sway_orvi_windows)" = "$pill" ]; }
# Whether Orvi's panel comes before the X11 window in X11's stacking, top first.
panel_on_top() {
  xwininfo -root -children | awk '/"orvi"/ && / 520x/ {print "orvi"; exit} /OrviTestTerm/ {print "xterm"; exit}' \
    | grep -qx orvi
}
# Where XWayland has the pointer, "X Y".
x11_pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
wait_for closed || fail "no pill at the top centre: $(sway_orvi_windows)"

# Hover opens the panel; then sway focuses the X11 window, which it raises in X11's stacking.
swaymsg -q '[app_id="foot"] focus'
xdotool mousemove 960 10
wait_for opened || fail "hover opened no panel: $(sway_orvi_windows)"
swaymsg -q '[class="OrviTestTerm"] focus' || fail "sway did not focus the X11 window"
wait_for panel_on_top || fail "the X11 window stays above the panel: $(xwininfo -root -children | grep -E 'orvi|OrviTestTerm')"
# The pointer moves down into the panel, over the X11 window.
xdotool mousemove 800 200
wait_for '[ "$(x11_pointer)" = "800 200" ]' || fail "XWayland has the pointer at $(x11_pointer)"
# The panel would close 0.25 s after a leave: still open well after that.
sleep 1.5
opened || fail "the panel closed as the pointer moved into it over the X11 window: $(sway_orvi_windows)"
sway_screenshot "$artifacts/e2e-sway-panel-over-x11.png"
xdotool mousemove 800 700
wait_for closed || fail "the panel stayed open after the pointer left it: $(sway_orvi_windows)"
echo "hover: the panel stayed above the focused X11 window and closed as the pointer left"

# The bindsym command twice, with the Wayland window focused: open, then closed.
swaymsg -q '[app_id="foot"] focus'
"$orvi" --toggle >>"$log" 2>&1 || fail "the command failed"
wait_for opened || fail "the command opened no panel: $(sway_orvi_windows)"
"$orvi" --toggle >>"$log" 2>&1 || fail "the second command failed"
wait_for closed || fail "the command's second run left the panel open: $(sway_orvi_windows)"
echo "toggle: the second run closed the panel"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
