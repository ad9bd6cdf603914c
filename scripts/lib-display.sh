# Sourced by the scripts: starts a virtual X display with a window manager when there is none.
# Sets DISPLAY and ORVI_XVFB_PID; call stop_virtual_display at the end.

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
  sleep 0.5
}

stop_virtual_display() {
  [ -n "${ORVI_WM_PID:-}" ] && kill "$ORVI_WM_PID" 2>/dev/null || true
  [ -n "${ORVI_XVFB_PID:-}" ] && kill "$ORVI_XVFB_PID" 2>/dev/null || true
  return 0
}
