#!/usr/bin/env bash
# Plasma's global-shortcut service (kglobalaccel5, as an X11 session of Plasma runs it) on a
# private bus: Orvi registers its shortcuts there with their names, the service's key press opens
# the panel once (Orvi holds no X11 grab of its own beside it), and a shortcut changed in the
# desktop's settings becomes Orvi's: stored, and the new keys open the panel.
set -u
orvi="$1"; root="$2"; client="$3"
unset DISPLAY
. "$root/tests/e2e/lib-e2e.sh"
e2e_private_bus "$0" "$@"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
log="$work/orvi.log"
e2e_display
# The first key xdotool types makes XTest's keyboard the source of the core keyboard, and the server
# tells every client its mapping changed: the service then drops its grabs and takes them again,
# and a press in between is lost. Typed once now, before the service starts, that comes first.
xdotool key shift
trap 'kill_own -KILL ${pid:-} ${service:-} 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"

top_windows() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 1) print w "x" h "+" x}'
  done
}
# The panel at its full size, x=(1512-520)/2=496.
panel_open() { [ "$(top_windows)" = "520x320+496" ]; }
pill_only() { [ "$(top_windows)" = "64x28+724" ]; }
# Presses KEYS, as a user does; pressed_at is the clock's reading then, in ms.
press() {
  pressed_at=$(($(date +%s%N) / 1000000))
  xdotool key "$1"
}
# Proves a negative: a second handler of the same press (an X11 grab of Orvi's own beside the
# service's) would toggle the panel again within the time the press took to open it; as long again
# after the opening, it is still open.
stays_open() {
  local took=$(($(date +%s%N) / 1000000 - pressed_at))
  sleep "$((took / 1000)).$(printf '%03d' $((took % 1000)))"
  panel_open
}
accel() {
  gdbus call --session --timeout 5 --dest org.kde.kglobalaccel --object-path /kglobalaccel \
    --method "org.kde.KGlobalAccel.$1" "${@:2}"
}
# Asked of the bus itself: a call to the service's name before it owns it would have the bus start
# another one (the service is activatable), with no display.
service_up() {
  gdbus call --session --timeout 5 --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.kde.kglobalaccel | grep -q true
}
toggle_id="['orvi', 'togglePanel', 'Orvi', 'Abrir/fechar o painel']"
# Whether the keys are grabbed on the X server (the service's grab is taken after its registry
# answers): KEYSYM and a modifier mask (Control 4, Mod1 8, Mod4 64).
grabbed() { "$client" grabbed "$(xmodmap -pke | awk -v k="$1" '$4 == k {print $2; exit}')" "$2"; }

command -v kglobalaccel5 >/dev/null || fail "kglobalaccel5 is not installed (scripts/deps installs it)"
kglobalaccel5 >>"$log" 2>&1 &
service=$!
wait_for service_up || fail "kglobalaccel5 did not start"

"$orvi" >>"$log" 2>&1 &
pid=$!
wait_for pill_only || fail "no pill: $(top_windows)"
# Ctrl+Alt+Meta+Space is 0x1c000020 in the service's numbering.
wait_for '[ "$(accel shortcutKeys "$toggle_id")" = "([([469762080, 0, 0, 0],)],)" ]' \
  || fail "togglePanel is not registered with its keys: $(accel shortcutKeys "$toggle_id" 2>&1)"
actions=$(accel allActionsForComponent "['orvi']")
for label in 'Abrir/fechar o painel' 'Abrir o Clipboard' 'Colar como texto simples'; do
  grep -q "'$label'" <<<"$actions" || fail "the desktop's settings do not list \"$label\": $actions"
done
echo "registered: togglePanel, openClipboard and pastePlainText, with their names"

wait_for 'grabbed space 76' || fail "Ctrl+Alt+Super+Space is not grabbed on the X server"
press ctrl+alt+super+space
wait_for panel_open 300 || fail "the service's key press did not open the panel: $(top_windows)"
stays_open || fail "the panel closed again at once: the keys fired twice"
xdotool key ctrl+alt+super+space
wait_for pill_only || fail "the second press did not close the panel: $(top_windows)"
echo "the service's key press opens the panel, once"

# The desktop's settings set Ctrl+Alt+K (0x0c00004b) as they do for another program's shortcut.
accel setForeignShortcutKeys "$toggle_id" "[([201326667, 0, 0, 0],)]" >/dev/null \
  || fail "the service refused the change"
wait_for 'grep -q "\"orvi.shortcut.togglePanel\": *\"Ctrl+Alt+K\"" "$XDG_CONFIG_HOME/orvi/defaults.json"' \
  || fail "Orvi did not store the desktop's change: $(cat "$XDG_CONFIG_HOME/orvi/defaults.json")"
wait_for 'grabbed k 12' || fail "Ctrl+Alt+K is not grabbed on the X server"
press ctrl+alt+k
wait_for panel_open || fail "the new keys did not open the panel: $(top_windows)"
stays_open || fail "the panel closed again at once after the new keys"
echo "a change in the desktop's settings is Orvi's shortcut"

kill_own -TERM "$pid"
wait_for '! kill -0 $pid 2>/dev/null' || fail "Orvi did not end after SIGTERM"
wait "$pid" || fail "exit status $? after SIGTERM"
