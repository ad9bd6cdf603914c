#!/usr/bin/env bash
# A menu open in the panel: in the clipboard tab, "⋯" opens its menu; Esc closes the menu and leaves
# the panel open, the next Esc closes the panel, and the closed pill then looks as it did before the
# panel opened (no piece of the menu left drawn over it). Screenshots go to build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
# No welcome alert, and no mascot: the closed pill is the same picture from one moment to the next.
mkdir -p "$XDG_CONFIG_HOME/orvi"
printf '{"orvi.shell.onboardingDone": true, "orvi.shell.tolpaEnabled": false}\n' >"$XDG_CONFIG_HOME/orvi/defaults.json"
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
log=$(mktemp); shots=$(mktemp -d)
start_virtual_display 1512x982x24
trap 'kill -9 ${pid:-} 2>/dev/null; stop_virtual_display; rm -rf "$log" "$shots"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

# The panel hanging from the top edge as "WxH+X+Y" (the pill or the open panel).
panel() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 40) print w "x" h "+" x "+" y}'
  done | head -1
}
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }
# Pixels that differ between two shots within the geometry $3 ("WxH+X+Y"), colours 8 % apart or more.
differing() {
  convert "$1" -crop "$3" +repage "$shots/a.png" && convert "$2" -crop "$3" +repage "$shots/b.png" \
    && compare -metric AE -fuzz 8% "$shots/a.png" "$shots/b.png" null: 2>&1 | cut -d' ' -f1
}
shoot() { import -window root "$shots/$1.png"; }

"$orvi" >>"$log" 2>&1 &
pid=$!
wait_for '[ -n "$(panel)" ]' || fail "no pill"
pill=$(panel)
px=$(echo "$pill" | cut -d+ -f2); pw=$(echo "$pill" | cut -dx -f1)
# The pill as it sits closed, once drawn.
sleep 1
shoot pill-before

# Hover opens the panel; a click in it gives it the keyboard; Ctrl+3 brings the clipboard.
xdotool mousemove $(( px + pw / 2 )) 14
wait_for '[ "$(panel | cut -dx -f1)" -ge 380 ]' || fail "panel did not open: $(panel)"
open=$(panel)
ox=$(echo "$open" | cut -d+ -f2); ow=$(echo "$open" | cut -dx -f1)
xdotool mousemove $(( ox + 150 )) 88 click 1
wait_for '[ "$(active_name)" = Orvi ]' || fail "a click into the panel did not give it the keyboard"
xdotool key ctrl+3
sleep 0.8
shoot tab

# "⋯" sits at the right end of the search row; its menu opens under it, leftwards.
mx=$(( ox + ow - 32 )); my=83
xdotool mousemove "$mx" "$my" click 1
menu_area="220x80+$(( mx - 230 ))+$(( my + 14 ))"
wait_for 'shoot menu; [ "$(differing "$shots/tab.png" "$shots/menu.png" "$menu_area")" -gt 800 ]' \
  || fail "the menu did not open"
cp "$shots/menu.png" "$artifacts/panel-menu-open.png"
echo "menu open under \"⋯\""

# Esc closes the menu; the panel stays open.
xdotool key Escape
wait_for 'shoot menu-closed; [ "$(differing "$shots/tab.png" "$shots/menu-closed.png" "$menu_area")" -lt 100 ]' \
  || fail "Esc did not close the menu: $(differing "$shots/tab.png" "$shots/menu-closed.png" "$menu_area") pixels differ"
[ "$(panel)" = "$open" ] || fail "the Esc that closed the menu closed the panel too: $(panel)"
echo "Esc closed the menu, the panel stayed open"

# The next Esc closes the panel; the pill is drawn as before, with nothing of the menu on it.
xdotool key Escape
wait_for '[ "$(panel)" = "$pill" ]' || fail "the second Esc did not close the panel: $(panel)"
xdotool mousemove 900 700
sleep 1
shoot pill-after
cp "$shots/pill-after.png" "$artifacts/panel-menu-closed-pill.png"
pill_area="$(echo "$pill" | cut -d+ -f1)+$px+0"
changed=$(differing "$shots/pill-before.png" "$shots/pill-after.png" "$pill_area")
[ "$changed" -lt 20 ] || fail "the closed pill changed after the menu: $changed pixels differ in $pill_area"
echo "closed pill as before the menu ($changed pixels differ)"
