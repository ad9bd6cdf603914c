#!/usr/bin/env bash
# Hostile Wayland clipboard owners in KWin's Wayland session (headless, with XWayland), read through
# KWin's data-control (e2e_wl_owner plays them):
# - one that sends its text a byte every 1.5 s: a Wayland copy made while Orvi reads it is recorded
#   within seconds, and the slow one is counted as not handed over in time (twice);
# - one that offers 300 types of 900-byte names: KWin ends every data-control client it sends that
#   offer to, Orvi's reader included, and ends it again at each new connection while the offer is
#   the clipboard's. Orvi logs the loss and tries again; once an X11 copy (handed to Wayland with an
#   X11 window in front) replaced the offer, it reads Wayland again and a later copy is recorded.
# Counted through the report, asked for from the tray menu over D-Bus.
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-kwin.sh"
kwin_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
owner="${ORVI_WL_OWNER:-$(dirname "$orvi")/../tests/e2e/e2e_wl_owner}"
[ -x "$owner" ] || { echo "FAIL: no hostile owner at $owner (build e2e_wl_owner)"; exit 1; }
kwin_start 1280 800 || exit 1

fail() { kwin_fail clipboard-hostile "$@"; }
. "$root/tests/e2e/lib-clipboard-report.sh"
kwin_clipboard_start "$orvi" "$client"

# A slow owner takes the clipboard; once Orvi reads it, it is the owner that waits.
slow() {
  : >"$KWIN_WORK/slow.log"
  wl "$owner" trickle "$1" 1500 >"$KWIN_WORK/slow.log" 2>&1 &
  being_read() { grep -q '^send text/plain' "$KWIN_WORK/slow.log"; }
  kwin_wait_for 30 being_read || fail "Orvi did not read the slow owner's copy: $(cat "$KWIN_WORK/slow.log")"
}
# Orvi's report is a copy of its own, which would replace a copy not read yet: it is asked for
# once the copy's owner served Orvi's read (the owner tells).
slow 'devagar, um byte por vez'
wl "$owner" types 0 'copiado durante a leitura lenta' >"$KWIN_WORK/quick.log" 2>&1 &
served() { grep -q '^send text/plain' "$KWIN_WORK/quick.log"; }
kwin_wait_for 30 served || fail "the Wayland copy made meanwhile was not read: $(cat "$KWIN_WORK/slow.log")"
report_wait recorded 1 || fail "the Wayland copy made meanwhile was not recorded: $(recorded_line)"
slow 'devagar de novo'
wl "$owner" types 0 'copiado de novo durante a leitura lenta' >"$KWIN_WORK/quick.log" 2>&1 &
kwin_wait_for 30 served || fail "the second Wayland copy made meanwhile was not read: $(cat "$KWIN_WORK/slow.log")"
report_wait recorded 2 || fail "the second Wayland copy made meanwhile was not recorded: $(recorded_line)"
[ "$(report_line 'não entregue a tempo [0-9]*')" = "não entregue a tempo 2" ] \
  || fail "the slow copies were not counted: $(report_line 'ignorados nesta sessão: .*')"
report | grep -q 'cópia não gravada: o programa que copiou não a entregou a tempo' \
  || fail "the slow copies were not logged"
echo "slow owner: the Wayland copies made meanwhile were recorded, the slow ones counted"

# 300 types: KWin drops Orvi's reader, which logs it and tries again.
wl "$owner" types 300 'hostil' >"$KWIN_WORK/types.log" 2>&1 &
lost() { report | grep -q 'leitura do clipboard Wayland: conexão com o compositor perdida'; }
report_wait lost || fail "the dropped connection was not logged: $(report | grep -i wayland)"
# An X11 copy with an X11 window in front: KWin hands it to Wayland, in place of the offer.
xterm -T xtermwin >/dev/null 2>&1 &
xterm=$!
xclip_pid=
KWIN_CLEANUP="report_tray_stop; kill_own $xterm \$xclip_pid 2>/dev/null"
xterm_focused() { kwin_focus | grep -q '^x11 .*xtermwin'; }
kwin_wait_for 30 focus xtermwin && kwin_wait_for 30 xterm_focused || fail "xterm did not get the keyboard: $(kwin_focus)"
# xclip serves in the foreground, so that its end is seen: on a busy machine KWin's bridge may give
# up on a read, and xclip ends on the BadWindow of its late answer. A copy whose owner ended is made
# again, as a person would copy again.
x11_copy() {
  echo 'copiado no X11 depois da oferta enorme' | xclip -quiet -selection clipboard -i >/dev/null 2>>"$KWIN_WORK/xclip.log" &
  xclip_pid=$!
}
x11_copy
handed() {
  kill -0 "$xclip_pid" 2>/dev/null || x11_copy
  [ "$(wl timeout 5 wl-paste -n 2>/dev/null)" = 'copiado no X11 depois da oferta enorme' ]
}
kwin_wait_for 30 handed || fail "KWin did not hand the X11 copy to Wayland: $(cat "$KWIN_WORK/xclip.log")"
# The Wayland window had the offer too, and KWin ended it as well. Without xterm no X11 window has
# focus, and KWin hands nothing to X11: a copy can reach Orvi only through its Wayland reader.
kill_own "$xterm"
no_x11_focus() { ! kwin_focus | grep -q '^x11 .*xtermwin'; }
kwin_wait_for 30 no_x11_focus || fail "xterm kept the keyboard: $(kwin_focus)"
# Orvi reads Wayland again, at its next try: a copy made then is recorded when made.
retaken() { report | grep -q 'leitura do clipboard Wayland retomada'; }
report_wait retaken || fail "the reader did not connect again: $(report | grep -i 'clipboard Wayland')"
before=$(recorded_line | grep -o '[0-9]*$')
more_recorded() { [ "$(recorded_line | grep -o '[0-9]*$')" -gt "$before" ]; }
wl wl-copy 'copiado depois da oferta enorme'
report_wait more_recorded || fail "the Wayland copy after the offer was not recorded: $(recorded_line)"
echo "300 types: the lost connection was logged and made again; the next Wayland copy was recorded"

kill_own -TERM "$KWIN_ORVI_PID"
wait "$KWIN_ORVI_PID" || fail "exit status $? after SIGTERM"
