#!/usr/bin/env bash
# The settings backup round trip on a virtual desktop: a running Orvi whose settings were changed
# (module order and switches, a shortcut, the clipboard's retention and options, the panel, the
# pomodoro) exports them through the general page's backup card and the file chooser. With the
# settings back at their defaults, importing that file (preview, then "Aplicar estas mudanças")
# brings every setting back: a new export equals the first one but for its date. Screenshots go to
# build/<preset>/artifacts/ (settings-backup-*.png).
set -u
orvi="$1"; root="$2"
unset DISPLAY
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
work=$(mktemp -d)
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/orvi" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
artifacts="$(cd "$(dirname "$orvi")/.." && pwd)/artifacts"; mkdir -p "$artifacts"
log="$work/log"; store="$XDG_CONFIG_HOME/orvi/defaults.json"
start_virtual_display 1512x982x24
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
trap 'kill -9 ${pid:-} 2>/dev/null; kill $tray 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }
wait_for() { for _ in $(seq 1 100); do eval "$1" && return 0; sleep 0.1; done; return 1; }
tray_icon() {
  xwininfo -root -tree | awk '/"Orvi": \("orvi" "Orvi"\)/ {split($(NF-1), s, "[x+]"); if (s[1] <= 32 && s[2] <= 32 && s[1] > 4) print $NF}' | head -1
}
choose_from_menu() { choose_from_tray_menu "$(tray_icon)" "$1" || fail "the tray icon's click showed no menu"; }
settings_window() { xdotool search --onlyvisible --name '^Ajustes do Orvi$' 2>/dev/null | head -1; }
chooser() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# The settings window's top-left corner, "X Y".
origin() {
  xwininfo -id "$(settings_window)" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
# Clicks at a point given relative to the settings window.
click_at() {
  local o
  o=$(origin)
  xdotool mousemove $(( ${o% *} + $1 )) $(( ${o#* } + $2 )) click 1
}

start_orvi() {
  "$orvi" >>"$log" 2>&1 &
  pid=$!
  wait_for '[ -n "$(tray_icon)" ]' || fail "no Orvi icon in the tray"
  sleep 0.5
}
stop_orvi() {
  kill -TERM "$pid"
  wait "$pid"; rc=$?
  [ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
  pid=""
}
# The tray's "Ajustes…", then the settings search leads to the backup card, scrolled to the page's
# end: "Exportar ajustes…" and "Importar ajustes…" sit 390 px below the window's top.
show_backup_card() {
  choose_from_menu 3
  wait_for '[ -n "$(settings_window)" ]' || fail "the tray's Ajustes… showed no settings window"
  xdotool windowactivate --sync "$(settings_window)" 2>/dev/null || true
  sleep 0.5
  click_at 100 24
  xdotool type --delay 30 "backup"
  sleep 0.5
  click_at 400 90
  sleep 1
}
# Picks `path` in the chooser titled `title`: the name field holds the focus; Return accepts.
choose_file() {
  local title="$1" path="$2"
  wait_for '[ -n "$(chooser "$title")" ]' || fail "no chooser titled $title"
  xdotool windowactivate --sync "$(chooser "$title")" 2>/dev/null || true
  sleep 0.5
  # Qt's own dialog speaks Portuguese: kept for a person to look at.
  [ "$title" != "Exportar ajustes do Orvi" ] || import -window root "$artifacts/settings-backup-export-dialog.png"
  xdotool key ctrl+a
  xdotool type --delay 10 "$path"
  xdotool key Return
  # A completion list over an existing name takes the first Return.
  sleep 1
  [ -z "$(chooser "$title")" ] || xdotool key Return
  wait_for '[ -z "$(chooser "$title")" ]' || fail "the chooser titled $title stayed open"
}
export_to() {
  target="$1"
  click_at 302 390
  choose_file "Exportar ajustes do Orvi" "$target"
  wait_for '[ -s "$target" ]' || fail "nothing was exported to $target"
}
# The file's settings without the export's date.
settings_of() { grep -v '"exportedAt"' "$1"; }

cat >"$store" <<'JSON'
{
  "orvi.shell.onboardingDone": true,
  "orvi.module.order": ["home", "calculadora", "notas", "clipboard"],
  "orvi.module.enabled.notas": false,
  "orvi.shortcut.openClipboard": "Ctrl+Alt+K",
  "orvi.shortcut.pastePlainText": "Ctrl+Shift+F8",
  "orvi.clipboard.retentionDays": 30,
  "orvi.clipboard.pasteOnClick": true,
  "orvi.clipboard.ignoredApps": ["org.exemplo.Cofre", "org.keepassxc.keepassxc"],
  "orvi.shell.openTrigger": "click",
  "orvi.shell.panelWidth": 700,
  "orvi.notes.monospaced": true,
  "orvi.settings.pomodoro": {"$data": "POMODORO"}
}
JSON
pomodoro=$(printf '{"focusMinutes": 50, "cyclesBeforeLongBreak": 6, "autoStartNext": true}' | base64 -w0)
sed -i "s|POMODORO|$pomodoro|" "$store"

wait_for 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"' || fail "trayer did not start"
start_orvi
show_backup_card
import -window root "$artifacts/settings-backup-card.png"
export_to "$work/changed.json"
for line in '"calculadora",' '"notas": false' '"retentionDays": 30' '"pasteOnClick": true' '"org.exemplo.Cofre"' \
  '"openTrigger": "click"' '"panelWidth": 700' '"monospaced": true' '"focusMinutes": 50' '"cyclesBeforeLongBreak": 6' \
  '"name": "openClipboard"' '"name": "pastePlainText"'; do
  grep -qF "$line" "$work/changed.json" || fail "the export lacks $line: $(cat "$work/changed.json")"
done
echo "exported the changed settings ($(wc -c <"$work/changed.json") bytes)"
stop_orvi

# Reset: the settings file holds only the finished onboarding.
echo '{"orvi.shell.onboardingDone": true}' >"$store"
start_orvi
show_backup_card
export_to "$work/reset.json"
grep -qF '"retentionDays": 7' "$work/reset.json" || fail "the reset did not reset: $(cat "$work/reset.json")"
[ "$(settings_of "$work/reset.json")" != "$(settings_of "$work/changed.json")" ] || fail "the reset changed nothing"
echo "settings reset to their defaults"

click_at 444 390
choose_file "Importar ajustes do Orvi" "$work/changed.json"
sleep 1
import -window root "$artifacts/settings-backup-preview.png"
xdotool windowactivate --sync "$(settings_window)" 2>/dev/null || true
xdotool key Return
wait_for 'grep -q "\"orvi.clipboard.retentionDays\": 30" "$store"' || fail "the import was not applied: $(cat "$store")"
sleep 0.5
import -window root "$artifacts/settings-backup-imported.png"
export_to "$work/restored.json"
diff <(settings_of "$work/changed.json") <(settings_of "$work/restored.json") || fail "a setting did not come back"
echo "imported: every setting is back"
stop_orvi
