#!/usr/bin/env bash
# The settings backup round trip on a virtual desktop: a running Orvi whose settings were changed
# (module order and switches, a shortcut, the clipboard's retention and options, the panel, the
# pomodoro) exports them through the general page's backup card and the file chooser. With the
# settings back at their defaults, importing that file (preview, then "Aplicar estas mudanças")
# brings every setting back: a new export equals the first one but for its date. Screenshots go to
# build/<preset>/artifacts/ (settings-backup-*.png).
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
export HOME="$work/home"
mkdir -p "$HOME"
store="$XDG_CONFIG_HOME/orvi/defaults.json"
start_virtual_display 1512x982x24 || exit 1
start_tray
trap 'e2e_exit' EXIT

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

start_with_icon() {
  start_orvi
  wait_for '[ -n "$(tray_icon)" ]' || fail "no Orvi icon in the tray"
  sleep 0.5
}
# The tray's "Ajustes…", then the settings search leads to the backup card, scrolled to the page's
# end: "Exportar ajustes…" and "Importar ajustes…" sit 390 px below the window's top.
show_backup_card() {
  choose_from_menu 3
  wait_for '[ -n "$(settings_window)" ]' 300 || fail "the tray's Ajustes… showed no settings window"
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
  [ "$title" != "Exportar ajustes do Orvi" ] || screenshot settings-backup-export-dialog.png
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

start_with_icon
show_backup_card
screenshot settings-backup-card.png
export_to "$work/changed.json"
for line in '"calculadora",' '"notas": false' '"retentionDays": 30' '"pasteOnClick": true' '"org.exemplo.Cofre"' \
  '"openTrigger": "click"' '"panelWidth": 700' '"monospaced": true' '"focusMinutes": 50' '"cyclesBeforeLongBreak": 6' \
  '"name": "openClipboard"' '"name": "pastePlainText"'; do
  grep -qF "$line" "$work/changed.json" || fail "the export lacks $line: $(cat "$work/changed.json")"
done
echo "exported the changed settings ($(wc -c <"$work/changed.json") bytes)"
stop_orvi

# Reset: the settings file holds only the finished onboarding.
orvi_defaults '{"orvi.shell.onboardingDone": true}'
start_with_icon
show_backup_card
export_to "$work/reset.json"
grep -qF '"retentionDays": 7' "$work/reset.json" || fail "the reset did not reset: $(cat "$work/reset.json")"
[ "$(settings_of "$work/reset.json")" != "$(settings_of "$work/changed.json")" ] || fail "the reset changed nothing"
echo "settings reset to their defaults"

click_at 444 390
choose_file "Importar ajustes do Orvi" "$work/changed.json"
sleep 1
screenshot settings-backup-preview.png
xdotool windowactivate --sync "$(settings_window)" 2>/dev/null || true
xdotool key Return
wait_for 'grep -q "\"orvi.clipboard.retentionDays\": 30" "$store"' || fail "the import was not applied: $(cat "$store")"
sleep 0.5
screenshot settings-backup-imported.png
export_to "$work/restored.json"
diff <(settings_of "$work/changed.json") <(settings_of "$work/restored.json") || fail "a setting did not come back"
echo "imported: every setting is back"
stop_orvi
