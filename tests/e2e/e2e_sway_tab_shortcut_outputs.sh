#!/usr/bin/env bash
# Two outputs in a sway session, an xterm on each: the Clipboard tab's shortcut (Ctrl+Alt+Super+V, an
# X11 key grab, which fires while an X11 window has the keyboard) opens the panel on the output sway
# has focused, on the Clipboard tab, not where X11 last saw the pointer (XWayland keeps that point
# while the pointer is elsewhere); pressed again, it closes the panel. sway's focus and pointer move
# with `focus` on an xterm (sway warps its cursor to the output it focuses); the X11 pointer and the
# key are XTest's. The tab's controls are found as a screen reader finds them.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
sway_start 1920x1080 1280x720 || exit 1
sway_orvi_prepare
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# Each xterm opens on the output sway has focused.
x11_term_on() {
  swaymsg -q focus output "$1" || fail "sway did not focus $1"
  xterm -class "$2" >>"$log" 2>&1 &
  terms="${terms:-} $!"
  sway_wait_for 30 sh -c "swaymsg -t get_tree | grep -q '\"class\": \"$2\"'" || fail "no xterm $2"
}
x11_term_on HEADLESS-1 OrviTermOne
x11_term_on HEADLESS-2 OrviTermTwo
sway_start_orvi $terms

# x = (1920-64)/2 = 928 and x = 1920 + (1280-64)/2 = 2528, both at the top edge. A start on a
# loaded machine may take a minute or two.
pills=$'928 0 64 28\n2528 0 64 28'
wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' 1800 || fail "the pills are at: $(sway_orvi_windows | tr '\n' ';')"
# Where XWayland has the pointer, "X Y".
x11_pointer() { xdotool getmouselocation | sed -E 's/x:([0-9]+) y:([0-9]+).*/\1 \2/'; }
# The output sway has focused, and the X11 class of the window it has focused.
focused_output() { swaymsg -t get_outputs | perl -MJSON::PP -0 -ne 'print map { $_->{name} } grep { $_->{focused} } @{decode_json($_)}'; }
focused_class() { swaymsg -t get_tree | perl -MJSON::PP -0 -ne 'sub f { my $n = shift; return $n->{window_properties}{class} // "" if $n->{focused}; for (@{$n->{nodes}}, @{$n->{floating_nodes}}) { my $c = f($_); return $c if defined $c } undef } print f(decode_json($_)) // ""'; }
# sway's focus (and so its pointer) on the xterm of CLASS on OUTPUT, then X11's pointer at X Y on the
# other output.
user_on() {
  output=$1 class=$2 x11_at="$3 $4"
  swaymsg -q "[class=\"$class\"] focus" || fail "sway did not focus $class"
  wait_for '[ "$(focused_output)" = "$output" ] && [ "$(focused_class)" = "$class" ]' \
    || fail "sway focuses $(focused_class) on $(focused_output), not $class on $output"
  xdotool mousemove "$3" "$4"
  wait_for '[ "$(x11_pointer)" = "$x11_at" ]' || fail "XWayland has the pointer at $(x11_pointer), not $x11_at"
}
# The open panel, "X Y W H", at its full size.
open_panel() { sway_orvi_windows | awk '$2 == 0 && $3 == 520'; }
# The Clipboard tab's button, shown only on that tab, inside the panel from X0 to X1.
clipboard_tab_within() { control_shown 'push button' 'Ativar histórico' && [ "$cx" -gt "$1" ] && [ "$cx" -lt "$2" ]; }
# The shortcut's panel at its full size on the given output, on the Clipboard tab; the second press
# closes it.
tab_shortcut_opens_at() {
  panel_at=$1 x=${1%% *}
  xdotool key ctrl+alt+super+v
  wait_for '[ -n "$(open_panel)" ]' || fail "the shortcut opened no panel; Orvi's windows: $(sway_orvi_windows | tr '\n' ';')"
  [ "$(open_panel)" = "$panel_at" ] \
    || fail "the shortcut's panel is not at $1 ($2); Orvi's windows: $(sway_orvi_windows | tr '\n' ';'); X11's pointer: $(x11_pointer)"
  wait_for "clipboard_tab_within $x $((x + 520))" 600 || fail "the panel at $1 is not on the Clipboard tab: $(controls | tail -30)"
  xdotool key ctrl+alt+super+v
  wait_for '[ "$(sway_orvi_windows)" = "$pills" ]' || fail "the second press left: $(sway_orvi_windows | tr '\n' ';')"
}

# X11 saw the pointer last on the first output; sway's focus and pointer are on the second:
# x = 1920 + (1280-520)/2 = 2300.
user_on HEADLESS-2 OrviTermTwo 300 500
tab_shortcut_opens_at "2300 0 520 320" "the second output, focused"
echo "focused second output, X11's pointer on the first: the Clipboard tab opened on the second"

# And the other way round: x = (1920-520)/2 = 700.
user_on HEADLESS-1 OrviTermOne 2500 500
tab_shortcut_opens_at "700 0 520 320" "the first output, focused"
echo "focused first output, X11's pointer on the second: the Clipboard tab opened on the first"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
