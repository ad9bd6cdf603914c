#!/usr/bin/env bash
# Two outputs in a sway session: the bindsym command (`orvi --toggle`) opens the panel on the output
# sway has focused, where its pointer is, not where X11 last saw the pointer (XWayland keeps that
# point while the pointer is over Wayland windows or bare outputs). The X11 pointer is set with XTest;
# sway's focus and pointer move with `focus output`, which warps sway's cursor there.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
sway_start 1920x1080 1280x720 || exit 1
sway_orvi_prepare
sway_start_orvi

# x = (1920-64)/2 = 928 and x = 1920 + (1280-64)/2 = 2528, both at the top edge. A start on a
# loaded machine may take a minute or two.
pills=$'928 0 64 28\n2528 0 64 28'
wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' 1800 || fail "the pills are at: $(sway_orvi_windows | tr '\n' ';')"
# Where XWayland has the pointer, "X Y".
x11_pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
# The output sway has focused.
focused_output() { swaymsg -t get_outputs | perl -MJSON::PP -0 -ne 'print map { $_->{name} } grep { $_->{focused} } @{decode_json($_)}'; }
# Sets sway's focus and pointer on OUTPUT and X11's pointer at X Y on the other output.
user_on() {
  output=$1 x11_at="$2 $3"
  xdotool mousemove "$2" "$3"
  wait_for '[ "$(x11_pointer)" = "$x11_at" ]' || fail "XWayland has the pointer at $(x11_pointer), not $x11_at"
  swaymsg -q focus output "$output" || fail "sway did not focus $output"
  wait_for '[ "$(focused_output)" = "$output" ]' || fail "sway focuses $(focused_output), not $output"
}
# The command's panel at its full size on the given output, then closed by its second run.
toggle_opens_at() {
  panel_at=$1
  "$orvi" --toggle >>"$log" 2>&1 || fail "the command failed"
  wait_for '[ "$(sway_orvi_windows | awk "\$3 == 520")" = "$panel_at" ]' \
    || fail "the command's panel is not at $1 ($2); Orvi's windows: $(sway_orvi_windows | tr '\n' ';'); X11's pointer: $(x11_pointer)"
  "$orvi" --toggle >>"$log" 2>&1 || fail "the second command failed"
  wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' || fail "the second run left: $(sway_orvi_windows | tr '\n' ';')"
}

# X11 saw the pointer last on the first output; sway's focus and pointer are on the second:
# x = 1920 + (1280-520)/2 = 2300.
user_on HEADLESS-2 300 500
toggle_opens_at "2300 0 520 320" "the second output, focused"
echo "focused second output, X11's pointer on the first: the panel opened on the second"

# And the other way round: x = (1920-520)/2 = 700.
user_on HEADLESS-1 2500 500
toggle_opens_at "700 0 520 320" "the first output, focused"
echo "focused first output, X11's pointer on the second: the panel opened on the first"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
