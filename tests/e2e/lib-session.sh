# Sourced by the desktop-session libraries (lib-gnome.sh, lib-kwin.sh, lib-sway.sh): what each needs
# to run a compositor of the test's own without touching the machine's. Defines functions only.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib-run.sh"

# Re-runs the test script once in a mount namespace of its own, so that the session's bind mounts
# stay inside it; the variable MARK tells the second run. Without root, unshare or one of the
# COMMANDs: prints "SKIP: REASON" and exits 77 (skipped).
#   session_enter MARK REASON COMMAND... -- SCRIPT ARGS...
session_enter() {
  local mark="$1" reason="$2" missing=""
  shift 2
  mark_run
  [ -n "${!mark:-}" ] && return 0
  while [ "$1" != -- ]; do
    command -v "$1" >/dev/null || missing=1
    shift
  done
  shift
  if [ "$(id -u)" -ne 0 ] || ! command -v unshare >/dev/null || [ -n "$missing" ]; then
    echo "SKIP: $reason"
    exit 77
  fi
  export "$mark=1"
  exec unshare -m --propagation private -- bash "$@"
}

# Polls CMD (its output dropped) until it succeeds; returns 1 once TIMEOUT_S have passed on the clock.
#   session_wait_for TIMEOUT_S CMD...
session_wait_for() {
  local timeout="$1"
  shift
  wait_until "$timeout" _session_quietly "$@"
}
_session_quietly() { "$@" >/dev/null 2>&1; }

# Waits up to 5 s on the clock for process PID to end; returns 1 while it still runs.
#   session_wait_gone PID
session_wait_gone() { wait_until 5 _session_gone "$1"; }
_session_gone() { ! pid_runs "$1"; }

# Makes WORK (a new folder) the session's: HOME, XDG_RUNTIME_DIR and XDG_*_HOME inside it, no
# display of the machine's left in the environment, and a world-writable X11 socket folder of its own
# bound over /tmp/.X11-unix (X servers put their sockets only in a 1777 folder).
#   session_folders WORK
session_folders() {
  local work="$1"
  chmod 755 "$work"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache" \
    XDG_STATE_HOME="$HOME/.local/state"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset WAYLAND_DISPLAY DISPLAY XAUTHORITY XDG_CURRENT_DESKTOP SWAYSOCK
  mkdir -p "$work/x11-unix" /tmp/.X11-unix
  chmod 1777 "$work/x11-unix"
  mount --bind "$work/x11-unix" /tmp/.X11-unix
}

# Starts the session's own bus, after session_folders, so that what it activates (a keyring daemon)
# lives in the session's home; exports DBUS_SESSION_BUS_ADDRESS and sets VAR to its own_token. Its
# socket is SOCKET, else the runtime folder's "bus", where the desktop's own programs look for it.
#   session_bus VAR [SOCKET]
session_bus() {
  export DBUS_SESSION_BUS_ADDRESS="unix:path=${2:-$XDG_RUNTIME_DIR/bus}"
  # Daemons that fork away are no children of ours: remembered with their start times.
  printf -v "$1" '%s' "$(own_token "$(dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --fork --print-pid)")"
}

# Exports DISPLAY once the compositor's XWayland has put its socket in the session's /tmp/.X11-unix;
# returns 1 before.
session_xwayland_display() {
  local socket
  socket=$(ls /tmp/.X11-unix 2>/dev/null | grep -m1 '^X[0-9]')
  [ -n "$socket" ] || return 1
  export DISPLAY=":${socket#X}"
}
