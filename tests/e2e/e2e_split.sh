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
e2e_display
trap 'e2e_exit ${client:-} ${other:-} ${term:-}' EXIT

tray_shown() { visible_windows | grep -q '^740x'; }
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
# Presses on the title bar of window $1 and drags the pointer to $2,$3 in ten steps.
grab_and_drag() {
  local f fx fy tx ty
  f=$(frame_of "$1"); fx=$(echo "$f" | cut -d' ' -f1); fy=$(echo "$f" | cut -d' ' -f2)
  fx=$((fx + 80)); fy=$((fy + 8))
  xdotool mousemove "$fx" "$fy"; sleep 0.2
  xdotool mousedown 1; sleep 0.2
  for s in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove $((fx + ($2 - fx) * s / 10)) $((fy + ($3 - fy) * s / 10)); sleep 0.05
  done
}
start_with_pill() {
  start_orvi
  wait_for '[ -n "$(visible_windows)" ]' || fail "no pill"
  sleep 1
}

start_with_pill
"$client_bin" 300 300 400 300 janela >>"$log" 2>&1 &
client=$!
wait_for '[ -n "$(client_window $client)" ]' || fail "client window did not appear"
win=$(client_window $client)
sleep 0.5
echo "client frame: $(frame_of "$win")"

# 1. To the top centre: the tray shows; over the left thumbnail and drop.
grab_and_drag "$win" 756 30
wait_for tray_shown || fail "tray did not show: $(visible_windows)"
xdotool mousemove 700 60; sleep 0.1; xdotool mousemove 500 80
sleep 0.8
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
wait_for '[ -n "$(client_window $other)" ]' || fail "second client window did not appear"
second=$(client_window $other)
sleep 0.5
grab_and_drag "$second" 756 30
wait_for tray_shown || fail "tray did not show for the second window"
for s in 1 2 3 4 5; do xdotool mousemove $((756 + 70 * s)) $((30 + 110 * s)); sleep 0.05; done
sleep 0.3
before=$(frame_of "$second")
xdotool mouseup 1
sleep 1
after=$(frame_of "$second")
[ "$before" = "$after" ] || fail "window moved after a drop away from the tray: $before -> $after"
[ "$(echo "$after" | cut -d' ' -f3-)" = "402 325" ] || fail "window resized: $after"
wait_for '! tray_shown' || fail "tray still shown after the drop elsewhere"
echo "dropped elsewhere, left as it was: $after"

# 3. Beside Orvi's own window: an xterm on top of the settings window, grabbed by a point of its title
# bar that lies over the settings window, shows the tray all the same; dropped on the left half it
# sits below the pill, its title bar clear of it.
pill=$(visible_windows | awk -F'[x+]' '$4 == 0 && $1 > 40 && $1 < 740' | head -1)
[ -n "$pill" ] || fail "no pill: $(visible_windows)"
px=$(echo "$pill" | cut -d+ -f2); pw=$(echo "$pill" | cut -dx -f1)
xdotool mousemove $(( px + pw / 2 )) 14
open_panel() { visible_windows | awk -F'[x+]' '$1 == 520 && $2 == 320 && $4 == 0' | head -1; }
wait_for '[ -n "$(open_panel)" ]' || fail "panel did not open at its full size: $(visible_windows)"
open=$(open_panel)
xdotool mousemove $(( $(echo "$open" | cut -d+ -f2) + 150 )) 88 click 1
sleep 0.3
xdotool key ctrl+comma
wait_for '[ -n "$(settings_window)" ]' 300 || fail "the settings window did not open"
xdotool windowmove "$(settings_window)" 200 150
xdotool mousemove 900 900
xterm -geometry 60x16+400+420 -T "terminal" >>"$log" 2>&1 &
term=$!
wait_for '[ -n "$(client_window $term)" ]' || fail "xterm did not appear"
termwin=$(client_window $term)
sleep 0.5
echo "settings window: $(frame_of "$(settings_window)"), xterm on top: $(frame_of "$termwin")"
grab_and_drag "$termwin" 756 30
wait_for tray_shown || { screenshot split-over-settings.png; fail "tray did not show for a window over the settings window"; }
xdotool mousemove 700 60; sleep 0.1; xdotool mousemove 500 80
sleep 0.5
xdotool mouseup 1
# xterm keeps its height a whole number of lines: it may end a few pixels short of the bottom.
on_left_half_below_pill() {
  local f; f=$(frame_of "$termwin")
  [ "$(echo "$f" | cut -d' ' -f1-3)" = "0 24 756" ] && [ "$(echo "$f" | cut -d' ' -f4)" -gt 930 ] \
    && [ "$(echo "$f" | cut -d' ' -f4)" -le 958 ]
}
wait_for on_left_half_below_pill || fail "xterm not on the left half below the pill: $(frame_of "$termwin")"
wait_for '! tray_shown' || fail "tray still shown after the drop"
sleep 0.8
screenshot split-over-settings.png
echo "over the settings window: tray shown, dropped below the pill at $(frame_of "$termwin")"
kill_own "$term" 2>/dev/null

# 4. Switched off: no tray.
kill_own "$pid"; wait "$pid" 2>/dev/null
python3 - "$XDG_CONFIG_HOME/orvi/defaults.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["orvi.shell.splitByNotch"] = False
json.dump(data, open(path, "w"))
PY
start_with_pill
grab_and_drag "$second" 756 30
sleep 1
screenshot split-off.png
tray_shown && fail "tray shown with the feature off"
xdotool mouseup 1
echo "feature off: no tray"
