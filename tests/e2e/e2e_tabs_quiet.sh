#!/usr/bin/env bash
# Every tab of the panel shown for the first time (Início, Música, Clipboard, Notas, Calculadora,
# then Música again), the settings window opened and Orvi quit: the whole run prints no QML warning
# or error (a TypeError of a view reading a missing object, a failed binding, a console line). Each
# tab's screenshot goes to build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
unset DISPLAY
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
work=$(mktemp -d)
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/orvi"
# No welcome alert: it would take the keyboard first.
printf '{"orvi.shell.onboardingDone": true}\n' >"$XDG_CONFIG_HOME/orvi/defaults.json"
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
log="$work/log"
trap 'kill -9 ${pid:-} 2>/dev/null; kill ${tray:-} 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; cat "$log" 2>/dev/null; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

start_virtual_display 1512x982x24
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
wait_for 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"' || fail "trayer did not start"

# The panel hanging from the top edge as "WxH+X+Y" (the pill or the open panel).
panel() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 40) print w "x" h "+" x "+" y}'
  done | head -1
}
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }
shot() { import -window root -crop "$open" png:- 2>/dev/null | md5sum; }

"$orvi" >"$log" 2>&1 &
pid=$!
wait_for '[ -n "$(panel)" ]' || fail "no pill"
pill=$(panel)
px=$(echo "$pill" | cut -d+ -f2); pw=$(echo "$pill" | cut -dx -f1)

# Hover opens the panel on Início; a click into it gives it the keyboard. The click lands on the
# empty corner under the link tiles (a click on what plays would bring the Music tab).
xdotool mousemove $(( px + pw / 2 )) 14
wait_for '[ "$(panel | cut -dx -f1)" -ge 380 ]' || fail "panel did not open: $(panel)"
open=$(panel)
ox=$(echo "$open" | cut -d+ -f2); ow=$(echo "$open" | cut -dx -f1)
xdotool mousemove $(( ox + ow - 100 )) 250 click 1
wait_for '[ "$(active_name)" = Orvi ]' || fail "a click into the panel did not give it the keyboard"
import -window root -crop "$open" "$artifacts/tabs-1.png"

# Música, Clipboard, Notas, Calculadora, Música again, Início: each replaces what the panel shows.
for digit in 2 3 4 5 2 1; do
  before=$(shot)
  xdotool key "ctrl+$digit"
  wait_for '[ "$(shot)" != "$before" ]' || fail "Ctrl+$digit changed nothing in the panel"
  import -window root -crop "$open" "$artifacts/tabs-$digit.png"
done
echo "every tab shown: Início, Música, Clipboard, Notas, Calculadora, Música again, Início"

# The settings window's first showing, then Ctrl+Q from it: the views go away as they do at a quit.
xdotool key ctrl+comma
settings() { xdotool search --onlyvisible --name '^Ajustes do Orvi$' 2>/dev/null | head -1; }
wait_for '[ -n "$(settings)" ]' || fail "Ctrl+, in the panel did not open the settings"
wait_for '[ "$(active_name)" = "Ajustes do Orvi" ]' || xdotool windowactivate --sync "$(settings)" 2>/dev/null
xdotool key ctrl+q
wait_for '! kill -0 "$pid" 2>/dev/null' || fail "Ctrl+Q in the settings window did not quit"
wait "$pid"; rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit status $rc after Ctrl+Q"

# Qt prints a view's faults as "<url>.qml:<line>: …", console output as "qml: …".
quirks=$(grep -E '\.qml(:[0-9]+)+|TypeError|ReferenceError|^qml: |^QML ' "$log")
[ -z "$quirks" ] || fail "QML printed $(echo "$quirks" | wc -l) warning line(s):
$quirks"
echo "no QML warning from start to quit"
