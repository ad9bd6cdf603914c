#!/usr/bin/env bash
# The open panel hides what lies behind it: no compositor blurs behind Orvi's windows, so whatever
# its surface lets through is read as it is. The panel opens over a white window that covers a page
# of black text; the white window is taken away and put back while the panel stays open, untouched,
# and inside its outline the shot over the page is the shot over white: no edge of the text
# survives. Shots in build/<preset>/artifacts/: panel-over-white.png, panel-over-text.png and
# panel-text-difference.png (the difference, stretched to be seen).
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
. "$root/tests/e2e/lib-opaque.sh"
e2e_enter "$0" "$@"
e2e_display
trap 'e2e_exit ${page:-} ${cover:-}' EXIT
compositor_running || fail "no compositing manager beside the window manager"
orvi_defaults '{"orvi.shell.onboardingDone": true}'

# Where the panel opens, and the page's strip below it.
area=520x320+496+0
below=520x60+496+340
grab() { import -window root -crop "$1" +repage "$work/grab.png"; }
page_shows() { grab "$1" && [ "$(text_pixels "$work/grab.png")" -gt "$2" ]; }
page_hidden() { grab "$1" && [ "$(text_pixels "$work/grab.png")" = 0 ]; }

"$client_bin" backdrop text 0 0 1512 900 >>"$log" 2>&1 &
page=$!
wait_for 'page_shows $area 2000' || fail "the page shows no text where the panel opens: $(text_pixels "$work/grab.png")"
"$client_bin" backdrop white 0 0 1512 900 >>"$log" 2>&1 &
cover=$!
wait_for 'cover_window=$(xdotool search --onlyvisible --pid $cover 2>/dev/null | head -1); [ -n "$cover_window" ]' \
  || fail "the white window did not appear"
wait_for 'page_hidden $area' || fail "the white window does not hide the page"

start_orvi
wait_for '[ "$(panel)" = "64x28+724+0" ]' || fail "no idle 64x28 pill at the top centre: $(panel)"
xdotool mousemove 756 12
wait_for '[ "$(panel)" = "520x320+496+0" ]' || fail "the panel did not open: $(panel)"

opaque_shoot() { import -window root -crop $area +repage "$1"; }
opaque_uncover() { xdotool windowunmap "$cover_window" && wait_for 'page_shows $below 200'; }
opaque_cover() { xdotool windowmap "$cover_window" && wait_for 'page_hidden $below'; }
# Inside the outline: 10 px in from every edge, past the rounded corners' curve.
wait_for 'opaque_shots 500x300+10+10 "$artifacts/panel-text-difference.png"' \
  || fail "the open panel did not hold still over the white window"
[ "$(panel)" = "520x320+496+0" ] || fail "the panel closed while the white window went and came: $(panel)"
cp "$work/opaque-white.png" "$artifacts/panel-over-white.png"
cp "$work/opaque-text.png" "$artifacts/panel-over-text.png"
echo "inside the open panel, the page of text changed a pixel by up to $opaque_changed of 255"
[ "$opaque_changed" -le "$opaque_tolerance" ] \
  || fail "the text behind the open panel shows through it: a pixel changed by $opaque_changed of 255 (at most $opaque_tolerance)"
stop_orvi
