#!/usr/bin/env bash
# The Music tab of the running Orvi follows a real MPRIS player on a private session bus: mpv plays a
# tagged tone, the panel opens on the Music tab and shows its title, artist, album and the player's
# state, then the pause. Screenshots (the top centre of the screen) go to build/<preset>/artifacts/:
# music-tab-playing.png and music-tab-paused.png.
set -u
orvi="$1"; root="$2"
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
work=$(mktemp -d)
artifacts="$(cd "$(dirname "$orvi")/.." && pwd)/artifacts"; mkdir -p "$artifacts"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/orvi"
# No welcome alert over the panel.
printf '{"orvi.shell.onboardingDone": true}\n' >"$XDG_CONFIG_HOME/orvi/defaults.json"
start_virtual_display 1512x982x24
trap 'kill -9 ${pid:-} ${player:-} 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- orvi"; cat "$work/orvi.log"; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }
# Orvi's window at the top edge as "W H X", the widest first.
top_window() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 1) print w, h, x}'
  done | sort -rn | head -1
}
shoot() { import -window root -crop 760x420+376+0 +repage "$artifacts/$1"; }
# The share of the shot's pixels that are not near-black: the panel's text and cover.
lit() { convert "$artifacts/$1" -colorspace Gray -threshold 45% -format "%[fx:int(1000*mean)]" info:; }

command -v mpv >/dev/null && command -v playerctl >/dev/null || fail "mpv or playerctl missing"
sox -n --comment "TITLE=Tom de Teste" --add-comment "ARTIST=Orvi Trio" --add-comment "ALBUM=Sessão de Ensaio" "$work/tone.ogg" \
  synth 120 sine 440 vol 0.1 || fail "sox"
mpv --no-video --ao=null "$work/tone.ogg" >/dev/null 2>&1 &
player=$!
wait_for 'playerctl -p mpv status >/dev/null 2>&1' || fail "mpv did not appear on the bus"
wait_for '[ "$(playerctl -p mpv metadata title 2>/dev/null)" = "Tom de Teste" ]' || fail "mpv does not publish the title"

"$orvi" >"$work/orvi.log" 2>&1 &
pid=$!
wait_for '[ -n "$(top_window)" ]' || fail "no Orvi window at the top"
sleep 3 # the adapter's stream reports the player

# Open by hover and pick the Music chip, second in the tab bar.
xdotool mousemove 756 12
wait_for '(set -- $(top_window); [ "${1:-0}" -ge 380 ])' || fail "the panel did not open"
sleep 0.5
set -- $(top_window); ox=$3
xdotool mousemove $(( ox + 142 )) 32 click 1
sleep 1.5
shoot music-tab-playing.png
[ "$(lit music-tab-playing.png)" -gt 5 ] || fail "the Music tab shows nothing"
echo "playing: $(lit music-tab-playing.png) of 1000 pixels lit"

playerctl -p mpv pause
sleep 2
shoot music-tab-paused.png
echo "paused: $(lit music-tab-paused.png) of 1000 pixels lit"

kill -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
echo "screenshots in $artifacts"
