#!/usr/bin/env bash
# The open panel hides what lies behind it in GNOME Shell's Wayland session, where mutter blurs
# nothing behind Orvi's windows: the panel opens by hover over a white window that covers a page of
# black text; the white window is minimised and brought back while the panel stays open, untouched,
# and inside its outline the shot over the page is the shot over white. Shots in
# build/<preset>/artifacts/: gnome-panel-over-white.png, gnome-panel-over-text.png and
# gnome-panel-text-difference.png (the difference, stretched to be seen).
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-gnome.sh"
. "$root/tests/e2e/lib-e2e.sh"
. "$root/tests/e2e/lib-opaque.sh"
gnome_enter "$0" "$@"
gnome_orvi_start gnome-opaque-failure.png wayland
work="$GNOME_WORK"

echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
# Where the panel opens below the top bar (x=(1920-520)/2), and the page's strip below it.
area=520x320+700+32
below=520x60+700+372
shot() { gnome_screenshot "$work/screen.png" && convert "$work/screen.png" -crop "$1" +repage "$2"; }
page_shows() { shot "$1" "$work/grab.png" && [ "$(text_pixels "$work/grab.png")" -gt "$2" ]; }
page_hidden() { shot "$1" "$work/grab.png" && [ "$(text_pixels "$work/grab.png")" = 0 ]; }
# The backdrop windows by their titles ("fundo text", "fundo white"), through the shell.
backdrop_js() { echo "global.get_window_actors().map(a => a.meta_window).find(w => w.get_title() === 'fundo $1')"; }

# X11 windows under the top bar, as a user's other programs may be.
"$client_bin" backdrop text 0 32 1920 1048 >>"$log" 2>&1 &
page=$!
"$client_bin" backdrop white 0 32 1920 1048 >>"$log" 2>&1 &
cover=$!
GNOME_CLEANUP="kill_own -KILL $page $cover \${pid:-} 2>/dev/null"
both_shown() { [ -n "$(gnome_window_rect 'fundo text')" ] && [ -n "$(gnome_window_rect 'fundo white')" ]; }
gnome_wait_for 30 both_shown || fail "the two windows did not appear: $(gnome_windows)"
# Shown again, and above the page.
bring_cover() { gnome_eval "(w => { w.unminimize(); w.raise(); return true; })($(backdrop_js white))" >/dev/null; }
bring_cover
gnome_wait_for 30 page_hidden $area || fail "the white window does not hide the page: $(gnome_windows)"
gnome_eval "$(backdrop_js white).minimize(); true" >/dev/null
gnome_wait_for 30 page_shows $area 2000 || fail "the page shows no text where the panel opens: $(text_pixels "$work/grab.png")"
bring_cover
gnome_wait_for 30 page_hidden $area || fail "the white window did not come back over the page"

WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" "$orvi" >>"$log" 2>&1 &
pid=$!
rect() { gnome_window_rect Orvi; }
closed() { [ "$(rect)" = "928 32 64 28" ]; }
opened() { [ "$(rect)" = "700 32 520 320" ]; }
gnome_wait_for 30 closed || fail "no pill centred below the top bar: '$(rect)'"
gnome_pointer 940 44
gnome_wait_for 30 opened || fail "hover did not open the panel: '$(rect)'"

opaque_shoot() { shot $area "$1"; }
opaque_uncover() {
  gnome_eval "$(backdrop_js white).minimize(); true" >/dev/null && gnome_wait_for 30 page_shows $below 200
}
opaque_cover() { bring_cover && gnome_wait_for 30 page_hidden $below; }
# Inside the outline: 10 px in from every edge, past the rounded corners' curve.
wait_for 'opaque_shots 500x300+10+10 "$artifacts/gnome-panel-text-difference.png"' 600 \
  || fail "the open panel did not hold still over the white window"
opened || fail "the panel closed while the white window went and came: '$(rect)'"
cp "$work/opaque-white.png" "$artifacts/gnome-panel-over-white.png"
cp "$work/opaque-text.png" "$artifacts/gnome-panel-over-text.png"
echo "inside the open panel, the page of text changed a pixel by up to $opaque_changed of 255"
[ "$opaque_changed" -le "$opaque_tolerance" ] \
  || fail "the text behind the open panel shows through it: a pixel changed by $opaque_changed of 255 (at most $opaque_tolerance)"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
