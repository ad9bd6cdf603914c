#!/usr/bin/env bash
# Orvi's panel in GNOME Shell's Wayland session: the wheel turned over a panel opened by hover, before
# any click into it (a notch down, a notch up, five notches), leaves the panel open for 3 s of
# watching, well past the hover-close delay and a poll of mutter's idle time; the pointer leaving
# onto a Wayland window then still closes it. Screenshot on failure in build/<preset>/artifacts/
# (gnome-wheel-failure.png).
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
. "$root/tests/e2e/lib-e2e.sh"
gnome_enter "$0" "$@"
gnome_orvi_start gnome-wheel-failure.png wayland

echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
# Orvi is an X11 client, as a user's session runs it.
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" "$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid 2>/dev/null"
rect() { gnome_window_rect Orvi; }
closed() { [ "$(rect)" = "928 32 64 28" ]; }
opened() { [ "$(rect)" = "700 32 520 320" ]; } # full size, x=(1920-520)/2=700
# The shell answered with another frame than the open panel's: it shrinks or has closed.
not_open() {
  local r
  r=$(rect) && [ -n "$r" ] && [ "$r" != "700 32 520 320" ]
}
gnome_wait_for 30 closed || fail "no pill centred below the top bar: '$(rect)'"

# A Wayland window to leave onto, and a spot of it away from the panel.
gnome_wayland foot -T footwin
foot_focused() { gnome_focus | grep -q '^wayland foot footwin$'; }
gnome_wait_for 30 foot_focused || fail "the Wayland window did not get the keyboard: $(gnome_focus)"
read -r fx fy fw fh <<<"$(gnome_window_rect footwin)"
on_foot="$((fx + 40)) $((fy + fh - 40))"
[ $((fy + fh - 40)) -gt 360 ] || fail "foot has no spot below the open panel: $fx $fy $fw $fh"

try=0
# Hover opens the panel; the pointer then moves about in it, as a person's does before a wheel turn.
hover_open() {
  try=$((try + 1))
  # A new spot each time: X11 last saw the pointer where the previous try left it.
  gnome_pointer $((940 + try)) 44
  gnome_wait_for 30 opened || fail "try $try: hover did not open the panel: '$(rect)'"
  gnome_pointer $((950 + try)) 80
  gnome_pointer $((960 + try)) 160
}
# Turns the wheel (up|down, notches) over the hover-opened panel, watches it stay open, then leaves.
wheel_keeps_open() {
  local what="$1"
  shift
  hover_open
  gnome_wheel "$@"
  ! gnome_wait_for 3 not_open || fail "try $try: the panel began to close within 3 s of $what over it: '$(rect)'"
  opened || fail "try $try: the panel was not open 3 s after $what over it: '$(rect)'"
  # shellcheck disable=SC2086
  gnome_pointer $on_foot
  gnome_wait_for 30 closed || fail "try $try: the panel stayed open after $what and the pointer's leave: '$(rect)'"
  echo "try $try: open through 3 s after $what over it; closed when the pointer left"
}
wheel_keeps_open "a notch down" down
wheel_keeps_open "a notch up" up
wheel_keeps_open "five notches down" down 5

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
