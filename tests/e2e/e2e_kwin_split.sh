#!/usr/bin/env bash
# Split screen in KWin's Wayland session, Orvi in XWayland: a Wayland window moved by the user (with
# Meta and the left button: KWin draws no title bars here) to the top centre shows the layout tray
# under the pill, though X11 sees neither the pointer nor the window there: KWin's scripting reports
# the move. Dropped over the left thumbnail, KWin places it on the left half
# of the screen below the pill (its frame read back from KWin). Moved and dropped away from the tray,
# it stays where it was left. An X11 window (xterm) moved the same way, which XWayland does not see
# moving either, shows the tray too and is placed by KWin; so is one that draws its own title bar,
# whose press X11 sees before KWin takes the move over.
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-kwin.sh"
kwin_enter "$0" "$@"
artifacts="$root/build/dev/artifacts"
mkdir -p "$artifacts"
kwin_start || exit 1

fail() { kwin_fail split "$@"; }

kwin_start_orvi "$orvi"
rect() { kwin_window_rect "$1"; }
closed() { [ "$(rect Orvi)" = "928 0 64 28" ]; }
kwin_wait_for 30 closed || fail "no pill at the top centre: '$(rect Orvi)'"

# Orvi's window 740 wide that KWin shows: the layout tray (KWin hides some windows of an application
# while another one is active).
tray() {
  kwin_eval_text "$_KWIN_JS_WINDOWS return workspace.clientList().filter(function (c) {
    return String(c.resourceClass).toLowerCase() === 'orvi' && Math.round(c.frameGeometry.width) === 740
      && !c.hidden && !c.minimized;
  }).map(rect).join(';');"
}
tray_shown() { [ -n "$(tray)" ]; }
tray_hidden() { [ -z "$(tray)" ]; }
# The tray's left thumbnail lit in the accent colour, its hover's fade done, in a picture KWin takes
# ($KWIN_WORK/shown.png): the tray hangs at the top centre, x=(1920-740)/2=590, the thumbnail's
# middle 75,80 inside it.
left_lit() {
  local r g b
  kwin_screenshot "$KWIN_WORK/shown.png" || return 1
  read -r r g b _ <<<"$(convert "$KWIN_WORK/shown.png" -crop 1x1+665+80 +repage -depth 8 txt:- \
    | awk 'NR == 2 {gsub(/[(),]/, " ", $2); print $2}')"
  [ "${r:-0}" -ge 250 ] && [ "${g:-0}" -ge 140 ] && [ "${g:-0}" -le 170 ] && [ "${b:-255}" -le 40 ]
}

has() { [ -n "$(rect "$1")" ]; }
# Once the window captioned $1 has appeared, checks it is a $2 (wayland or x11) window and puts it at
# 700,500, away from the pill, where a move starts.
to_start() {
  kwin_wait_for 30 has "$1" || fail "$1 did not appear"
  [ "$(kwin_windows | awk -v c="$1" '$3 == c {print $1}')" = "$2" ] || fail "$1 is not a $2 window"
  kwin_eval "var c = workspace.clientList().find(function (w) { return w.caption === '$1'; });
    var g = c.frameGeometry; g.x = 700; g.y = 500; c.frameGeometry = g; return true;" >/dev/null
  at_start() { [ "$(rect "$1" | cut -d' ' -f1-2)" = "700 500" ]; }
  kwin_wait_for 30 at_start "$1" || fail "$1 not moved to its start: '$(rect "$1")'"
  echo "$2 window: $(rect "$1")"
}

kwin_wayland_client env QT_QPA_PLATFORM=wayland "$client" 0 0 500 400 janela
to_start janela wayland

moving() {
  [ "$(kwin_eval "return workspace.clientList().some(function (c) { return c.move === true; });")" = true ]
}
# Grabs the window at 800,550 (with Meta; at 800,520 without, when $3 is "bar") and moves the
# pointer to $1,$2 in ten steps.
move_to() {
  local x=800 y=550
  if [ "${3:-}" = bar ]; then
    y=520
    { kwin_pointer $x $y && kwin_button press; } || fail "no press on the title bar"
    # The window asks KWin to move it once it has the press.
    kwin_wait_for 30 moving || fail "KWin did not start moving the window: '$(rect barra)'"
  else
    kwin_grab_window $x $y || fail "no grab"
  fi
  local s
  for s in 1 2 3 4 5 6 7 8 9 10; do
    kwin_pointer $((x + ($1 - x) * s / 10)) $((y + ($2 - y) * s / 10)) || fail "no move"
  done
}

# 1. To the top centre: the tray shows; over the left thumbnail and drop.
move_to 960 30
kwin_wait_for 30 tray_shown || fail "the tray did not show"
echo "tray: $(tray)"
kwin_pointer 800 60
kwin_pointer 705 80
kwin_wait_for 30 left_lit || fail "the tray's left thumbnail did not light under the pointer"
cp "$KWIN_WORK/shown.png" "$artifacts/kwin-split-tray.png"
kwin_drop
left_half() { [ "$(rect janela)" = "0 24 960 1056" ]; }
kwin_wait_for 30 left_half || fail "janela not on the left half below the pill: '$(rect janela)'"
kwin_wait_for 30 tray_hidden || fail "the tray stayed after the drop"
kwin_screenshot "$artifacts/kwin-split-left-half.png"
echo "dropped on the left half: $(rect janela)"

# 2. Shown, then dropped away from the tray: left where the move put it.
move_to 960 30
kwin_wait_for 30 tray_shown || fail "the tray did not show the second time"
kwin_pointer 1100 300
kwin_pointer 1200 500
before=$(rect janela)
kwin_drop
kwin_wait_for 30 tray_hidden || fail "the tray stayed after a drop away from it"
moved() { [ "$(rect janela)" != "$before" ]; }
# Proves a negative: a snap after the drop would move the window within these 2 s.
kwin_wait_for 2 moved && fail "janela moved after a drop away from the tray: $before -> $(rect janela)"
echo "dropped away from the tray, left as it was: $(rect janela)"

# 3. An X11 window, moved by KWin to the top centre: the tray shows; dropped on the left thumbnail,
# KWin places it on the left half (xterm keeps its size whole character cells: it may end a few
# pixels short of the middle and of the bottom).
kill_own "$KWIN_LAST_PID"
xterm -geometry 60x16 -T terminal >>"$KWIN_WORK/clients.log" 2>&1 &
term=$!
_KWIN_CLIENT_PIDS+=("$term")
to_start terminal x11
move_to 960 30
kwin_wait_for 30 tray_shown || fail "the tray did not show for the X11 window"
kwin_pointer 800 60
kwin_pointer 705 80
kwin_wait_for 30 left_lit || fail "the tray's left thumbnail did not light under the pointer for the X11 window"
cp "$KWIN_WORK/shown.png" "$artifacts/kwin-split-x11-tray.png"
kwin_drop
term_left_half() {
  local r; r=$(rect terminal)
  set -- $r
  [ "$1 $2" = "0 24" ] && [ "$3" -gt 940 ] && [ "$3" -le 960 ] && [ "$4" -gt 1030 ] && [ "$4" -le 1056 ]
}
kwin_wait_for 30 term_left_half || fail "the xterm not on the left half below the pill: '$(rect terminal)'"
kwin_wait_for 30 tray_hidden || fail "the tray stayed after the X11 window's drop"
kwin_screenshot "$artifacts/kwin-split-x11-left-half.png"
echo "X11 window dropped on the left half: $(rect terminal)"

# 4. A frameless X11 window that draws its own title bar: the press on it reaches the window, which
# hands the move to KWin; the drop on the left thumbnail places it through KWin, once.
kill_own "$term"
env QT_QPA_PLATFORM=xcb "$client" bar >>"$KWIN_WORK/clients.log" 2>&1 &
_KWIN_CLIENT_PIDS+=("$!")
to_start barra x11
move_to 960 30 bar
kwin_wait_for 30 tray_shown || fail "the tray did not show for the window with its own title bar"
kwin_pointer 800 60
kwin_pointer 705 80
kwin_button release || fail "no release"
bar_left_half() { [ "$(rect barra)" = "0 24 960 1056" ]; }
kwin_wait_for 30 bar_left_half || fail "barra not on the left half below the pill: '$(rect barra)'"
kwin_wait_for 30 tray_hidden || fail "the tray stayed after barra's drop"
echo "own title bar, dropped on the left half: $(rect barra)"

kill_own -TERM "$KWIN_ORVI_PID"
wait "$KWIN_ORVI_PID" || fail "exit status $? after SIGTERM"
