#!/usr/bin/env bash
# Orvi's clipboard list in GNOME Shell's Wayland session scrolls by every wheel notch, once: XWayland
# sends the pointer's moves and the wheel from two devices, and Qt makes no wheel event of the first
# notch after a move. A notch down after a move scrolls the list one notch (72 px: three lines of
# 24), and so does the next notch with no move between, whose event Qt makes; a notch up after a
# move one notch back. Read from pictures of the list once it rests, the pointer on its first row
# (its last for the notch up) and the rows away from it compared. The notches come seconds apart,
# each a turn of its own (Qt Quick speeds up notches that come within 0.4 s of each other).
# Screenshot on failure in build/<preset>/artifacts/ (gnome-wheel-scroll-failure.png).
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
. "$root/tests/e2e/lib-e2e.sh"
gnome_enter "$0" "$@"
gnome_orvi_start gnome-wheel-scroll-failure.png wayland
work="$GNOME_WORK"

echo '{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
# The history's key goes into an unlocked keyring of this session (a new one would ask for a password).
. "$root/scripts/lib-keyring.sh"
start_unlocked_keyring || fail "the keyring daemon did not start"
# Orvi is an X11 client, as a user's session runs it; its controls are found through the
# accessibility tree.
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid 2>/dev/null"
rect() { gnome_window_rect Orvi; }
closed() { [ "$(rect)" = "928 32 64 28" ]; }
opened() { [ "$(rect)" = "700 32 520 320" ]; } # full size, x=(1920-520)/2=700
gnome_wait_for 30 closed || fail "no pill centred below the top bar: '$(rect)'"

# Ten copies from the Wayland side, each recorded (the history file written again) before the
# next: 409 px of rows, 41 px each, under a view 190 px high. Texts of different lengths tell the
# rows apart. The history records from a moment after the pill shows: a copy not recorded within
# 5 s is made again.
history_sum() { { md5sum <"$XDG_DATA_HOME/orvi/Clipboard/history.enc"; } 2>/dev/null; }
saved=$(history_sum)
for n in $(seq 1 10); do
  for try in 1 2 3 4 5 6; do
    WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" wl-copy "linha $n $(printf '%*s' "$n" '' | tr ' ' '#')"
    wait_for '[ "$(history_sum)" != "$saved" ]' 50 && break
    [ "$try" -lt 6 ] || fail "copy $n was not recorded: the history file was not written again in 30 s"
  done
  saved=$(history_sum)
done

# Hover opens the panel; a click on its chip shows the clipboard tab.
gnome_pointer 940 44
gnome_wait_for 30 opened || fail "hover did not open the panel: '$(rect)'"
gnome_wait_for 30 control_shown 'push button' Clipboard || fail "no Clipboard chip: $(controls | tail -30)"
gnome_click "$cx" "$cy"
gnome_wait_for 30 control_shown 'push button' 'Filtro: Tudo' || fail "the chip showed no clipboard tab: $(controls | tail -30)"
# The list's view is beside its scroll bar: its rows' texts from 440 px left of the bar, 400 px
# wide (the buttons of a row under the pointer right of that).
read -r sx sy sw sh <<<"$(/usr/bin/python3 "$root/tests/e2e/accessible.py" "$pid" 'scroll bar' '')"
[ "${sh:-0}" -gt 150 ] || fail "no scroll bar beside the list: '${sx:-} ${sy:-} ${sw:-} ${sh:-}' $(controls | tail -30)"
view="400x$sh+$((sx - 440))+$sy"
# The list once it has stopped moving (two pictures in a row show it at one place): $work/NAME.png.
shot=0
list_shot() {
  shot=$((shot + 1))
  gnome_screenshot "$work/screen.png" && convert "$work/screen.png" -crop "$view" +repage "$work/shot-$shot.png"
}
list_still() { list_shot && [ "$shot" -gt 1 ] && [ "$(list_moved "$work/shot-$((shot - 1)).png" "$work/shot-$shot.png")" = 0 ]; }
list_at_rest() {
  shot=0
  gnome_wait_for 30 list_still || fail "the list did not come to rest for the picture $1"
  mv "$work/shot-$shot.png" "$work/$1.png"
}
# Turns the wheel one notch (up|down) with the pointer where it is and checks how far the rows went
# from picture BEFORE to picture AFTER, taken once the list has come to rest.
#   wheel_scrolls WHAT DIRECTION EXPECTED_PX BEFORE AFTER
wheel_scrolls() {
  local what="$1" direction="$2" expected="$3" before="$4" after="$5" moved
  gnome_wheel "$direction"
  list_at_rest "$after"
  moved=$(list_moved "$work/$before.png" "$work/$after.png") || fail "$what: $moved"
  [ "$moved" = "$expected" ] || fail "$what scrolled the list $moved px, not $expected"
  echo "$what: the list scrolled $moved px"
}

# The pointer on the list's first row, the rows below it taken for the pictures.
gnome_pointer $((sx - 240)) $((sy + 8))
list_at_rest top
wheel_scrolls "one notch down after a move" down 72 top one
wheel_scrolls "a second notch down, no move between" down 72 one two
# Then on the last row, the rows above it taken.
gnome_pointer $((sx - 240)) $((sy + sh - 8))
list_at_rest bottom
wheel_scrolls "one notch up after a move" up -72 bottom three
gnome_screenshot "$artifacts/gnome-wheel-scroll.png"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
