#!/usr/bin/env bash
# Split screen on a virtual desktop: a small window dragged by its title bar to the top centre
# shows the layout tray under the pill; dropping it on the left thumbnail leaves the window on the
# left half of the screen below the pill (its frame read back from X); a window dropped away from the
# tray stays as it was; an xterm grabbed where its title bar lies over Orvi's settings window shows the
# tray all the same; with the feature switched off no tray shows. Screenshots go to build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
start_virtual_display 1512x982x24 || exit 1
trap 'e2e_exit ${client:-} ${other:-} ${term:-}' EXIT

tray_shown() { visible_windows | grep -q '^740x'; }
# The tray's left thumbnail lit in the accent colour, its hover's fade done: the tray hangs at the
# top centre, x=(1512-740)/2=386, the thumbnail's middle 75,80 inside it.
left_lit() {
  local r g b
  read -r r g b <<<"$(import -window root -crop 1x1+461+80 +repage -depth 8 txt:- 2>/dev/null \
    | awk 'NR == 2 {gsub(/[(),]/, " ", $2); print $2}')"
  [ "${r:-0}" -ge 250 ] && [ "${g:-0}" -ge 140 ] && [ "${g:-0}" -le 170 ] && [ "${b:-255}" -le 40 ]
}
# A client's outer frame, decorations included, as "X Y W H" in root pixels.
frame_of() {
  local info extents
  info=$(xwininfo -id "$1")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  local x y w h l r t b
  x=$(echo "$info" | awk '/Absolute upper-left X/ {print $NF}')
  y=$(echo "$info" | awk '/Absolute upper-left Y/ {print $NF}')
  w=$(echo "$info" | awk '/^ *Width:/ {print $NF}')
  h=$(echo "$info" | awk '/^ *Height:/ {print $NF}')
  read -r l r t b <<<"$extents"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
client_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1; }
# The window manager has put its frame around the window: the title bar a drag starts on.
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -qE '= [0-9]+, [0-9]+, [1-9]'; }
# Presses on the title bar of window $1 and drags the pointer to $2,$3 in ten steps.
grab_and_drag() {
  local f fx fy
  f=$(frame_of "$1"); fx=$(echo "$f" | cut -d' ' -f1); fy=$(echo "$f" | cut -d' ' -f2)
  fx=$((fx + 80)); fy=$((fy + 8))
  xdotool mousemove "$fx" "$fy" mousedown 1
  for s in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((fx + ($2 - fx) * s / 10)) $((fy + ($3 - fy) * s / 10)); sleep 0.05
  done
}
# Holds the drag until the condition holds, the pointer trembling a pixel to and fro as a hand's
# does: Orvi follows a drag through the pointer's moves, and one it took up late still sees the
# window move.
tremble=1
hold_until() { wait_for "$1 || { xdotool mousemove_relative -- \$tremble 0; tremble=\$((-tremble)); false; }"; }
start_with_pill() {
  start_orvi
  wait_for '[ "$(panel)" = "64x28+724+0" ]' || fail "no idle pill at the top centre: $(visible_windows)"
}

start_with_pill
"$client_bin" 300 300 400 300 janela >>"$log" 2>&1 &
client=$!
wait_for 'win=$(client_window $client); [ -n "$win" ] && framed "$win"' || fail "client window did not appear framed"
echo "client frame: $(frame_of "$win")"

# 1. To the top centre: the tray shows; over the left thumbnail and drop.
grab_and_drag "$win" 756 30
hold_until tray_shown || fail "tray did not show: $(visible_windows)"
xdotool mousemove 700 60; sleep 0.1; xdotool mousemove 500 80
wait_for left_lit || { screenshot split-tray.png; fail "the tray's left thumbnail did not light under the pointer"; }
screenshot split-tray.png
echo "tray: $(visible_windows | grep '^740x')"
xdotool mouseup 1
wait_for '[ "$(frame_of "$win")" = "0 24 756 958" ]' || fail "window not on the left half: $(frame_of "$win")"
echo "dropped on the left half: $(frame_of "$win")"
wait_for '! tray_shown' || fail "tray still shown after the drop"
screenshot split-left-half.png

# 2. Shown, then dropped away from the tray: the window stays as it was left.
"$client_bin" 900 500 400 300 janela >>"$log" 2>&1 &
other=$!
wait_for 'second=$(client_window $other); [ -n "$second" ] && framed "$second"' \
  || fail "second client window did not appear framed"
grab_and_drag "$second" 756 30
hold_until tray_shown || fail "tray did not show for the second window"
for s in 1 2 3 4 5; do xdotool mousemove $((756 + 70 * s)) $((30 + 110 * s)); sleep 0.05; done
# Out of the pill's zone the tray closes; the window has followed the pointer to 1106,580.
wait_for '! tray_shown' || fail "the tray stayed with the pointer away from it"
wait_for '[ "$(frame_of "$second")" = "1026 572 402 325" ]' || fail "the window did not follow the drag: $(frame_of "$second")"
before=$(frame_of "$second")
xdotool mouseup 1
# Proves a negative: a snap after the drop would move the window within this second.
sleep 1
after=$(frame_of "$second")
[ "$before" = "$after" ] || fail "window moved after a drop away from the tray: $before -> $after"
[ "$(echo "$after" | cut -d' ' -f3-)" = "402 325" ] || fail "window resized: $after"
wait_for '! tray_shown' || fail "tray still shown after the drop elsewhere"
echo "dropped elsewhere, left as it was: $after"

# 3. Beside Orvi's own window: an xterm on top of the settings window, grabbed by a point of its title
# bar that lies over the settings window, shows the tray all the same; dropped on the left half it
# sits below the pill, its title bar clear of it.
[ "$(panel)" = "64x28+724+0" ] || fail "no pill: $(visible_windows)"
hover_open_panel
click_into_panel 150 88
xdotool key ctrl+comma
wait_for '[ -n "$(settings_window)" ]' 300 || fail "the settings window did not open"
xdotool windowmove "$(settings_window)" 200 150
wait_for '[ "$(frame_of "$(settings_window)" | cut -d" " -f1-2)" = "199 130" ]' \
  || fail "the settings window did not move to 200,150: $(frame_of "$(settings_window)")"
xdotool mousemove 900 900
xterm -geometry 60x16+400+420 -T "terminal" >>"$log" 2>&1 &
term=$!
wait_for 'termwin=$(client_window $term); [ -n "$termwin" ] && framed "$termwin"' || fail "xterm did not appear framed"
echo "settings window: $(frame_of "$(settings_window)"), xterm on top: $(frame_of "$termwin")"
grab_and_drag "$termwin" 756 30
hold_until tray_shown || { screenshot split-over-settings.png; fail "tray did not show for a window over the settings window"; }
xdotool mousemove 700 60; sleep 0.1; xdotool mousemove 500 80
wait_for left_lit || fail "the tray's left thumbnail did not light under the pointer over the settings window"
xdotool mouseup 1
# xterm keeps its height a whole number of lines: it may end a few pixels short of the bottom.
on_left_half_below_pill() {
  local f; f=$(frame_of "$termwin")
  [ "$(echo "$f" | cut -d' ' -f1-3)" = "0 24 756" ] && [ "$(echo "$f" | cut -d' ' -f4)" -gt 930 ] \
    && [ "$(echo "$f" | cut -d' ' -f4)" -le 958 ]
}
wait_for on_left_half_below_pill || fail "xterm not on the left half below the pill: $(frame_of "$termwin")"
wait_for '! tray_shown' || fail "tray still shown after the drop"
screenshot split-over-settings.png
echo "over the settings window: tray shown, dropped below the pill at $(frame_of "$termwin")"
kill "$term" 2>/dev/null

# 4. Switched off: no tray.
kill "$pid"; wait "$pid" 2>/dev/null
python3 - "$XDG_CONFIG_HOME/orvi/defaults.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["orvi.shell.splitByNotch"] = False
json.dump(data, open(path, "w"))
PY
start_with_pill
grab_and_drag "$second" 756 30
wait_for '[ "$(frame_of "$second")" = "676 28 402 325" ]' || fail "the window did not follow the drag to the pill: $(frame_of "$second")"
# Proves a negative: held a second at the pill, trembling, the window shows no tray.
for _ in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove_relative -- $tremble 0; tremble=$((-tremble)); sleep 0.1; done
screenshot split-off.png
tray_shown && fail "tray shown with the feature off"
xdotool mouseup 1
echo "feature off: no tray"
