#!/usr/bin/env bash
# Typing into a panel opened by hover: a click into the panel gives it the keyboard, Ctrl+5 and Ctrl+3
# bring tabs whose fields take the typing at once (the calculator's gives a result that Ctrl+C with
# nothing selected copies; the clipboard's search), the tray icon's menu
# opens over the still-open panel and "Fechar painel" closes it, handing the keyboard back to the
# window that had it; Ctrl+, opens the settings from the panel and Ctrl+Q quits from the settings
# window. A screenshot of the typed result goes to build/dev/artifacts/.
set -u
orvi="$1"; root="$2"; client_bin="$3"
if [ -z "${ORVI_E2E_BUS:-}" ]; then
  # A session bus of its own, so that the tray never reaches the host's.
  ORVI_E2E_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
# No welcome alert: it would take the keyboard first.
mkdir -p "$XDG_CONFIG_HOME/orvi"
printf '{"orvi.shell.onboardingDone": true}\n' >"$XDG_CONFIG_HOME/orvi/defaults.json"
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
log=$(mktemp)
. "$root/scripts/lib-display.sh"
start_virtual_display 1512x982x24
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
trap 'kill -9 ${pid:-} ${client:-} 2>/dev/null; kill $tray 2>/dev/null; stop_virtual_display; rm -f "$log"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

# The panel hanging from the top edge as "WxH+X+Y" (the pill or the open panel).
panel() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 40) print w "x" h "+" x "+" y}'
  done | head -1
}
tray_icon() {
  xwininfo -root -tree | awk '/"Orvi": \("orvi" "Orvi"\)/ {split($(NF-1), s, "[x+]"); if (s[1] <= 32 && s[2] <= 32 && s[1] > 4) print $NF}' | head -1
}
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }

tray_ready() { xwininfo -root -tree | grep -q '"panel": ("panel" "trayer")'; }
wait_for tray_ready || fail "trayer did not start"

# The application the user was typing in: an ordinary window with the keyboard.
"$client_bin" 100 300 500 300 janela >>"$log" 2>&1 &
client=$!
wait_for 'xdotool search --onlyvisible --pid $client >/dev/null 2>&1' || fail "client window did not appear"
win=$(xdotool search --onlyvisible --pid $client | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null
client_name=$(active_name)

"$orvi" >>"$log" 2>&1 &
pid=$!
wait_for '[ -n "$(panel)" ] && [ -n "$(tray_icon)" ]' || fail "no pill or no tray icon"
pill=$(panel)
px=$(echo "$pill" | cut -d+ -f2); pw=$(echo "$pill" | cut -dx -f1)

# Hover opens the panel; the calculator is the only tab. The keyboard stays with the client.
xdotool mousemove $(( px + pw / 2 )) 14
wait_for '[ "$(panel | cut -dx -f1)" -ge 380 ]' || fail "panel did not open: $(panel)"
sleep 0.5
[ "$(active_name)" = "$client_name" ] || fail "opening by hover took the keyboard"
open=$(panel)
ox=$(echo "$open" | cut -d+ -f2)
echo "open by hover: $open"

# The field sits below the tab's header, at the left of its row.
xdotool mousemove $(( ox + 150 )) 88 click 1
wait_for '[ "$(active_name)" = Orvi ]' || fail "a click into the panel did not give it the keyboard"
# Home, music, clipboard and notes come first: Ctrl+5 brings the calculator, whose field takes the
# typing at once.
xdotool key ctrl+5
sleep 0.5
printf 'antes' | xclip -selection clipboard
xdotool type --delay 40 '12*3'
sleep 0.5
import -window root "$artifacts/panel-keyboard-typed.png"
xdotool key ctrl+c
wait_for '[ "$(xclip -selection clipboard -o 2>/dev/null)" = 36 ]' \
  || fail "typed keys gave no result: clipboard '$(xclip -selection clipboard -o 2>/dev/null)'"
echo "typed 12*3 into the field: result 36"

# Ctrl+3 brings the clipboard, whose search takes the typing at once.
xdotool key ctrl+3
sleep 0.5
xdotool type --delay 40 'zq'
xdotool key ctrl+a ctrl+c
wait_for '[ "$(xclip -selection clipboard -o 2>/dev/null)" = zq ]' \
  || fail "typing after Ctrl+3 did not reach the search: clipboard '$(xclip -selection clipboard -o 2>/dev/null)'"
echo "typed into the clipboard's search right after Ctrl+3"

# With the keyboard, the pointer leaving no longer closes it.
xdotool mousemove 900 700
sleep 0.8
[ "$(panel)" = "$open" ] || fail "the panel closed when the pointer left: $(panel)"

# The tray menu opens over the open panel; its first item closes it.
at=$(tray_icon)
tx=$(echo "$at" | cut -d+ -f2); ty=$(echo "$at" | cut -d+ -f3)
xdotool mousemove $(( tx + 8 )) $(( ty + 8 )) click 1
sleep 0.8
[ "$(panel)" = "$open" ] || fail "the click on the tray icon closed the panel: $(panel)"
xdotool key Down Return
wait_for '[ "$(panel)" = "$pill" ]' || fail "\"Fechar painel\" did not close the panel: $(panel)"
wait_for '[ "$(active_name)" = "$client_name" ]' || fail "the keyboard did not go back: $(active_name)"
echo "tray menu over the open panel; \"Fechar painel\" closed it and the keyboard went back"

# The tray menu's keys work from Orvi's windows: Ctrl+, in the panel opens the settings, Ctrl+Q in
# the settings window quits.
xdotool mousemove $(( px + pw / 2 )) 14
wait_for '[ "$(panel | cut -dx -f1)" -ge 380 ]' || fail "panel did not open again: $(panel)"
xdotool mousemove $(( ox + 150 )) 88 click 1
wait_for '[ "$(active_name)" = Orvi ]' || fail "a click into the panel did not give it the keyboard"
xdotool key ctrl+comma
settings() { xdotool search --onlyvisible --name '^Ajustes do Orvi$' 2>/dev/null | head -1; }
wait_for '[ -n "$(settings)" ]' || fail "Ctrl+, in the panel did not open the settings"
wait_for '[ "$(active_name)" = "Ajustes do Orvi" ]' || xdotool windowactivate --sync "$(settings)" 2>/dev/null
xdotool key ctrl+q
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "Ctrl+Q in the settings window did not quit"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc after Ctrl+Q"
echo "Ctrl+, opened the settings from the panel; Ctrl+Q quit from the settings window"
