# Sourced by the scripts: starts a virtual X display with a window manager and a compositing
# manager when there is none, and a session bus of the script's own.
# Sets DISPLAY, ORVI_XVFB_PID, ORVI_WM_PID and ORVI_COMPOSITOR_PID; call stop_virtual_display at the end.

# Re-runs the calling script inside a session bus of its own, once: nothing it starts talks to
# (or leaves behind on) another bus. Usage, first thing: on_private_session_bus "$0" "$@"
on_private_session_bus() {
  [ -n "${ORVI_PRIVATE_BUS:-}" ] && return 0
  ORVI_PRIVATE_BUS=1 exec dbus-run-session -- bash "$@" 2> >(grep -v 'fd limit' >&2)
}

start_virtual_display() {
  local size="${1:-1512x982x24}"
  if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  # -displayfd lets the server pick a free display number, so parallel runs never collide.
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  ORVI_XVFB_PID=$!
  local n
  read -r n <"$fifo"
  rm -f "$fifo"
  export DISPLAY=":$n"
  for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xsetroot -solid '#4a5866' 2>/dev/null || true
  openbox >/dev/null 2>&1 &
  ORVI_WM_PID=$!
  # Without a compositing manager translucent pixels draw black: the pill's corners and the
  # panel's surfaces would not look as users see them.
  if command -v xcompmgr >/dev/null; then
    xcompmgr -n >/dev/null 2>&1 &
    ORVI_COMPOSITOR_PID=$!
  fi
  # Ready when openbox has claimed the window manager's selection and xcompmgr the compositor's.
  for _ in $(seq 1 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' \
      && { [ -z "${ORVI_COMPOSITOR_PID:-}" ] || compositor_running; } && break
    sleep 0.05
  done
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

# Clicks the tray icon whose top-left corner is AT ("+X+Y") and picks the N-th menu item with the
# arrow keys, once the menu is mapped (a busy machine can take longer than any fixed pause).
choose_from_tray_menu() {
  local at="$1" n="$2" x y shown
  x=$(echo "$at" | cut -d+ -f2); y=$(echo "$at" | cut -d+ -f3)
  shown=$(xdotool search --onlyvisible --class orvi 2>/dev/null | wc -l)
  xdotool mousemove $((x + 8)) $((y + 8)) click 1
  for _ in $(seq 1 100); do
    [ "$(xdotool search --onlyvisible --class orvi 2>/dev/null | wc -l)" -gt "$shown" ] && break
    sleep 0.1
  done
  [ "$(xdotool search --onlyvisible --class orvi 2>/dev/null | wc -l)" -gt "$shown" ] || return 1
  sleep 0.2
  for _ in $(seq 1 "$n"); do xdotool key Down; done
  xdotool key Return
}
