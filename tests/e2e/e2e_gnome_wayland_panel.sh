#!/usr/bin/env bash
# Orvi's panel in GNOME Shell's Wayland session, where XWayland sees no pointer over Wayland windows:
# a panel opened by hover closes when the pointer leaves onto a Wayland window and, in another step,
# onto the bare desktop (10 tries each; each close's time printed), and when the user clicks into the
# Wayland window; the command Orvi keeps in GNOME's
# keybindings (an earlier Orvi's entry, brought up to date at start), run as GNOME runs it, opens and
# then closes the panel over a Wayland window and over an X11 one; the diagnostics report's top bar,
# pill window and last hover are what X11 reads back. Screenshots in build/<preset>/artifacts/
# (gnome-panel-*.png).
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
. "$root/tests/e2e/lib-e2e.sh"
gnome_enter "$0" "$@"
gnome_orvi_start gnome-panel-failure.png wayland

echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
# An entry an earlier Orvi wrote into GNOME's keybindings: the program alone, which only opened.
entry=org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/
gsettings set "$entry" name 'Orvi'
gsettings set "$entry" command "'$orvi'"
gsettings set "$entry" binding '<Control><Alt><Super>space'
gsettings set org.gnome.settings-daemon.plugins.media-keys custom-keybindings \
  "['/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/']"
# Orvi is an X11 client, as a user's session runs it.
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" "$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid \${xterm:-} 2>/dev/null"
rect() { gnome_window_rect Orvi; }
closed() { [ "$(rect)" = "928 32 64 28" ]; }
opened() { [ "$(rect)" = "700 32 520 320" ]; } # full size, x=(1920-520)/2=700
gnome_wait_for 30 closed || fail "no pill centred below the top bar: '$(rect)'"

# A Wayland window (foot), and a spot of it away from the panel; a spot of bare desktop.
gnome_wayland foot -T footwin
foot_focused() { gnome_focus | grep -q '^wayland foot footwin$'; }
gnome_wait_for 30 foot_focused || fail "the Wayland window did not get the keyboard: $(gnome_focus)"
read -r fx fy fw fh <<<"$(gnome_window_rect footwin)"
on_foot="$((fx + 40)) $((fy + fh - 40))"
on_desktop="1800 1000"
[ $((fx + fw)) -lt 1800 ] && [ $((fy + fh)) -lt 1000 ] || fail "foot covers the bare spot: $fx $fy $fw $fh"
echo "foot at $fx $fy ${fw}x$fh; its spot $on_foot, the desktop's $on_desktop"

# Closes take 0.6-1.45 s on a quiet machine: the hover-close delay (0.25 s), the poll of mutter's
# idle time and the window's shrink (0.36 s); on a machine busy on every core, 4.5 s was seen. A panel
# that never closes is what this fails on; how soon it closes is bench/gnome_close.sh's, which runs
# this script with ORVI_CLOSE_GOAL_MS set and fails a close past it.
bound=$((${ORVI_CLOSE_GOAL_MS:-10000} * 1000)) # µs
try=0
hover_open() {
  try=$((try + 1))
  # A new spot each time: X11 last saw the pointer where the previous hover left it.
  gnome_pointer $((940 + try)) 44
  gnome_wait_for 30 opened || fail "hover $try did not open the panel: '$(rect)'"
  # Where X11 saw the pointer at each stop: Orvi notes it as it handles the entry, which on a busy
  # machine may come after a later stop.
  hover_spots=$(x11_pointer)
  # Then the pointer moves about in the panel, as a person's does: after moves inside it XWayland
  # reports no leave when the pointer goes on to a Wayland window.
  gnome_pointer $((950 + try)) 80
  hover_spots+=$'\n'$(x11_pointer)
  gnome_pointer $((960 + try)) 120
  hover_spots+=$'\n'$(x11_pointer)
}
x11_pointer() { xdotool getmouselocation | sed 's/x:\([0-9]*\) y:\([0-9]*\).*/\1, \2/'; }
# Microseconds since the epoch, whatever the locale's decimal point.
now_us() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }
# Moves the pointer (or clicks) at a spot and fails unless the panel is closed within the bound.
closes_at() {
  local what="$1" x="$2" y="$3" start elapsed
  # From when the shell has moved the pointer (its call returns then).
  if [ "$what" = click ]; then gnome_click "$x" "$y"; else gnome_pointer "$x" "$y"; fi
  start=$(now_us)
  until closed; do
    elapsed=$(($(now_us) - start))
    [ "$elapsed" -le 10000000 ] || fail "try $try: the panel stayed open ${elapsed} µs after the $what at $x $y: '$(rect)'"
  done
  elapsed=$(($(now_us) - start))
  [ "$elapsed" -le "$bound" ] || fail "try $try: the panel closed ${elapsed} µs after the $what at $x $y, past $bound µs"
  times+=" $((elapsed / 1000))"
}
# Ten panels opened by hover, each closed by the pointer going to the spot X Y.
ten_closes() {
  times=""
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    hover_open
    closes_at move "$1" "$2"
  done
}
# shellcheck disable=SC2086
ten_closes $on_foot
echo "onto the Wayland window, closed after (ms):$times"
[ "$(gnome_focus)" = "wayland foot footwin" ] || fail "the Wayland window lost the keyboard: $(gnome_focus)"
# shellcheck disable=SC2086
ten_closes $on_desktop
echo "onto the bare desktop, closed after (ms):$times"
times=""
hover_open
gnome_screenshot "$artifacts/gnome-panel-hover.png"
# shellcheck disable=SC2086
closes_at click $on_foot
echo "a click into the Wayland window closed it after${times} ms"

# The diagnostics report, through the tray menu GNOME's AppIndicator extension reads over D-Bus,
# after a hover: its figures against X11's (the pointer where X11 saw it when the hover opened the
# panel).
hover_open
gsettings set org.gnome.shell enabled-extensions "['$GNOME_EXTENSION_UUID', 'ubuntu-appindicators@ubuntu.com']"
gnome_wait_for 30 sni_item_of "$pid" || fail "the tray icon never reached the tray host"
sni_find_menu || fail "the tray icon exports no menu"
report_id=$(sni_entry_id 'Copiar diagnóstico')
[ -n "$report_id" ] || fail "no Copiar diagnóstico in the tray menu"
# shellcheck disable=SC2086
closes_at move $on_desktop
sni_click "$report_id"
r=$(clipboard_report) || fail "no report"
read -r _ top _ _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')"
win=$(xdotool search --classname '^orvi$' 2>/dev/null | while read -r w; do
  xwininfo -id "$w" 2>/dev/null | grep -q 'Height: 28$' && echo "$w"; done | head -1)
[ -n "$win" ] || fail "no pill window found by X11"
wx=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $NF}')
wy=$(xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $NF}')
ww=$(xwininfo -id "$win" | awk '/Width:/ {print $NF}')
wh=$(xwininfo -id "$win" | awk '/Height:/ {print $NF}')
echo "X11: work area from y=$top; pill window x=$wx y=$wy ${ww}x$wh; the pointer on the hover at $(tr '\n' ';' <<<"$hover_spots")"
grep -qF "barra do topo: $top px (área de trabalho do desktop); topo da janela da cápsula a $wy px da borda" <<<"$r" \
  || fail "the report's top bar: $(grep 'barra do topo' <<<"$r")"
grep -qF "frame recolhido x=$wx y=$wy ${ww}x$wh;" <<<"$r" || fail "the report's pill: $(grep 'frame recolhido' <<<"$r")"
grep -qF "janela agora x=$wx y=$wy ${ww}x$wh;" <<<"$r" || fail "the report's window: $(grep 'janela agora' <<<"$r")"
reported=$(grep -o ' — mouse ([0-9]*, [0-9]*) na tela' <<<"$r" | sed 's/.*(\(.*\)).*/\1/')
[ -n "$reported" ] && grep -qxF "$reported" <<<"$hover_spots" || fail "the report's hover: $(grep 'último hover' <<<"$r")"
echo "the report: $(grep -E 'barra do topo|último hover' <<<"$r" | tr -s ' ' | tr '\n' ';')"

# The command in GNOME's keybindings, as GNOME runs it (split by the shell's rules, no shell):
# twice, it opens the panel and then closes it, over a Wayland window and over an X11 one.
command=$(gsettings get "$entry" command)
[ "$command" = "'$orvi --toggle'" ] || fail "the earlier entry was not brought up to the toggle: $command"
eval "words=(${command:1:-1})"
run_binding() { WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" "${words[@]}" >>"$log" 2>&1 || fail "the command failed"; }
orvi_focused() { gnome_focus | grep -qi '^x11 orvi '; }
press_twice() {
  local focused="$1" name="$2"
  gnome_wait_for 30 "$focused" || fail "$name did not get the keyboard: $(gnome_focus)"
  run_binding
  gnome_wait_for 30 opened || fail "the keybinding did not open the panel over $name: '$(rect)'"
  gnome_wait_for 30 orvi_focused || fail "the panel has no keyboard over $name: $(gnome_focus)"
  run_binding
  gnome_wait_for 30 closed || fail "the keybinding's second press did not close the panel over $name: '$(rect)'"
  gnome_wait_for 30 "$focused" || fail "the keyboard did not go back to $name: $(gnome_focus)"
}
gnome_click $on_foot
press_twice foot_focused "the Wayland window"
echo "the keybinding opened and closed the panel over the Wayland window"
xterm -T xtermwin >/dev/null 2>&1 &
xterm=$!
xterm_focused() { gnome_focus | grep -q '^x11 XTerm xtermwin$'; }
press_twice xterm_focused "xterm"
echo "the keybinding opened and closed the panel over xterm"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
