#!/usr/bin/env bash
# Orvi in GNOME Shell's Wayland session, as an XWayland client (started with a Wayland display and
# no Qt platform chosen). The pill hangs centred below the 32 px top bar (and moves up when the bar
# goes) and hovering it opens the panel; a second start, while a Wayland window has the keyboard, opens the panel with the keyboard
# and Esc gives the keyboard back (to a Wayland window and to an X11 one); a full-screen Wayland
# window covers the pill, an ordinary one does not.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
gnome_enter "$0" "$@"
artifacts="$root/build/dev/artifacts"
mkdir -p "$artifacts"
gnome_start wayland || exit 1
log="$GNOME_WORK/orvi.log"

fail() {
  echo "FAIL: $*"
  gnome_screenshot "$artifacts/gnome-wayland-failure.png"
  echo "windows:"; gnome_windows
  tail -20 "$log"
  exit 1
}

mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
unset QT_QPA_PLATFORM
export QT_QUICK_BACKEND=software
start_orvi() { WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" "$orvi" >>"$log" 2>&1; }

WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" "$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid 2>/dev/null"
rect() { gnome_window_rect "$1"; }
closed() { [ "$(rect Orvi)" = "928 32 64 28" ]; }
gnome_wait_for 30 closed || fail "no pill centred below the top bar (x=(1920-64)/2=928, y=32): '$(rect Orvi)'"
orvi_client=$(gnome_windows | awk 'tolower($2) == "orvi" {print $1; exit}')
[ "$orvi_client" = x11 ] || fail "Orvi is not an X11 client: '$orvi_client'"
echo "pill at $(rect Orvi), an X11 client"

# The pill follows the work area: without the top bar it moves up to the top edge, and back.
gnome_top_bar hide
at_top() { [ "$(rect Orvi)" = "928 0 64 28" ]; }
gnome_wait_for 30 at_top || fail "the pill did not move up when the top bar went: '$(rect Orvi)'"
gnome_top_bar show
gnome_wait_for 30 closed || fail "the pill did not move back below the top bar: '$(rect Orvi)'"
echo "the pill followed the top bar away and back"

# Hovering the pill opens the panel, hanging from the same line; leaving closes it.
gnome_pointer 960 44
# At its full size, x=(1920-520)/2=700.
opened() { [ "$(rect Orvi)" = "700 32 520 320" ]; }
gnome_wait_for 30 opened || fail "hover did not open the panel: '$(rect Orvi)'"
gnome_screenshot "$artifacts/gnome-wayland-hover.png"
echo "hover opened the panel: $(rect Orvi)"
gnome_pointer 1500 900
gnome_wait_for 30 closed || fail "the panel did not close when the pointer left: '$(rect Orvi)'"

# A second start with a Wayland window focused: the panel opens with the keyboard, Esc closes it
# and the Wayland window has the keyboard again.
gnome_wayland foot -T footwin
foot_focused() { gnome_focus | grep -q '^wayland foot footwin$'; }
gnome_wait_for 30 foot_focused || fail "the Wayland window did not get the keyboard: $(gnome_focus)"
orvi_focused() { gnome_focus | grep -qi '^x11 orvi '; }
second_start() {
  start_orvi || fail "the second start failed"
  gnome_wait_for 30 opened || fail "the second start did not open the panel: '$(rect Orvi)'"
  gnome_wait_for 30 orvi_focused || fail "the panel has no keyboard: $(gnome_focus)"
}
# Esc, again while the panel stays open: mutter names Orvi's window focused a moment before Qt has
# taken the focus in, and a key typed in between finds no window (no person types that fast).
escape_closes() {
  for _ in 1 2 3 4 5; do
    gnome_key Escape
    gnome_wait_for 2 closed && return 0
  done
  return 1
}
second_start
echo "second start over a Wayland window: panel open, keyboard on $(gnome_focus)"
gnome_screenshot "$artifacts/gnome-wayland-second-start.png"
escape_closes || fail "Esc did not close the panel: '$(rect Orvi)'"
gnome_wait_for 30 foot_focused || fail "the keyboard did not go back to the Wayland window: $(gnome_focus)"
echo "Esc: the keyboard is back on $(gnome_focus)"

# The same over an X11 window.
xterm -T xtermwin >/dev/null 2>&1 &
xterm=$!
GNOME_CLEANUP="kill_own -KILL $pid $xterm 2>/dev/null"
xterm_focused() { gnome_focus | grep -q '^x11 XTerm xtermwin$'; }
gnome_wait_for 30 xterm_focused || fail "xterm did not get the keyboard: $(gnome_focus)"
second_start
escape_closes || fail "Esc did not close the panel: '$(rect Orvi)'"
gnome_wait_for 30 xterm_focused || fail "the keyboard did not go back to xterm: $(gnome_focus)"
echo "over xterm too: the keyboard is back on $(gnome_focus)"

# An ordinary window stays under the pill; a full-screen Wayland window covers it.
kill_own "$xterm"
gnome_click 400 300
gnome_wait_for 30 foot_focused || fail "foot did not get the keyboard back: $(gnome_focus)"
gnome_above Orvi footwin || fail "the pill is not above an ordinary window"
gnome_fullscreen footwin || fail "no window to make full screen"
gnome_wait_for 30 gnome_above footwin Orvi || fail "the pill stays above the full-screen Wayland window"
gnome_screenshot "$artifacts/gnome-wayland-fullscreen.png"
echo "a full-screen Wayland window covers the pill"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
