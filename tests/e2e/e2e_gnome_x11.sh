#!/usr/bin/env bash
# Orvi in GNOME Shell's X11 session: the pill hangs centred below the 32 px top bar, hovering it
# opens the panel from there, and a full-screen X11 window is not covered by it.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
gnome_enter "$0" "$@"
artifacts="$root/build/dev/artifacts"
mkdir -p "$artifacts"
gnome_start x11 1920x1080 || exit 1
log="$GNOME_WORK/orvi.log"

fail() {
  echo "FAIL: $*"
  gnome_screenshot "$artifacts/gnome-x11-failure.png"
  echo "windows:"; gnome_windows
  tail -20 "$log"
  exit 1
}

mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
"$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid 2>/dev/null"

rect() { gnome_window_rect Orvi; }
closed() { [ "$(rect)" = "928 32 64 28" ]; }
opened() { [ "$(rect)" = "700 32 520 320" ]; } # full size, x=(1920-520)/2=700
gnome_wait_for 30 closed || fail "no pill centred below the top bar (x=(1920-64)/2=928, y=32): '$(rect)'"
echo "pill at $(rect)"

gnome_pointer 960 44
gnome_wait_for 30 opened || fail "hover did not open the panel: '$(rect)'"
gnome_screenshot "$artifacts/gnome-x11-hover.png"
echo "hover opened the panel: $(rect)"
gnome_pointer 1500 900
gnome_wait_for 30 closed || fail "the panel did not close when the pointer left: '$(rect)'"

xterm -T xtermwin >/dev/null 2>&1 &
xterm=$!
GNOME_CLEANUP="kill_own -KILL $pid $xterm 2>/dev/null"
xterm_shown() { gnome_windows | grep -q xtermwin; }
gnome_wait_for 30 xterm_shown || fail "no xterm"
gnome_above Orvi xtermwin || fail "the pill is not above an ordinary window"
gnome_fullscreen xtermwin || fail "no window to make full screen"
covered() { [ -z "$(rect)" ] || gnome_above xtermwin Orvi; }
gnome_wait_for 30 covered || fail "the pill stays above the full-screen X11 window"
gnome_screenshot "$artifacts/gnome-x11-fullscreen.png"
echo "a full-screen X11 window is not covered by the pill"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
