# Sourced by the scripts: starts a virtual X display with a window manager and a compositing
# manager when there is none, and a session bus of the script's own.
# Sets DISPLAY, ORVI_XVFB_PID, ORVI_WM_PID and ORVI_COMPOSITOR_PID; call stop_virtual_display at the end.
. "$(dirname "${BASH_SOURCE[0]}")/lib-run.sh"
_display_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Re-runs the calling script inside a session bus of its own, once: nothing it starts talks to
# (or leaves behind on) another bus. The script's own output reaches the caller unfiltered.
# Usage, first thing: on_private_session_bus "$0" "$@"
on_private_session_bus() {
  mark_run
  [ -n "${ORVI_PRIVATE_BUS:-}" ] && return 0
  ORVI_PRIVATE_BUS=1 exec dbus-run-session --dbus-daemon="$_display_lib_dir/dbus-daemon-quiet" -- bash "$@"
}

# Returns 1, saying on stderr which program failed, how it ended and what it printed, when the
# display, the window manager or the compositing manager is not ready within a minute (a busy
# machine is slow, not broken) or one of them ends.
start_virtual_display() {
  local size="${1:-1512x982x24}" fifo n=""
  if [ -n "${DISPLAY:-}" ] && timeout 5 xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  ORVI_DISPLAY_LOGS=$(mktemp -d -t orvi-display.XXXXXX)
  fifo="$ORVI_DISPLAY_LOGS/displayfd"
  mkfifo "$fifo"
  # -displayfd: the server picks a free display number, so parallel runs never collide. -noreset:
  # without it the server starts over whenever its last client leaves (each probe below does), and a
  # client connecting just then is refused or hangs.
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>"$ORVI_DISPLAY_LOGS/Xvfb" &
  ORVI_XVFB_PID=$!
  read -r -t 60 n <"$fifo"
  if [ -z "$n" ]; then
    # A server that closed its end is ending: its exit status comes a moment after its files close.
    wait_until 10 _xvfb_gone
    _display_failed Xvfb "$ORVI_XVFB_PID" "gave no display number"
    return 1
  fi
  export DISPLAY=":$n"
  wait_until 60 _display_up
  timeout 5 xdpyinfo >/dev/null 2>&1 || { _display_failed Xvfb "$ORVI_XVFB_PID" "does not answer on $DISPLAY"; return 1; }
  timeout 5 xsetroot -solid '#4a5866' 2>/dev/null || true
  openbox >/dev/null 2>"$ORVI_DISPLAY_LOGS/openbox" &
  ORVI_WM_PID=$!
  # Without a compositing manager translucent pixels draw black: the pill's corners and the
  # panel's surfaces would not look as users see them.
  ORVI_COMPOSITOR_PID=""
  if command -v xcompmgr >/dev/null; then
    xcompmgr -n >/dev/null 2>"$ORVI_DISPLAY_LOGS/xcompmgr" &
    ORVI_COMPOSITOR_PID=$!
  fi
  wait_until 60 _desktop_up
  pid_runs "$ORVI_XVFB_PID" || { _display_failed Xvfb "$ORVI_XVFB_PID" "ended under openbox and xcompmgr"; return 1; }
  pid_runs "$ORVI_WM_PID" || { _display_failed openbox "$ORVI_WM_PID" "ended before it managed $DISPLAY"; return 1; }
  [ -z "$ORVI_COMPOSITOR_PID" ] || pid_runs "$ORVI_COMPOSITOR_PID" \
    || { _display_failed xcompmgr "$ORVI_COMPOSITOR_PID" "ended before it composited $DISPLAY"; return 1; }
  _wm_ready || { _display_failed openbox "$ORVI_WM_PID" "did not manage $DISPLAY within a minute"; return 1; }
  [ -z "$ORVI_COMPOSITOR_PID" ] || compositor_running \
    || { _display_failed xcompmgr "$ORVI_COMPOSITOR_PID" "did not composite $DISPLAY within a minute"; return 1; }
}

# Says why the start failed: PROGRAM did WHAT; how it ended (or that it runs) and its last lines.
_display_failed() {
  local program="$1" pid="$2" what="$3" status=0 state
  if pid_runs "$pid"; then
    state="it still runs"
  else
    wait "$pid" 2>/dev/null || status=$?
    state="it ended with exit status $status"
    [ $status -le 128 ] || state="$state (signal $((status - 128)))"
  fi
  {
    echo "virtual display: $program $what; $state; it printed:"
    if [ -s "$ORVI_DISPLAY_LOGS/$program" ]; then tail -8 "$ORVI_DISPLAY_LOGS/$program" | sed 's/^/  /'; else echo "  nothing"; fi
  } >&2
}

_xvfb_gone() { ! pid_runs "$ORVI_XVFB_PID"; }

# Done waiting: the server answers, or it ended.
_display_up() { pid_runs "$ORVI_XVFB_PID" || return 0; timeout 5 xdpyinfo >/dev/null 2>&1; }

# Done waiting: up, or one of the programs ended.
_desktop_up() {
  _wm_ready && { [ -z "$ORVI_COMPOSITOR_PID" ] || compositor_running; } && return 0
  pid_runs "$ORVI_XVFB_PID" && pid_runs "$ORVI_WM_PID" || return 0
  [ -z "$ORVI_COMPOSITOR_PID" ] || pid_runs "$ORVI_COMPOSITOR_PID" || return 0
  return 1
}

# Ready when openbox has claimed the window manager's selection and announced the active window
# (what xdotool activates windows through).
_wm_ready() {
  timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || return 1
  timeout 5 xprop -root _NET_SUPPORTED 2>/dev/null | grep -qw _NET_ACTIVE_WINDOW
}

# xcompmgr names the window that holds the compositor's selection (_NET_WM_CM_S0) after itself.
compositor_running() {
  timeout 5 xwininfo -root -tree 2>/dev/null | grep -q '"xcompmgr"'
}

stop_virtual_display() {
  kill_own ${ORVI_COMPOSITOR_PID:-} ${ORVI_WM_PID:-} ${ORVI_XVFB_PID:-}
  ORVI_COMPOSITOR_PID="" ORVI_WM_PID="" ORVI_XVFB_PID=""
  [ -z "${ORVI_DISPLAY_LOGS:-}" ] || rm -rf "$ORVI_DISPLAY_LOGS"
  return 0
}
