#!/usr/bin/env bash
# The clipboard in a sway session while an X11 window (xterm) is open beside a Wayland one (foot):
# XWayland mirrors each Wayland copy into X11, and each X11 copy into Wayland. Eight copies made with
# wl-copy 2.5 s apart while foot has the keyboard are each recorded once; then eight made with xclip
# while the xterm has it, each recorded once when made.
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
xterm -class OrviTestTerm >>"$log" 2>&1 &
xterm=$!
sway_wait_for 30 sh -c 'swaymsg -t get_tree | grep -q "\"class\": \"OrviTestTerm\""' || fail "no X11 window"
foot >>"$log" 2>&1 &
terminal=$!
# The focused node of sway's tree matches the perl test given ($n is the node).
focused() {
  swaymsg -t get_tree | perl -MJSON::PP -0 -ne 'sub focused { my $n = shift;
    return 1 if $n->{focused} && ('"$1"');
    focused($_) && return 1 for @{$n->{nodes}}, @{$n->{floating_nodes}}; 0 }
    exit !focused(decode_json($_))'
}
foot_focused() { focused '($n->{app_id} // "") eq "foot"'; }
xterm_focused() { focused '(($n->{window_properties} // {})->{class} // "") eq "OrviTestTerm"'; }
sway_wait_for 30 foot_focused || fail "foot did not get the keyboard"
QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software "$orvi" >>"$log" 2>&1 &
pid=$!
copier=""
SWAY_CLEANUP='report_tray_stop; kill_own -KILL $pid $terminal $xterm $copier 2>/dev/null'
report_tray_start "$pid"
report_from_wayland
# The history holds N copies, each recorded once: the counts stay put while reports, Orvi's own
# copies, come and go.
holds() {
  report_wait recorded "$1" || fail "$2: $(recorded_line); $(items)"
  [ "$(items)" = "itens: $1 (fixados 0; texto $1)" ] || fail "$2: $(items); $(recorded_line)"
  recorded "$1" || fail "Orvi's own copy, the report, was recorded: $(recorded_line)"
}
sway_wait_for 30 recording || fail "the history does not record: $(report | grep -A3 '^Clipboard')"
recorded 0 || fail "something was recorded at the start: $(recorded_line)"

# As a user copies: one every 2.5 s, the report asked for only at the end.
for n in 1 2 3 4 5 6 7 8; do
  wl-copy "cópia Wayland $n"
  [ "$n" = 8 ] || sleep 2.5
done
holds 8 "with an X11 window open, not every Wayland copy was recorded once"
foot_focused || fail "foot lost the keyboard"
echo "eight wl-copy 2.5 s apart beside an X11 window: recorded once each"

# Copies made in the X11 window: xclip owns the X11 clipboard until the next copy takes it.
swaymsg -q '[class="OrviTestTerm"] focus' || fail "sway did not focus the X11 window"
sway_wait_for 30 xterm_focused || fail "the X11 window did not get the keyboard"
for n in 9 10 11 12 13 14 15 16; do
  printf 'cópia X11 %s' "$n" | xclip -quiet -selection clipboard >>"$log" 2>&1 &
  copier="$copier $!"
  report_wait recorded "$n" || fail "X11 copy $n was not recorded once: $(recorded_line); $(items)"
done
holds 16 "not every X11 copy was recorded once"
echo "eight xclip copies in the focused X11 window: each recorded once when made"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
