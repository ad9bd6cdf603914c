#!/usr/bin/env bash
# What a user sees on a desktop with a compositing manager: the idle pill and the open panel over a
# white window and over a busy picture. The pill's rounded corners show the window beneath (not
# black), and the open panel stays dark over both. The screenshots (the top centre of the screen)
# go to build/<preset>/artifacts/: pill-white.png, panel-white.png, pill-busy.png, panel-busy.png.
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
start_virtual_display 1512x982x24 || exit 1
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
# The pill drawn: black beside the mascot, in the middle of the capsule (screen 732,12).
pill_drawn() { grab 1x1+732+12 && [ "$(luma "$(pixel "$work/grab.png" 0 0)")" -lt 40 ]; }

show_backdrop() {
  [ -n "${backdrop:-}" ] && kill "$backdrop" 2>/dev/null && wait "$backdrop" 2>/dev/null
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
  wait_for pill_drawn || fail "the pill is not drawn over the $look backdrop"
  shoot "pill-$look.png"
  # The capsule's top-left corner (screen 724,0; 348,0 in the shot) is outside the rounded
  # outline: with the compositor it shows the window beneath, never black.
  corner=$(pixel "$artifacts/pill-$look.png" 348 0)
  # Beside the mascot, which sits in the middle.
  body=$(pixel "$artifacts/pill-$look.png" 356 12)
  [ "$look" = white ] && [ "$corner" != "255 255 255" ] && fail "the pill's corner is not the white window: $corner"
  [ "$corner" = "0 0 0" ] && fail "the pill's corner draws black over the $look backdrop"
  [ "$(luma "$body")" -lt 40 ] || fail "the pill is not black: $body"
  echo "pill over the $look window: corner $corner, body $body"

  xdotool mousemove 756 12
  # Open at its full size, past the opening animation: the window reaches its size before its
  # content has faded in, which on a slow machine is still seen in a shot.
  wait_for '[ "$(panel)" = "520x320+496+0" ]' || fail "the panel did not open over the $look window: $(panel)"
  # Inside the open panel, away from its text (screen 520,280, a strip 40x8): dark, whatever is
  # beneath. A strip, as one spot of the busy picture may be dark by itself.
  panel_dark() { grab 40x8+520+280 && [ "$(brightest "$work/grab.png" 40x8+0+0)" -lt 60 ]; }
  wait_for panel_dark || fail "the open panel is not dark over the $look window: up to $(brightest "$work/grab.png" 40x8+0+0)"
  # Dark already at the start of the closed pill's black fading into the open panel's surface: the
  # shot waits for the end of that fade too.
  screen_settles 520x320+496+0 || fail "the open panel did not come to rest over the $look window"
  shoot "panel-$look.png"
  [ "$(brightest "$artifacts/panel-$look.png" 40x8+144+280)" -lt 60 ] || fail "the open panel is not dark over the $look window"
  body=$(pixel "$artifacts/panel-$look.png" 150 284)
  echo "panel over the $look window: $(panel), body $body"
  xdotool mousemove 700 800
  wait_for '[ "$(panel)" = "64x28+724+0" ]' || fail "the panel did not close: $(panel)"
done

stop_orvi
echo "screenshots in $artifacts"
