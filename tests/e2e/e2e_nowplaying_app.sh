#!/usr/bin/env bash
# The running Orvi follows a real MPRIS player on a private session bus: its diagnostics report
# (copied from the tray menu) names mpv as the player the system elected, playing, then paused;
# the adapter's stream child runs beside Orvi and ends with it.
set -u
orvi="$1"; root="$2"
. "$root/scripts/lib-display.sh"
on_private_session_bus "$0" "$@"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
mkdir -p "$XDG_CONFIG_HOME/orvi"
# No welcome alert in the way of the tray menu.
printf '{"orvi.shell.onboardingDone": true}\n' >"$XDG_CONFIG_HOME/orvi/defaults.json"
start_virtual_display 1512x982x24
trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
tray=$!
trap 'kill -9 ${pid:-} ${player:-} 2>/dev/null; kill $tray 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- orvi"; cat "$work/orvi.log"; echo "--- report"; cat "$work/report" 2>/dev/null; exit 1; }
wait_for() { for _ in $(seq 1 100); do "$@" && return 0; sleep 0.1; done; return 1; }

tray_icon() {
  xwininfo -root -tree | awk '/"Orvi": \("orvi" "Orvi"\)/ {print $(NF-1), $NF}' \
    | awk '{split($1, s, "[x+]"); if (s[1] <= 32 && s[2] <= 32 && s[1] > 4) print $2}' | head -1
}
has_icon() { [ -n "$(tray_icon)" ]; }
tray_ready() { xwininfo -root -tree | grep -q '"panel": ("panel" "trayer")'; }
# Opens the tray menu with a click on the icon and picks the n-th item with the arrow keys.
# Menu: Abrir painel, Ocultar agora, —, Ajustes…, Copiar diagnóstico, —, Sair do Orvi
choose_from_menu() { choose_from_tray_menu "$(tray_icon)" "$1" || fail "the tray icon's click showed no menu"; }
# Copies the report and keeps it in $work/report.
copy_report() {
  printf 'antes' | xclip -selection clipboard
  choose_from_menu 4
  for _ in $(seq 1 50); do
    xclip -selection clipboard -o >"$work/report" 2>/dev/null || true
    head -n 1 "$work/report" | grep -q '^Orvi — diagnóstico$' && return 0
    sleep 0.1
  done
  return 1
}
# The report, copied again until it holds the line.
report_shows() {
  for _ in $(seq 1 10); do
    copy_report || return 1
    grep -qxF -- "$1" "$work/report" && return 0
    sleep 0.5
  done
  return 1
}

command -v mpv >/dev/null && command -v playerctl >/dev/null || fail "mpv or playerctl missing"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 vol 0.1 || fail "sox"
mpv --no-video --ao=null --force-media-title="Faixa do Teste" "$work/tone.wav" >/dev/null 2>&1 &
player=$!
wait_for playerctl -p mpv status >/dev/null 2>&1 || fail "mpv did not appear on the bus"

wait_for tray_ready || fail "trayer did not start"
"$orvi" >"$work/orvi.log" 2>&1 &
pid=$!
wait_for has_icon || fail "no Orvi icon in the tray"

report_shows "  - App eleito pelo sistema: mpv (tocando)" || fail "the report does not show mpv playing"
grep -qxF "  - Estado do stream: ativo (recebendo dados)" "$work/report" || fail "the stream is not receiving"
grep -q '^  - Comando do stream: /usr/bin/perl .*/NowPlayingAdapter/nowplaying-adapter.pl .* stream --micros --debounce=150$' \
  "$work/report" || fail "no stream command in the report"
# Titles never reach the report.
grep -q "Faixa do Teste" "$work/report" && fail "the report shows the track's title"
echo "report: $(grep -F 'App eleito pelo sistema' "$work/report")"

playerctl -p mpv pause
report_shows "  - App eleito pelo sistema: mpv (pausado)" || fail "the report does not follow the pause"
echo "after the pause: $(grep -F 'App eleito pelo sistema' "$work/report")"

adapter=$(pgrep -P "$pid" -f 'nowplaying-adapter.pl' | head -1)
[ -n "$adapter" ] || fail "no adapter child under Orvi"
choose_from_menu 5
for _ in $(seq 1 30); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "still running after \"Sair do Orvi\""
wait "$pid"; rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc after \"Sair do Orvi\""
wait_for bash -c "! kill -0 $adapter 2>/dev/null" || fail "the adapter outlived Orvi"
echo "quit: the adapter's stream ended with Orvi"
echo "ok"
