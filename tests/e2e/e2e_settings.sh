#!/usr/bin/env bash
# The settings window on a virtual desktop with a tray: the tray's "Ajustes…" shows it, closing it
# hides it while Orvi keeps running, the open panel's settings button shows the same one window
# again, and once another program destroys it the next "Ajustes…" makes it again. Screenshots of
# the window go to build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
e2e_display
start_tray
trap 'e2e_exit' EXIT

settings_count() { settings_windows | wc -l; }
# The settings window drawn: its first page's controls on screen, as a screen reader finds them.
settings_drawn() { control_shown 'page tab' Geral && control_shown 'combo box' Modo; }

# The panel's settings button is found in Orvi's accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_orvi
wait_for '[ -n "$(tray_icon)" ]' || fail "no Orvi icon in the tray"
wait_for '[ -n "$(alert_window)" ]' || fail "no welcome alert"
xdotool windowactivate --sync "$(alert_window)" 2>/dev/null || true
xdotool key Return
wait_for '[ -z "$(alert_window)" ]' || fail "the welcome alert did not close"

# Menu: Abrir painel, Ocultar agora, —, Ajustes…
choose_from_menu 3
wait_for '[ "$(settings_count)" -eq 1 ]' || fail "the tray's Ajustes… showed no settings window"
first=$(settings_windows)
geometry=$(xwininfo -id "$first" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h}')
[ "$geometry" = "820x560" ] || fail "the settings window is $geometry, not 820x560"
wait_for settings_drawn || fail "the settings window shows no page: $(controls | tail -30)"
screenshot e2e-settings-tray.png
echo "tray: one settings window ($geometry)"

xdotool windowactivate --sync "$first" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_for '[ "$(settings_count)" -eq 0 ]' || fail "closing did not hide the settings window"
kill -0 "$pid" 2>/dev/null || fail "Orvi ended when its settings window closed"
echo "closing hides the window; Orvi keeps running"

# The panel: the pointer on the pill opens it; the settings button sits in its top row.
[ -n "$(panel)" ] || fail "no pill"
hover_open_panel
wait_for "control_shown 'push button' Ajustes" || fail "no settings button in the open panel: $(controls | tail -30)"
screenshot e2e-settings-panel.png
xdotool mousemove "$cx" "$cy" click 1
wait_for '[ "$(settings_count)" -eq 1 ]' || fail "the panel's settings button showed no settings window"
[ "$(settings_windows)" = "$first" ] || fail "the panel's button made a second window"
wait_for settings_drawn || fail "the settings window shown again draws no page: $(controls | tail -30)"
screenshot e2e-settings-panel-button.png
echo "panel button at $cx,$cy shows the same window"

# Another program destroys the window's X window, as a window manager's close may.
"$client" destroy "$first" || fail "could not destroy the settings window"
wait_for '[ "$(settings_count)" -eq 0 ]' || fail "the destroyed settings window still counts as shown"
kill -0 "$pid" 2>/dev/null || fail "Orvi ended when its settings window was destroyed"
choose_from_menu 3
wait_for '[ "$(settings_count)" -eq 1 ]' || fail "the tray's Ajustes… did not make the window again"
remade=$(settings_windows)
[ "$remade" != "$first" ] || fail "the destroyed window id came back"
wait_for settings_drawn || fail "the settings window made again draws no page: $(controls | tail -30)"
screenshot e2e-settings-remade.png
echo "a destroyed settings window is made again by Ajustes…"

stop_orvi
