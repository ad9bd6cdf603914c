#!/usr/bin/env bash
# The settings window on a virtual desktop with a tray: the tray's "Ajustes…" shows it, closing it
# hides it while Orvi keeps running, the open panel's settings button shows the same one window
# again, and once another program destroys it the next "Ajustes…" makes it again. Screenshots of
# the window go to build/dev/artifacts/.
set -u
orvi="$1"; root="$2"; client="$3"
if [ -z "${ORVI_E2E_BUS:-}" ]; then
  ORVI_E2E_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
log=$(mktemp)
. "$root/scripts/lib-display.sh"
start_virtual_display 1512x982x24
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
trap 'kill -9 ${pid:-} 2>/dev/null; kill $tray 2>/dev/null; stop_virtual_display; rm -f "$log"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }

orvi_windows() {
  xwininfo -root -tree | awk '/"Orvi": \("orvi" "Orvi"\)/ {print $1, $(NF-1), $NF}'
}
tray_icon() { orvi_windows | awk '{split($2, s, "[x+]"); if (s[1] <= 32 && s[2] <= 32 && s[1] > 4) print $3}' | head -1; }
alert_window() { orvi_windows | awk '{split($2, s, "[x+]"); if (s[1] > 200 && s[2] > 100) print $1}' | head -1; }
# The visible settings windows, one id a line.
settings_windows() { xdotool search --onlyvisible --name '^Ajustes do Orvi$' 2>/dev/null; }
settings_count() { settings_windows | wc -l; }
# Orvi's windows hanging from the top edge: "WxH+X+Y" of the pill or the open panel.
top_window() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {if (y == 0 && w > 32) print w "x" h "+" x "+" y}'
  done | head -1
}

choose_from_menu() { choose_from_tray_menu "$(tray_icon)" "$1" || fail "the tray icon's click showed no menu"; }

wait_for 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"' || fail "trayer did not start"
"$orvi" >>"$log" 2>&1 &
pid=$!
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
sleep 0.5
import -window root "$artifacts/e2e-settings-tray.png"
echo "tray: one settings window ($geometry)"

xdotool windowactivate --sync "$first" 2>/dev/null || true
xdotool key --clearmodifiers alt+F4
wait_for '[ "$(settings_count)" -eq 0 ]' || fail "closing did not hide the settings window"
kill -0 "$pid" 2>/dev/null || fail "Orvi ended when its settings window closed"
echo "closing hides the window; Orvi keeps running"

# The panel: the pointer on the pill opens it; the settings button sits in its top row.
pill=$(top_window)
[ -n "$pill" ] || fail "no pill"
pw=$(echo "$pill" | cut -dx -f1); px=$(echo "$pill" | cut -d+ -f2)
xdotool mousemove $((px + pw / 2)) 10
wait_for '[ "$(top_window | cut -dx -f1)" -ge 380 ]' || fail "the panel did not open: $(top_window)"
sleep 0.5
import -window root "$artifacts/e2e-settings-panel.png"
panel=$(top_window)
w=$(echo "$panel" | cut -dx -f1); x0=$(echo "$panel" | cut -d+ -f2)
found=""
for y in 23 30 38 46; do
  for x in $(seq $((x0 + 20)) 10 $((x0 + w - 20))); do
    xdotool mousemove "$x" "$y" click 1
    sleep 0.05
    if [ "$(settings_count)" -ge 1 ]; then found="$x,$y"; break 2; fi
  done
done
[ -n "$found" ] || fail "no click in the panel's top row showed the settings window"
wait_for '[ "$(settings_count)" -eq 1 ]' || fail "more than one settings window"
[ "$(settings_windows)" = "$first" ] || fail "the panel's button made a second window"
sleep 0.5
import -window root "$artifacts/e2e-settings-panel-button.png"
echo "panel button at $found shows the same window"

# Another program destroys the window's X window, as a window manager's close may.
"$client" destroy "$first" || fail "could not destroy the settings window"
wait_for '[ "$(settings_count)" -eq 0 ]' || fail "the destroyed settings window still counts as shown"
kill -0 "$pid" 2>/dev/null || fail "Orvi ended when its settings window was destroyed"
choose_from_menu 3
wait_for '[ "$(settings_count)" -eq 1 ]' || fail "the tray's Ajustes… did not make the window again"
remade=$(settings_windows)
[ "$remade" != "$first" ] || fail "the destroyed window id came back"
sleep 0.5
import -window root "$artifacts/e2e-settings-remade.png"
echo "a destroyed settings window is made again by Ajustes…"

kill -TERM "$pid"
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
