#!/usr/bin/env bash
# The clipboard in KWin's Wayland session (headless, with XWayland), read through KWin's data-control:
# two copies made one after the other while a Wayland window has the keyboard (wl-copy; the window
# is a Qt one, foot dies on KWin's virtual output) are recorded once each, when they are made, with
# no X11 window getting focus; a copy KWin hands to X11 at each X11 focus (xterm's) is not recorded
# again; Orvi's own copy (its diagnostics report) reaches Wayland (wl-paste), whichever window has
# focus, and is not recorded.
# Counted through the report, asked for from the tray menu over D-Bus. Screenshot in
# build/<preset>/artifacts/ (kwin-clipboard.png).
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-kwin.sh"
kwin_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
artifacts="$(cd "$(dirname "$orvi")/.." && pwd)/artifacts"
mkdir -p "$artifacts"
kwin_start 1280 800 || exit 1

fail() { kwin_fail clipboard "$@"; }
. "$root/tests/e2e/lib-clipboard-report.sh"
kwin_clipboard_start "$orvi" "$client"

# Two Wayland copies one after the other, the Wayland window keeping the keyboard.
wl wl-copy 'primeira cópia Wayland'
report_wait recorded 1 || fail "the first Wayland copy was not recorded: $(recorded_line)"
wl wl-copy 'segunda cópia Wayland'
report_wait recorded 2 || fail "the second Wayland copy was not recorded: $(recorded_line)"
wayland_focused || fail "the Wayland window lost the keyboard: $(kwin_focus)"
[ "$(items)" = "itens: 2 (fixados 0; texto 2)" ] || fail "unexpected history: $(items)"
echo "two wl-copy while a Wayland window has the keyboard: recorded once each, when made"

# Orvi's own copy reaches Wayland, and is not recorded.
[ "$(wl timeout 10 wl-paste -n 2>/dev/null | head -1)" = "Orvi — diagnóstico" ] \
  || fail "Orvi's copy did not reach Wayland: $(wl timeout 10 wl-paste -n 2>&1 | head -1)"
recorded 2 || fail "Orvi's own copy was recorded: $(recorded_line)"
echo "Orvi's own copy is read by wl-paste and not recorded"

# A Wayland copy, then an X11 window gets focus twice: KWin hands the copy to X11 each time.
wl wl-copy 'terceira cópia Wayland'
xterm -T xtermwin >/dev/null 2>&1 &
xterm=$!
KWIN_CLEANUP="report_tray_stop; kill_own $xterm 2>/dev/null"
xterm_focused() { kwin_focus | grep -q '^x11 .*xtermwin'; }
on_x11() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = 'terceira cópia Wayland' ]; }
kwin_wait_for 30 focus xtermwin && kwin_wait_for 30 xterm_focused || fail "xterm did not get the keyboard: $(kwin_focus)"
kwin_wait_for 30 on_x11 || fail "KWin did not hand the Wayland copy to X11"
focus janela && kwin_wait_for 30 wayland_focused || fail "the Wayland window did not get the keyboard back: $(kwin_focus)"
focus xtermwin && kwin_wait_for 30 xterm_focused || fail "xterm did not get the keyboard back: $(kwin_focus)"
kwin_wait_for 30 on_x11 || fail "KWin did not hand the Wayland copy to X11 again"
report_wait recorded 3 || fail "the handed-over copy was not recorded once: $(recorded_line)"
[ "$(items)" = "itens: 3 (fixados 0; texto 3)" ] || fail "unexpected history: $(items)"
kwin_screenshot "$artifacts/kwin-clipboard.png"
echo "xterm focused twice: the handed-over copy was recorded once, when made"
# With the X11 window in front, KWin hands Orvi's copy to Wayland: still there, still not recorded.
report >/dev/null || fail "no report with xterm focused"
[ "$(wl timeout 10 wl-paste -n 2>/dev/null | head -1)" = "Orvi — diagnóstico" ] \
  || fail "Orvi's copy did not reach Wayland from X11 focus: $(wl timeout 10 wl-paste -n 2>&1 | head -1)"
[ "$(xclip -selection clipboard -o 2>/dev/null | head -1)" = "Orvi — diagnóstico" ] || fail "X11 lost Orvi's copy"
recorded 3 || fail "Orvi's own copy was recorded: $(recorded_line)"
echo "with xterm focused, Orvi's own copy reaches both clipboards and is not recorded"

kill_own -TERM "$KWIN_ORVI_PID"
wait "$KWIN_ORVI_PID" || fail "exit status $? after SIGTERM"
