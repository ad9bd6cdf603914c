#!/usr/bin/env bash
# With an XEmbed tray (trayer) on a virtual desktop: Orvi's icon appears in the tray, the welcome
# alert shows once and is answered with Return, "Copiar diagnóstico" puts the report on the
# clipboard (in Linux terms: the program's location, the desktop's coordinates, the appearance
# section), "Sair do Orvi" ends the program cleanly and takes the icon away; a second start shows
# no welcome alert; a start over a corrupt settings file shows its notice, and the welcome only once
# the notice is answered.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
# A session bus of its own, so that notifications and the tray never reach the host's.
e2e_enter "$0" "$@"
e2e_display
start_tray
trap 'e2e_exit' EXIT

alert_count() { orvi_tree_windows | awk '{split($2, s, "[x+]"); if (s[1] > 200 && s[2] > 100) n++} END {print n + 0}'; }
has_icon() { [ -n "$(tray_icon)" ]; }
has_no_icon() { [ -z "$(tray_icon)" ]; }
has_alert() { [ -n "$(alert_window)" ]; }
has_no_alert() { [ -z "$(alert_window)" ]; }
# Orvi's alert programs running, a notice's or the welcome's: each starts the moment Orvi asks for it.
alert_programs() { pgrep -P "$pid" -x orvi-dialogs | wc -l; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Sleeps until the clock reads MS (as now_ms gives it).
sleep_until() {
  local left=$(($1 - $(now_ms)))
  [ "$left" -le 0 ] || sleep "$((left / 1000)).$(printf '%03d' $((left % 1000)))"
}

# Sets icon_at to the clock's reading when the icon showed.
start_with_icon() {
  start_orvi
  wait_for has_icon || fail "no Orvi icon in the tray"
  icon_at=$(now_ms)
}

start_with_icon
echo "icon in the tray at $(tray_icon)"

wait_for has_alert || fail "no welcome alert"
# How long the welcome takes to show on this machine now: the pauses below that prove it does not
# show last twice that.
welcome_ms=$(($(now_ms) - icon_at))
alert=$(alert_window)
xdotool windowactivate --sync "$alert" 2>/dev/null || true
xdotool key Return
wait_for has_no_alert || fail "the welcome alert did not close on Return"
grep -q '"orvi.shell.onboardingDone": *true' "$XDG_CONFIG_HOME/orvi/defaults.json" \
  || fail "onboardingDone was not saved"
echo "welcome alert shown and answered"

printf 'antes' | xclip -selection clipboard
report=$(report) || fail "the clipboard holds no report: '$(xclip -selection clipboard -o 2>/dev/null)'"
echo "$report" | grep -q "^Arquitetura: $(uname -m)$" || fail "the report lacks the machine's architecture"
echo "$report" | grep -q "relatório\|Orvi iniciado" || fail "the report lacks the recent log"
foreign=$(echo "$report" | grep -nE 'macOS|\bMac\b|⌘|⌥|⌃|Dock|barra de menus|Ajustes do Sistema|Safari|AppleScript|Apple ?[Ee]vents?|\b[Nn]otch\b|tccutil|OSStatus|collectionBehavior|visibleFrame|safeArea|NSScreen|AXIsProcessTrusted|[Bb]undle id|Mission Control|Keychain|[0-9] pt\b|\(-17[0-9][0-9]\)' || true)
[ -z "$foreign" ] || fail "the report names another system: $foreign"
# The program's place, judged as Linux knows it, and the appearance section.
echo "$report" | grep -qF "  - Caminho do app: $orvi (pasta de build do projeto); id do app app.orvi.Orvi" \
  || fail "the report lacks the program's location: $(echo "$report" | grep 'Caminho do app')"
echo "$report" | grep -qx 'Aparência:' || fail "the report lacks its \"Aparência\" section"
echo "$report" | grep -q '^  - Abas: fallback material .*; sistema com vidro: não; SDK: Qt [0-9.]*$' || fail "the report lacks the tabs' line"
echo "$report" | grep -q '^  - Sem equivalente neste sistema: ' || fail "the report does not say what Linux lacks"
# The pill hangs from the top edge: in the desktop's coordinates its window starts at y=0.
echo "$report" | grep -qE '^  -   janela agora x=[0-9.]+ y=0 ' \
  || fail "the pill is not reported at the top edge: $(echo "$report" | grep 'janela agora')"
echo "diagnostics report on the clipboard ($(echo "$report" | wc -l) lines)"

quit_from_tray
wait_for has_no_icon || fail "the icon stayed in the tray"
echo "\"Sair do Orvi\" quit with status 0"

start_with_icon
# Proves a negative: twice as long after the icon as the first start's welcome took, there is
# neither its program nor its window.
sleep_until $((icon_at + 2 * welcome_ms))
[ "$(alert_programs)" -eq 0 ] && [ -z "$(alert_window)" ] || fail "the welcome alert showed again on the second start"
stop_orvi
echo "second start: no welcome alert within $((2 * welcome_ms)) ms; SIGTERM quit with status 0"

# A corrupt settings file is set aside and Orvi starts afresh: its notice shows first, alone; the
# welcome waits for it instead of covering it.
printf '{"orvi.shell.onboardingDone": tru' >"$XDG_CONFIG_HOME/orvi/defaults.json"
start_with_icon
wait_for has_alert || fail "no notice about the corrupt settings file"
# Proves a negative: twice as long after the icon as the first start's welcome took, the notice is
# still the one alert program and window.
sleep_until $((icon_at + 2 * welcome_ms))
[ "$(alert_programs)" -eq 1 ] || fail "$(alert_programs) alert programs at once over the corrupt settings file's notice"
[ "$(alert_count)" -eq 1 ] || fail "$(alert_count) alerts at once over the corrupt settings file's notice"
first_alert=$(alert_window)
# Each alert is a program of its own, whose window may take over the notice's freed window id.
first_pid=$(xdotool getwindowpid "$first_alert")
ls "$XDG_CONFIG_HOME/orvi/" | grep -q '^defaults.json.corrupt-' || fail "the corrupt file was not set aside"
xdotool windowactivate --sync "$first_alert" 2>/dev/null || true
xdotool key Return
another_alert() { local now; now=$(alert_window); [ -n "$now" ] && [ "$(xdotool getwindowpid "$now" 2>/dev/null)" != "$first_pid" ]; }
wait_for another_alert || fail "no welcome after the notice was answered"
[ "$(alert_count)" -eq 1 ] || fail "$(alert_count) alerts at once after the notice"
xdotool windowactivate --sync "$(alert_window)" 2>/dev/null || true
xdotool key Return
wait_for has_no_alert || fail "the welcome did not close on Return"
stop_orvi
echo "corrupt settings: the notice first, then the welcome, one at a time"
