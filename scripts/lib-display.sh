# Sourced by the scripts: starts a virtual X display with a window manager and a compositing
# manager when there is none, and a session bus of the script's own.
# Sets DISPLAY, ORVI_XVFB_PID, ORVI_WM_PID and ORVI_COMPOSITOR_PID; call stop_virtual_display at the end.
. "$(dirname "${BASH_SOURCE[0]}")/lib-run.sh"

# Re-runs the calling script inside a session bus of its own, once: nothing it starts talks to
# (or leaves behind on) another bus. Usage, first thing: on_private_session_bus "$0" "$@"
on_private_session_bus() {
  mark_run
  [ -n "${ORVI_PRIVATE_BUS:-}" ] && return 0
  ORVI_PRIVATE_BUS=1 exec dbus-run-session -- bash "$@" 2> >(grep -v 'fd limit' >&2)
}

# Returns 1, saying why on stderr, when the display, the window manager or the compositing manager
# is not ready within a minute (a busy machine is slow, not broken) or one of them ends.
start_virtual_display() {
  local size="${1:-1512x982x24}"
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  # -displayfd lets the server pick a free display number, so parallel runs never collide.
  local fifo n=""
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  ORVI_XVFB_PID=$!
  read -r -t 60 n <"$fifo"
  rm -f "$fifo"
  [ -n "$n" ] || { echo "virtual display: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$n"
  wait_until 60 _display_up
  xdpyinfo >/dev/null 2>&1 || { echo "virtual display: $DISPLAY does not answer" >&2; return 1; }
  xsetroot -solid '#4a5866' 2>/dev/null || true
  openbox >/dev/null 2>&1 &
  ORVI_WM_PID=$!
  # Without a compositing manager translucent pixels draw black: the pill's corners and the
  # panel's surfaces would not look as users see them.
  if command -v xcompmgr >/dev/null; then
    xcompmgr -n >/dev/null 2>&1 &
    ORVI_COMPOSITOR_PID=$!
  fi
  wait_until 60 _desktop_up || {
    echo "virtual display: openbox or xcompmgr not ready on $DISPLAY within a minute" >&2
    return 1
  }
  _desktop_ready || { echo "virtual display: openbox or xcompmgr ended" >&2; return 1; }
}

# Done waiting: the server answers, or it ended.
_display_up() { kill -0 "$ORVI_XVFB_PID" 2>/dev/null || return 0; xdpyinfo >/dev/null 2>&1; }

# Done waiting: up, or one of the programs ended.
_desktop_up() {
  _desktop_ready && return 0
  kill -0 "$ORVI_WM_PID" 2>/dev/null || return 0
  [ -z "${ORVI_COMPOSITOR_PID:-}" ] || kill -0 "$ORVI_COMPOSITOR_PID" 2>/dev/null || return 0
  return 1
}

# Ready when openbox has claimed the window manager's selection and announced the active window
# (what xdotool activates windows through), and xcompmgr holds the compositor's selection.
_desktop_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
  xprop -root _NET_SUPPORTED 2>/dev/null | grep -qw _NET_ACTIVE_WINDOW || return 1
  [ -z "${ORVI_COMPOSITOR_PID:-}" ] || compositor_running
}

# xcompmgr names the window that holds the compositor's selection (_NET_WM_CM_S0) after itself.
compositor_running() {
  xwininfo -root -tree 2>/dev/null | grep -q '"xcompmgr"'
}

stop_virtual_display() {
  [ -n "${ORVI_COMPOSITOR_PID:-}" ] && kill "$ORVI_COMPOSITOR_PID" 2>/dev/null || true
  [ -n "${ORVI_WM_PID:-}" ] && kill "$ORVI_WM_PID" 2>/dev/null || true
  [ -n "${ORVI_XVFB_PID:-}" ] && kill "$ORVI_XVFB_PID" 2>/dev/null || true
  return 0
}
