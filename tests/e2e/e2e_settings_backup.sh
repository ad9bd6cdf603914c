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
store="$XDG_CONFIG_HOME/orvi/defaults.json"
e2e_display
start_tray
trap 'e2e_exit' EXIT
# The settings window's controls and the chooser's name field are found in the accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

chooser() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
# What the text field NAME of process PID holds, on screen, read as a screen reader does (the file
# chooser is a program of its own); fails while there is none.
field_text() { /usr/bin/python3 "$root/tests/e2e/accessible.py" "$1" text "$2" --text 2>/dev/null; }
# Sets cx, cy to the middle of the settings window's button NAME once it is on screen and still:
# the search scrolls the page to it.
button_still() {
  local before=${rect:-}
  control_shown 'push button' "$1" || return 1
  rect="$cx $cy"
  [ "$rect" = "$before" ]
}
wait_for_button() {
  rect=""
  wait_for "button_still '$1'" || fail "no \"$1\" at rest in the settings window: $(controls | tail -30)"
}

start_with_icon() {
  start_orvi
  wait_for '[ -n "$(tray_icon)" ]' || fail "no Orvi icon in the tray"
}
# The tray's "Ajustes…", then the settings search leads to the backup card, scrolled into view with
# "Exportar ajustes…" and "Importar ajustes…".
show_backup_card() {
  choose_from_menu 3
  wait_for '[ -n "$(settings_window)" ]' 300 || fail "the tray's Ajustes… showed no settings window"
  xdotool windowactivate --sync "$(settings_window)" 2>/dev/null || true
  # The search field, the one text field of the window's first page.
  wait_for "control_shown text ''" || fail "no search field in the settings window: $(controls | tail -30)"
  xdotool mousemove "$cx" "$cy" click 1
  xdotool type --delay 30 "backup"
  wait_for "control_shown 'push button' 'Exportar e importar ajustes (backup)'" \
    || fail "the search for backup found nothing: $(controls | tail -30)"
  xdotool mousemove "$cx" "$cy" click 1
  wait_for_button "Exportar ajustes…"
}
# Picks `path` in the chooser titled `title`: the name field holds the focus; Return accepts.
choose_file() {
  local title="$1" path="$2" dialog dialog_pid
  wait_for 'dialog=$(chooser "$title"); [ -n "$dialog" ]' || fail "no chooser titled $title"
  dialog_pid=$(xdotool getwindowpid "$dialog")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || true
  wait_for '[ "$(active_name)" = "$title" ] && field_text "$dialog_pid" "Nome do arquivo:" >/dev/null' \
    || fail "the chooser titled $title shows no name field with the keyboard"
  # Qt's own dialog speaks Portuguese: kept for a person to look at.
  [ "$title" != "Exportar ajustes do Orvi" ] || screenshot settings-backup-export-dialog.png
  # The pointer off the chooser: a completion list shown under it would take the Return for the
  # entry there.
  xdotool mousemove 0 981
  xdotool key ctrl+a
  xdotool type --delay 10 "$path"
  wait_for '[ "$(field_text "$dialog_pid" "Nome do arquivo:")" = "$path" ]' \
    || fail "the chooser's name field holds '$(field_text "$dialog_pid" "Nome do arquivo:")', not $path"
  xdotool key Return
  wait_for '[ -z "$(chooser "$title")" ]' || fail "the chooser titled $title stayed open"
}
export_to() {
  target="$1"
  wait_for_button "Exportar ajustes…"
  xdotool mousemove "$cx" "$cy" click 1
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

wait_for_button "Importar ajustes…"
xdotool mousemove "$cx" "$cy" click 1
choose_file "Importar ajustes do Orvi" "$work/changed.json"
# The preview opens under the card's buttons, past the window's edge: Orvi's log tells it is up.
previewed() {
  printf 'antes' | xclip -selection clipboard
  report | grep -q '\[backup\] prévia de importação: '
}
wait_for previewed 600 || fail "no import preview: $(report | grep -A12 '^Log recente')"
screenshot settings-backup-preview.png
xdotool windowactivate --sync "$(settings_window)" 2>/dev/null || true
xdotool key Return
wait_for 'grep -q "\"orvi.clipboard.retentionDays\": 30" "$store"' || fail "the import was not applied: $(cat "$store")"
wait_for "control_shown 'push button' 'Exportar ajustes…'" || fail "the backup card is not on screen: $(controls | tail -30)"
screenshot settings-backup-imported.png
export_to "$work/restored.json"
diff <(settings_of "$work/changed.json") <(settings_of "$work/restored.json") || fail "a setting did not come back"
echo "imported: every setting is back"
stop_orvi
