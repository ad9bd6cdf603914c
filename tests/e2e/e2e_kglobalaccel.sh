#!/usr/bin/env bash
# Plasma's global-shortcut service (kglobalaccel5, as an X11 session of Plasma runs it) on a
# private bus: Orvi registers its shortcuts there with their names, the service's key press opens
# the panel once (Orvi holds no X11 grab of its own beside it), and a shortcut changed in the
# desktop's settings becomes Orvi's: stored, and the new keys open the panel. A sequence of two
# chords set there, which Orvi's shortcut (one combination) cannot hold, shows in Orvi's settings
# and in its log, fires the panel, and is never stored as no shortcut, then or at the next start.
# Screenshot of the settings in build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
e2e_display
# The first key xdotool types makes XTest's keyboard the source of the core keyboard, and the server
# tells every client its mapping changed: the service then drops its grabs and takes them again,
# and a press in between is lost. Typed once now, before the service starts, that comes first.
xdotool key shift
# The settings and the diagnostics report are reached from the tray's menu.
start_tray
trap 'e2e_exit ${service:-}' EXIT
orvi_defaults '{"orvi.shell.onboardingDone": true}'
# The recorder in the settings is found in Orvi's accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# The panel at its full size, x=(1512-520)/2=496; the pill alone (the tray's icon is narrower).
panel_open() { [ "$(panel)" = "520x320+496+0" ]; }
pill_only() { [ "$(panel)" = "64x28+724+0" ]; }
# Presses KEYS, as a user does; pressed_at is the clock's reading then, in ms.
press() {
  pressed_at=$(($(date +%s%N) / 1000000))
  xdotool key "$@"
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

start_orvi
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

# The desktop's settings set the sequence Ctrl+K, then Ctrl+L (0x0400004b, 0x0400004c), as they do.
accel setForeignShortcutKeys "$toggle_id" "[([67108939, 67108940, 0, 0],)]" >/dev/null \
  || fail "the service refused the sequence"
sequence_held() { [ "$(accel shortcutKeys "$toggle_id")" = "([([67108939, 67108940, 0, 0],)],)" ]; }
sequence_held || fail "the service does not hold the sequence: $(accel shortcutKeys "$toggle_id" 2>&1)"
stored() { grep -o '"orvi.shortcut.togglePanel": *"[^"]*"' "$XDG_CONFIG_HOME/orvi/defaults.json"; }
told='o Plasma guarda para togglePanel uma sequência de teclas ("Ctrl+K, Ctrl+L")'
wait_for 'r=$(report) && grep -qF "$told" <<<"$r"' \
  || fail "the log does not tell the sequence (stored: $(stored); its shortcut lines: $(grep -F '[atalhos]' <<<"${r:-}"))"
[ "$(stored)" = '"orvi.shortcut.togglePanel": "Ctrl+Alt+K"' ] \
  || fail "the stored shortcut changed with the sequence: $(stored)"
echo "a sequence set in the desktop's settings is logged; the stored shortcut stays Ctrl+Alt+K"

# Orvi's settings show the sequence in the panel shortcut's recorder.
choose_from_menu 3
wait_for '[ -n "$(settings_window)" ]' || fail "the tray's Ajustes… showed no settings window"
wait_for "control_shown 'push button' 'Abrir/fechar o painel: Ctrl+K, Ctrl+L'" \
  || fail "the settings do not show the sequence: $(controls | grep -i 'painel')"
screenshot e2e-kglobalaccel-sequence.png "$(xwininfo -id "$(settings_window)" | awk '/Absolute upper-left X/ {x=$NF}
  /Absolute upper-left Y/ {y=$NF} /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')"
xdotool windowactivate --sync "$(settings_window)" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_for '[ -z "$(settings_window)" ]' || fail "the settings window did not close"
echo "the settings show Ctrl+K, Ctrl+L"

# The service fires the action on the sequence; Orvi opens the panel.
wait_for 'grabbed k 4' || fail "Ctrl+K is not grabbed on the X server"
press ctrl+k ctrl+l
wait_for panel_open || fail "the sequence did not open the panel: $(top_windows)"
xdotool key ctrl+k ctrl+l
wait_for pill_only || fail "the sequence again did not close the panel: $(top_windows)"
echo "the sequence opens and closes the panel"

# Started again, Orvi registers with its stored keys; the service keeps the sequence and answers
# with it: told again, still not stored as no shortcut, and left in the service.
stop_orvi
: >"$log"
start_orvi
wait_for pill_only || fail "no pill after the restart: $(top_windows)"
wait_for 'r=$(report) && grep -qF "$told" <<<"$r"' \
  || fail "the registration's answer does not tell the sequence (stored: $(stored); its shortcut lines: $(grep -F '[atalhos]' <<<"${r:-}"))"
[ "$(stored)" = '"orvi.shortcut.togglePanel": "Ctrl+Alt+K"' ] \
  || fail "the stored shortcut changed at the restart: $(stored)"
sequence_held || fail "the service lost the sequence: $(accel shortcutKeys "$toggle_id" 2>&1)"
echo "at the next start the sequence is told again and kept"

stop_orvi
