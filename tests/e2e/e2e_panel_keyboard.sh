#!/usr/bin/env bash
# Typing into a panel opened by hover: a click into the panel gives it the keyboard, Ctrl+5 and Ctrl+3
# bring tabs whose fields take the typing at once (the calculator's gives a result that Ctrl+C with
# nothing selected copies; the clipboard's search), the tray icon's menu
# opens over the still-open panel and "Fechar painel" closes it, handing the keyboard back to the
# window that had it; Ctrl+, opens the settings from the panel and Ctrl+Q quits from the settings
# window. A screenshot of the typed result goes to build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
# A session bus of its own, so that the tray never reaches the host's.
e2e_enter "$0" "$@"
# No welcome alert: it would take the keyboard first.
orvi_defaults '{"orvi.shell.onboardingDone": true}'
e2e_display
start_tray
trap 'e2e_exit ${client:-}' EXIT

# The application the user was typing in: an ordinary window with the keyboard.
"$client_bin" 100 300 500 300 janela >>"$log" 2>&1 &
client=$!
wait_for 'xdotool search --onlyvisible --pid $client >/dev/null 2>&1' || fail "client window did not appear"
win=$(xdotool search --onlyvisible --pid $client | head -1)
xdotool windowactivate --sync "$win" 2>/dev/null
client_name=$(active_name)

# The tabs' controls are found as a screen reader finds them, through the accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_orvi
wait_for '[ -n "$(panel)" ] && [ -n "$(tray_icon)" ]' || fail "no pill or no tray icon"
pill=$(panel)

# Hover opens the panel; the calculator is the only tab. The keyboard stays with the client.
hover_open_panel
# A fixed time for the open panel to take the keyboard, which it must not.
sleep 0.5
[ "$(active_name)" = "$client_name" ] || fail "opening by hover took the keyboard"
echo "open by hover: $open"

# The field sits below the tab's header, at the left of its row.
click_into_panel 150 88
# Home, music, clipboard and notes come first: Ctrl+5 brings the calculator, whose field takes the
# typing at once.
xdotool key ctrl+5
wait_for "control_shown 'push button' Exemplos" || fail "Ctrl+5 did not bring the calculator: $(controls | tail -30)"
printf 'antes' | xclip -selection clipboard
xdotool type --delay 40 '12*3'
wait_for "control_shown 'push button' 'Resultado 36. Copiar'" || fail "the typed 12*3 shows no result 36: $(controls | tail -30)"
screen_settles "$open" || fail "the calculator did not come to rest"
screenshot panel-keyboard-typed.png
xdotool key ctrl+c
wait_for '[ "$(xclip -selection clipboard -o 2>/dev/null)" = 36 ]' \
  || fail "typed keys gave no result: clipboard '$(xclip -selection clipboard -o 2>/dev/null)'"
echo "typed 12*3 into the field: result 36"

# Ctrl+3 brings the clipboard, whose search takes the typing at once.
xdotool key ctrl+3
wait_for "control_shown text ''" || fail "Ctrl+3 did not bring the clipboard's search: $(controls | tail -30)"
xdotool type --delay 40 'zq'
xdotool key ctrl+a ctrl+c
wait_for '[ "$(xclip -selection clipboard -o 2>/dev/null)" = zq ]' \
  || fail "typing after Ctrl+3 did not reach the search: clipboard '$(xclip -selection clipboard -o 2>/dev/null)'"
echo "typed into the clipboard's search right after Ctrl+3"

# With the keyboard, the pointer leaving no longer closes it.
xdotool mousemove 900 700
# A fixed time for the panel to close, which it must not.
sleep 0.8
[ "$(panel)" = "$open" ] || fail "the panel closed when the pointer left: $(panel)"

# The tray menu opens over the open panel; its first item closes it.
open_tray_menu
[ "$(panel)" = "$open" ] || fail "the click on the tray icon closed the panel: $(panel)"
xdotool key Down Return
wait_for '[ "$(panel)" = "$pill" ]' || fail "\"Fechar painel\" did not close the panel: $(panel)"
wait_for '[ "$(active_name)" = "$client_name" ]' || fail "the keyboard did not go back: $(active_name)"
echo "tray menu over the open panel; \"Fechar painel\" closed it and the keyboard went back"

# The tray menu's keys work from Orvi's windows: Ctrl+, in the panel opens the settings, Ctrl+Q in
# the settings window quits.
hover_open_panel
click_into_panel 150 88
quit_from_settings
wait_for '! kill -0 "$pid" 2>/dev/null' || fail "Ctrl+Q in the settings window did not quit"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc after Ctrl+Q"
echo "Ctrl+, opened the settings from the panel; Ctrl+Q quit from the settings window"
