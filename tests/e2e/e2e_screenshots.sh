#!/usr/bin/env bash
# What a user sees on a desktop with a compositing manager: the idle pill and the open panel over a
# white window and over a busy picture. The pill's rounded corners show the window beneath (not
# black), and the open panel stays dark over both. The screenshots (the top centre of the screen)
# go to build/<preset>/artifacts/: pill-white.png, panel-white.png, pill-busy.png, panel-busy.png.
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
e2e_display
trap 'e2e_exit ${backdrop:-}' EXIT
compositor_running || fail "no compositing manager beside the window manager"

# The welcome alert is answered already: it would cover the screenshots.
orvi_defaults '{"orvi.shell.onboardingDone": true}'

pixel() { convert "$1" -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" -crop "1x1+$2+$3" info:; }
# Rec. 709 luma of a pixel, 0..255.
luma() { echo "$1" | awk '{printf "%d", 0.2126*$1 + 0.7152*$2 + 0.0722*$3}'; }
# The brightest luma, 0..255, in the part GEOMETRY of a picture.
brightest() { convert "$1" -crop "$2" +repage -grayscale Rec709Luma -format '%[fx:int(255*maxima)]' info:; }
# The top centre of the screen, where the pill and the panel hang.
shoot() { screenshot "$1" 760x400+376+0; }
# A fresh picture of the screen's part GEOMETRY, in the run's folder.
grab() { import -window root -crop "$1" +repage "$work/grab.png"; }
# The backdrop drawn beside the pill (a part of the screen the pill never covers): plain white, or the
# busy picture's many colours.
backdrop_drawn() {
  grab 200x24+900+4 || return 1
  case $1 in
    white) [ "$(convert "$work/grab.png" -format %k info:)" = 1 ] && [ "$(pixel "$work/grab.png" 0 0)" = "255 255 255" ] ;;
    busy) [ "$(convert "$work/grab.png" -format %k info:)" -gt 8 ] ;;
  esac
}
show_backdrop() {
  [ -n "${backdrop:-}" ] && kill_own "$backdrop" 2>/dev/null && wait "$backdrop" 2>/dev/null
  # Not the whole screen: a window of the front application covering it would hide the pill.
  "$client_bin" backdrop "$1" 0 0 1512 900 >>"$log" 2>&1 &
  backdrop=$!
  wait_for 'xdotool search --onlyvisible --pid $backdrop >/dev/null 2>&1' || fail "the $1 backdrop did not appear"
  wait_for "backdrop_drawn $1" || fail "the $1 backdrop is not drawn on screen"
}

show_backdrop white
start_orvi
wait_for '[ "$(panel)" = "64x28+724+0" ]' || fail "no idle 64x28 pill at the top centre: $(panel)"

for look in white busy; do
  [ "$look" = busy ] && { show_backdrop busy; xdotool mousemove 700 800; }
  # Judged on the very shot that is kept, taken again until it is right or the wait runs out.
  # The capsule's top-left corner (screen 724,0; 348,0 in the shot) is outside the rounded
  # outline: with the compositor it shows the window beneath, never black. The body is beside the
  # mascot, which sits in the middle.
  pill_shot_right() {
    shoot "pill-$look.png" || return 1
    corner=$(pixel "$artifacts/pill-$look.png" 348 0)
    body=$(pixel "$artifacts/pill-$look.png" 356 12)
    [ "$(luma "$body")" -lt 40 ] && [ "$corner" != "0 0 0" ] && { [ "$look" != white ] || [ "$corner" = "255 255 255" ]; }
  }
  wait_for pill_shot_right \
    || fail "the pill over the $look window is not right in its shot: corner $corner (the window beneath, never black), body $body (black)"
  echo "pill over the $look window: corner $corner, body $body"

  xdotool mousemove 756 12
  # Open at its full size; the window reaches its size before its content has faded in, which on
  # a slow machine is still seen in a shot.
  wait_for '[ "$(panel)" = "520x320+496+0" ]' || fail "the panel did not open over the $look window: $(panel)"
  # Dark already at the start of the closed pill's black fading into the open panel's surface: the
  # shot waits for the end of that fade.
  screen_settles 520x320+496+0 || fail "the open panel did not come to rest over the $look window"
  # The kept shot, inside the open panel away from its text (screen 520,280, a strip 40x8): dark,
  # whatever is beneath. A strip, as one spot of the busy picture may be dark by itself.
  panel_shot_dark() { shoot "panel-$look.png" && [ "$(brightest "$artifacts/panel-$look.png" 40x8+144+280)" -lt 60 ]; }
  wait_for panel_shot_dark \
    || fail "the open panel is not dark over the $look window in its shot: up to $(brightest "$artifacts/panel-$look.png" 40x8+144+280)"
  body=$(pixel "$artifacts/panel-$look.png" 150 284)
  echo "panel over the $look window: $(panel), body $body"
  xdotool mousemove 700 800
  wait_for '[ "$(panel)" = "64x28+724+0" ]' || fail "the panel did not close: $(panel)"
done

stop_orvi
echo "screenshots in $artifacts"
