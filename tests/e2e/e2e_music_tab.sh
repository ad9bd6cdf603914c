#!/usr/bin/env bash
# The Music tab of the running Orvi follows a real MPRIS player on a private session bus: mpv plays a
# tagged tone, the panel opens on the Music tab and shows its title, artist, album and the player's
# state, then the pause. Screenshots (the top centre of the screen) go to build/<preset>/artifacts/:
# music-tab-playing.png and music-tab-paused.png.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
# No welcome alert over the panel.
orvi_defaults '{"orvi.shell.onboardingDone": true}'
e2e_display
trap 'e2e_exit ${player:-}' EXIT

shoot() { screenshot "$1" 760x420+376+0; }
# The share of the shot's pixels that are not near-black: the panel's text and cover.
lit() { convert "$artifacts/$1" -colorspace Gray -threshold 45% -format "%[fx:int(1000*mean)]" info:; }

command -v mpv >/dev/null && command -v playerctl >/dev/null || fail "mpv or playerctl missing"
# Looped: on a busy machine the test outlasts the tone, and an ended player leaves the tab empty.
sox -n --comment "TITLE=Tom de Teste" --add-comment "ARTIST=Orvi Trio" --add-comment "ALBUM=Sessão de Ensaio" "$work/tone.ogg" \
  synth 120 sine 440 vol 0.1 || fail "sox"
mpv --no-video --ao=null --loop-file=inf "$work/tone.ogg" >/dev/null 2>&1 &
player=$!
wait_for 'playerctl -p mpv status >/dev/null 2>&1' || fail "mpv did not appear on the bus"
wait_for '[ "$(playerctl -p mpv metadata title 2>/dev/null)" = "Tom de Teste" ]' || fail "mpv does not publish the title"

# The tabs' controls are found as a screen reader finds them, through the accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_orvi
wait_for '[ -n "$(panel)" ]' || fail "no Orvi window at the top"

# Open by hover: once the adapter's stream reports the player, the Home tab's card bears its title.
hover_open_panel
wait_for "control_shown panel 'Tom de Teste'" || fail "no card for Tom de Teste on the Home tab: $(controls | tail -30)"
# The Music chip brings the tab: the cover's button names the player, the transport offers the pause.
choose_tab Música 'push button' 'Abrir mpv'
wait_for "control_shown 'push button' Pausar" || fail "the Music tab offers no pause while mpv plays: $(controls | tail -30)"
# At rest above the progress row, whose time and bar move on while mpv plays (between two shots on a
# busy machine, always).
screen_settles 760x140+376+0 || fail "the Music tab did not come to rest"
shoot music-tab-playing.png
[ "$(lit music-tab-playing.png)" -gt 5 ] || fail "the Music tab shows nothing"
echo "playing: $(lit music-tab-playing.png) of 1000 pixels lit"

playerctl -p mpv pause
wait_for "control_shown 'push button' Tocar" || fail "the Music tab offers no play once mpv paused: $(controls | tail -30)"
screen_settles 760x420+376+0 || fail "the paused Music tab did not come to rest"
shoot music-tab-paused.png
echo "paused: $(lit music-tab-paused.png) of 1000 pixels lit"

stop_orvi
echo "screenshots in $artifacts"
