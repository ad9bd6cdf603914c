#!/usr/bin/env bash
# Every tab of the panel shown for the first time (Início, Música, Clipboard, Notas, Calculadora,
# then Música again), the settings window opened and Orvi quit: the whole run prints no QML warning
# or error (a TypeError of a view reading a missing object, a failed binding, a console line). Each
# tab's screenshot goes to build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
# No welcome alert: it would take the keyboard first.
orvi_defaults '{"orvi.shell.onboardingDone": true}'
trap 'e2e_exit' EXIT

e2e_display
start_tray

shot() { import -window root -crop "$open" png:- 2>/dev/null | md5sum; }

start_orvi
wait_for '[ -n "$(panel)" ]' || fail "no pill"

# Hover opens the panel on Início; a click into it gives it the keyboard. The click lands on the
# empty corner under the link tiles (a click on what plays would bring the Music tab).
hover_open_panel
click_into_panel $((ow - 100)) 250
screenshot tabs-1.png "$open"

# Música, Clipboard, Notas, Calculadora, Música again, Início: each replaces what the panel shows.
for digit in 2 3 4 5 2 1; do
  before=$(shot)
  xdotool key "ctrl+$digit"
  wait_for '[ "$(shot)" != "$before" ]' || fail "Ctrl+$digit changed nothing in the panel"
  screenshot "tabs-$digit.png" "$open"
done
echo "every tab shown: Início, Música, Clipboard, Notas, Calculadora, Música again, Início"

# The settings window's first showing, then Ctrl+Q from it: the views go away as they do at a quit.
quit_from_settings
wait_for '! kill -0 "$pid" 2>/dev/null' || fail "Ctrl+Q in the settings window did not quit"
wait "$pid"; rc=$?
pid=""
[ "$rc" -eq 0 ] || fail "exit status $rc after Ctrl+Q"

# Qt prints a view's faults as "<url>.qml:<line>: …", console output as "qml: …".
quirks=$(grep -E '\.qml(:[0-9]+)+|TypeError|ReferenceError|^qml: |^QML ' "$log")
[ -z "$quirks" ] || fail "QML printed $(echo "$quirks" | wc -l) warning line(s):
$quirks"
echo "no QML warning from start to quit"
