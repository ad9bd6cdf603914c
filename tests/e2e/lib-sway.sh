# Sourced by end-to-end tests: a headless sway 1.7 session of the test's own, with XWayland, its
# outputs side by side. sway refuses to run as root: it runs as nobody, and lets root's X11 clients
# (Orvi, the test's tools) in.
#
# Usage, first thing in a test script (needs root for the private mount namespace):
#   . "$root/tests/e2e/lib-sway.sh"
#   sway_enter "$0" "$@"            # re-runs the script once in a mount namespace of its own
#   sway_start 1920x1080 1280x720   # one output per size, left to right
#   ... the test ...                # sway_stop runs at exit (an EXIT trap of the library's)
#
# Functions (every wait is bounded):
#   sway_enter SCRIPT ARGS...       re-exec inside `unshare -m`; exits 77 (skipped) where that is impossible
#   sway_start WxH...               exports DISPLAY (XWayland's), SWAYSOCK, WAYLAND_DISPLAY, XDG_RUNTIME_DIR,
#                                   HOME, XDG_*_HOME and DBUS_SESSION_BUS_ADDRESS (a bus of the session's
#                                   own, started in its home); returns once XWayland takes root's clients;
#                                   SWAY_CONFIG_EXTRA, when set, is added to sway's configuration
#   sway_wait_for TIMEOUT_S CMD...  polls CMD until it succeeds; returns 1 after TIMEOUT_S
#   sway_screenshot FILE            a PNG of every output (grim)
#   sway_orvi_windows               Orvi's mapped windows (pills, panels), "X Y W H" a line, left to right
#   sway_stop                       ends what sway_start started (after SWAY_CLEANUP, a command the
#                                   test may set for its own programs)
# For a test of Orvi ($orvi, $root and lib-e2e.sh's fail), after sway_start:
#   sway_orvi_prepare               $artifacts, Orvi's $log in the session's folder, its settings with the
#                                   welcome done
#   sway_start_orvi [PID...]        a Wayland window (foot, $terminal) once sway manages it, then Orvi on
#                                   XWayland ($pid, Qt on xcb exported); they and the PIDs given end
#                                   with the session
# SWAY_LOG is sway's log file; SWAY_WORK the session's scratch folder.

. "$(dirname "${BASH_SOURCE[0]}")/lib-session.sh"

sway_enter() {
  session_enter ORVI_SWAY_NAMESPACE "a sway session needs root (a mount namespace), sway and Xwayland" \
    sway Xwayland -- "$@"
}

sway_wait_for() { session_wait_for "$@"; }

sway_start() {
  local x=0 i=1 size
  SWAY_WORK=$(mktemp -d /tmp/orvi-sway.XXXXXX)
  trap '[ -n "${SWAY_CLEANUP:-}" ] && eval "$SWAY_CLEANUP"; sway_stop' EXIT
  session_folders "$SWAY_WORK"
  # Not in the runtime folder: sway's bar, which runs as nobody, would find it there and be refused.
  session_bus _SWAY_SESSION_BUS "$SWAY_WORK/bus"
  chown nobody "$XDG_RUNTIME_DIR"
  {
    echo "xwayland enable"
    for size in "$@"; do
      echo "output HEADLESS-$i resolution $size position $x 0"
      x=$((x + ${size%x*}))
      i=$((i + 1))
    done
    [ -n "${SWAY_CONFIG_EXTRA:-}" ] && echo "$SWAY_CONFIG_EXTRA"
  } >"$SWAY_WORK/config"
  chmod 644 "$SWAY_WORK/config"
  SWAY_LOG="$SWAY_WORK/sway.log"
  runuser -u nobody -- env -i HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" PATH=/usr/bin:/bin \
    ORVI_RUN_MARKS="${ORVI_RUN_MARKS:-}" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_HEADLESS_OUTPUTS=$# WLR_RENDERER=pixman \
    sway -c "$SWAY_WORK/config" >"$SWAY_LOG" 2>&1 &
  SWAY_PID=$!
  sway_wait_for 30 _sway_ready || { _sway_fail "no sway with XWayland"; return 1; }
  # Root's X11 clients are let into nobody's XWayland.
  runuser -u nobody -- env DISPLAY="$DISPLAY" xhost +si:localuser:root >/dev/null
  sway_wait_for 30 xdpyinfo || { _sway_fail "XWayland does not take root's clients"; return 1; }
  return 0
}

_sway_ready() {
  local socket display
  socket=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock 2>/dev/null | head -1)
  display=$(ls /tmp/.X11-unix 2>/dev/null | grep -m1 '^X[0-9]')
  [ -n "$socket" ] && [ -n "$display" ] || return 1
  export SWAYSOCK="$socket" DISPLAY=":${display#X}"
  WAYLAND_DISPLAY=$(ls "$XDG_RUNTIME_DIR" | grep -m1 '^wayland-[0-9]*$')
  export WAYLAND_DISPLAY
  runuser -u nobody -- env DISPLAY="$DISPLAY" xdpyinfo >/dev/null 2>&1
}

_sway_fail() {
  echo "sway: $1; its log:"
  tail -40 "$SWAY_LOG"
}

sway_orvi_windows() {
  local w
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} /Map State: IsViewable/ {v=1}
      END {if (w > 32 && v) print x, y, w, h}'
  done | sort -n
}

sway_screenshot() {
  grim "$1"
}

sway_orvi_prepare() {
  artifacts="$root/build/dev/artifacts"
  mkdir -p "$artifacts" "$XDG_CONFIG_HOME/orvi"
  log="$SWAY_WORK/orvi.log"
  echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
}

sway_start_orvi() {
  foot >>"$log" 2>&1 &
  terminal=$!
  SWAY_CLEANUP="kill_own -KILL $terminal $* 2>/dev/null"
  sway_wait_for 30 sh -c 'swaymsg -t get_tree | grep -q "\"app_id\": \"foot\""' || fail "no Wayland window"
  export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
  "$orvi" >>"$log" 2>&1 &
  pid=$!
  SWAY_CLEANUP="kill_own -KILL $pid $terminal $* 2>/dev/null"
}

sway_stop() {
  if [ -n "${SWAY_PID:-}" ]; then
    kill_own "$SWAY_PID"
    session_wait_gone "$SWAY_PID" || kill_own -KILL "$SWAY_PID"
  fi
  kill_token ${_SWAY_SESSION_BUS:-}
  SWAY_PID="" _SWAY_SESSION_BUS=""
  [ -n "${SWAY_WORK:-}" ] && rm -rf "$SWAY_WORK"
  SWAY_WORK=""
  return 0
}
