#!/usr/bin/env bash
# A menu open in the panel: in the clipboard tab, "⋯" opens its menu; Esc closes the menu and leaves
# the panel open. In the calculator, "Exemplos" opens its card; Esc closes the card and leaves the
# panel open. The next Esc closes the panel, and the closed pill then looks as it did before the
# panel opened (no piece of the menu or the card left drawn over it). Screenshots go to
# build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
# No welcome alert, and no mascot: the closed pill is the same picture from one moment to the next.
orvi_defaults '{"orvi.shell.onboardingDone": true, "orvi.shell.tolpaEnabled": false}'
shots="$work/shots"; mkdir -p "$shots"
e2e_display
trap 'e2e_exit' EXIT

# Pixels that differ between two shots within the geometry $3 ("WxH+X+Y"), colours 8 % apart or more.
differing() {
  convert "$1" -crop "$3" +repage "$shots/a.png" && convert "$2" -crop "$3" +repage "$shots/b.png" \
    && compare -metric AE -fuzz 8% "$shots/a.png" "$shots/b.png" null: 2>&1 | cut -d' ' -f1
}
shoot() { import -window root "$shots/$1.png"; }
# The shot's pixel X,Y is dark, as the closed pill is drawn.
dark_at() { [ "$(convert "$shots/$1.png" -format "%[fx:int(255*p{$2,$3}.intensity)]" info:)" -lt 60 ]; }

# The tabs' controls are found as a screen reader finds them, through the accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_orvi
wait_for '[ -n "$(panel)" ]' || fail "no pill"
pill=$(panel)
px=$(echo "$pill" | cut -d+ -f2); pw=$(echo "$pill" | cut -dx -f1)
pill_area="$(echo "$pill" | cut -d+ -f1)+$px+0"
# The pill as it sits closed, once drawn.
wait_for 'shoot pill-before; dark_at pill-before $(( px + pw / 2 )) 12' || fail "the pill at $pill is not drawn"
screen_settles "$pill_area" || fail "the pill did not come to rest"
shoot pill-before

# Hover opens the panel; a click in it gives it the keyboard; Ctrl+3 brings the clipboard.
hover_open_panel
click_into_panel 150 88
xdotool key ctrl+3
wait_for "control_shown 'push button' 'Filtro: Tudo'" || fail "Ctrl+3 did not bring the clipboard tab: $(controls | tail -30)"
screen_settles "$open" || fail "the clipboard tab did not come to rest"
shoot tab

# "⋯" sits at the right end of the search row; its menu opens under it, leftwards.
mx=$(( ox + ow - 32 )); my=83
xdotool mousemove "$mx" "$my" click 1
menu_area="220x80+$(( mx - 230 ))+$(( my + 14 ))"
wait_for 'shoot menu; [ "$(differing "$shots/tab.png" "$shots/menu.png" "$menu_area")" -gt 800 ]' \
  || fail "the menu did not open"
screen_settles "$menu_area" || fail "the open menu did not come to rest"
screenshot panel-menu-open.png
echo "menu open under \"⋯\""

# Esc closes the menu; the panel stays open.
xdotool key Escape
wait_for 'shoot menu-closed; [ "$(differing "$shots/tab.png" "$shots/menu-closed.png" "$menu_area")" -lt 100 ]' \
  || fail "Esc did not close the menu: $(differing "$shots/tab.png" "$shots/menu-closed.png" "$menu_area") pixels differ"
[ "$(panel)" = "$open" ] || fail "the Esc that closed the menu closed the panel too: $(panel)"
echo "Esc closed the menu, the panel stayed open"

# Ctrl+5 brings the calculator; "Exemplos" opens its card of examples, drawn over the keys.
xdotool key ctrl+5
wait_for "control_shown 'push button' Exemplos" || fail "Ctrl+5 did not bring the calculator: $(controls | tail -30)"
xdotool mousemove "$cx" "$cy" click 1
wait_for "control_shown 'push button' '15% de 340'" || fail "\"Exemplos\" did not open its card: $(controls | tail -30)"
screen_settles "$open" || fail "the open card did not come to rest"
screenshot panel-examples-open.png
echo "card of examples open"

# Esc closes the card; the panel stays open.
xdotool key Escape
wait_for "! control_shown 'push button' '15% de 340'" || fail "Esc did not close the card of examples: $(controls | tail -30)"
# Whatever the key set moving (the card's fade, a closing panel) has come to rest.
screen_settles "$open" || fail "the panel did not come to rest after Esc"
[ "$(panel)" = "$open" ] || fail "the Esc that closed the card of examples closed the panel: $(panel)"
control_shown 'push button' Exemplos || fail "the panel no longer shows the calculator: $(controls | tail -30)"
echo "Esc closed the card of examples, the panel stayed open"

# The next Esc closes the panel; the pill is drawn as before, with nothing of the menu or the card on it.
xdotool key Escape
wait_for '[ "$(panel)" = "$pill" ]' || fail "the second Esc did not close the panel: $(panel)"
xdotool mousemove 900 700
wait_for 'shoot pill-after; changed=$(differing "$shots/pill-before.png" "$shots/pill-after.png" "$pill_area"); [ "$changed" -lt 20 ]' \
  || fail "the closed pill changed after the menu and the card: $changed pixels differ in $pill_area"
cp "$shots/pill-after.png" "$artifacts/panel-menu-closed-pill.png"
echo "closed pill as before the menu and the card ($changed pixels differ)"
