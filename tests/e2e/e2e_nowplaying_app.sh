#!/usr/bin/env bash
# The running Orvi follows a real MPRIS player on a private session bus: its diagnostics report
# (copied from the tray menu) names mpv as the player the system elected, playing, then paused;
# the adapter's stream child runs beside Orvi and ends with it.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
# No welcome alert in the way of the tray menu.
orvi_defaults '{"orvi.shell.onboardingDone": true}'
e2e_display
trap 'e2e_exit ${player:-}' EXIT

fail() { echo "FAIL: $*"; echo "--- orvi"; cat "$log"; echo "--- report"; cat "$work/report" 2>/dev/null; exit 1; }
# Copies the report and keeps it in $work/report.
copy_report() {
  printf 'antes' | xclip -selection clipboard
  report >"$work/report"
}
# The report, copied again until it holds the line.
report_shows() {
  local line="$1"
  wait_for 'copy_report || fail "no report on the clipboard"; grep -qxF -- "$line" "$work/report"'
}

command -v mpv >/dev/null && command -v playerctl >/dev/null || fail "mpv or playerctl missing"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 vol 0.1 || fail "sox"
mpv --no-video --ao=null --loop-file=inf --force-media-title="Faixa do Teste" "$work/tone.wav" >/dev/null 2>&1 &
player=$!
wait_for 'playerctl -p mpv status >/dev/null 2>&1' || fail "mpv did not appear on the bus"

start_tray
start_orvi
wait_for '[ -n "$(tray_icon)" ]' || fail "no Orvi icon in the tray"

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
quit_from_tray
wait_for "! kill -0 $adapter 2>/dev/null" || fail "the adapter outlived Orvi"
echo "quit: the adapter's stream ended with Orvi"
echo "ok"
