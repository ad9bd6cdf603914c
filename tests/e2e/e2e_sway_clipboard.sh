#!/usr/bin/env bash
# The clipboard in a sway session (headless, with XWayland), read through sway's data-control:
# eight copies made with wl-copy 2.5 s apart while a Wayland window (foot) has the keyboard are each
# recorded once; then eight more, each looked for as soon as it is made.
# Counted through the diagnostics report, asked for from the tray menu over D-Bus.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
sway_start 1280x720 || exit 1
. "$root/tests/e2e/lib-e2e.sh"
. "$root/tests/e2e/lib-clipboard-report.sh"
log="$SWAY_WORK/orvi.log"

mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
foot >>"$log" 2>&1 &
terminal=$!
# The focused node of sway's tree is foot's.
foot_focused() {
  swaymsg -t get_tree | perl -MJSON::PP -0 -ne 'sub focused { my $n = shift;
    return 1 if $n->{focused} && ($n->{app_id} // "") eq "foot";
    focused($_) && return 1 for @{$n->{nodes}}, @{$n->{floating_nodes}}; 0 }
    exit !focused(decode_json($_))'
}
sway_wait_for 30 foot_focused || fail "foot did not get the keyboard"
QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software "$orvi" >>"$log" 2>&1 &
pid=$!
SWAY_CLEANUP="report_tray_stop; kill_own -KILL $pid $terminal 2>/dev/null"
report_tray_start "$pid"
sway_wait_for 30 recording || fail "the history does not record: $(report | grep -A3 '^Clipboard')"
recorded 0 || fail "something was recorded at the start: $(recorded_line)"

# As a user copies: one every 2.5 s, the report asked for only at the end.
for n in 1 2 3 4 5 6 7 8; do
  wl-copy "cópia Wayland $n"
  [ "$n" = 8 ] || sleep 2.5
done
sway_wait_for 30 recorded 8 || fail "not every copy was recorded: $(recorded_line); $(items)"
[ "$(items)" = "itens: 8 (fixados 0; texto 8)" ] || fail "unexpected history: $(items)"
foot_focused || fail "foot lost the keyboard"
echo "eight wl-copy 2.5 s apart while foot has the keyboard: recorded once each"

# Each copy recorded when made, Orvi's report between them.
for n in 9 10 11 12 13 14 15 16; do
  wl-copy "cópia Wayland $n"
  sway_wait_for 30 recorded "$n" || fail "copy $n was not recorded: $(recorded_line); $(items)"
done
[ "$(items)" = "itens: 16 (fixados 0; texto 16)" ] || fail "unexpected history: $(items)"
echo "eight more: each recorded when made"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
