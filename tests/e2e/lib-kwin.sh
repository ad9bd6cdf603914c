# Sourced by end-to-end tests: a headless KWin (Plasma 5.27's compositor) Wayland session of the
# test's own, with XWayland, a fake pointer and keyboard (org_kde_kwin_fake_input, the e2e_kwin_input
# client) and KWin's scripting over D-Bus to read and change windows.
#
# Usage, first thing in a test script (needs root for the private mount namespace):
#   . "$root/tests/e2e/lib-kwin.sh"
#   kwin_enter "$0" "$@"           # re-runs the script once in a mount namespace of its own
#   kwin_start || exit 1           # more size: kwin_start 1920 1080
#   kwin_start_orvi "$orvi"        # Orvi as an XWayland client, its log in KWIN_ORVI_LOG
#   ... the test ...               # kwin_stop runs at exit (an EXIT trap of the library's)
#
# Functions (stable names; every wait is bounded):
#   kwin_enter SCRIPT ARGS...      re-exec inside `unshare -m`; exits 77 (skipped) where that is impossible
#   kwin_start [WIDTH HEIGHT]      a session bus with an unlocked keyring, KWin and XWayland, the fake input
#                                  client; exports DISPLAY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, HOME,
#                                  XDG_*_HOME, XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=KDE and
#                                  KWIN_WAYLAND_DISPLAY (WAYLAND_DISPLAY itself is left unset: use
#                                  kwin_wayland_client CMD for a Wayland client)
#   kwin_start_orvi ORVI [ARGS]    starts Orvi (X11 client, software Qt Quick, onboarding done) in the
#                                  background with WAYLAND_DISPLAY set as a user's session has it;
#                                  sets KWIN_ORVI_PID
#   kwin_eval BODY                 runs BODY as a JavaScript function body in KWin's scripting (workspace,
#                                  clients...); prints JSON.stringify of what it returns, one line
#   kwin_eval_text BODY            the same, with a string result unquoted
#   kwin_wayland_client CMD ARGS...  runs CMD as a Wayland client of KWin, in the background; sets
#                                  KWIN_LAST_PID. foot (1.13) dies on KWin's virtual output (no physical
#                                  size); a Qt window is one: kwin_wayland_client env
#                                  QT_QPA_PLATFORM=wayland "$client" 100 100 800 500 janela
#   kwin_pointer X Y               moves the fake pointer (global logical pixels)
#   kwin_button press|release [CODE]  a pointer button, evdev code (default 272, the left one)
#   kwin_click [X Y]               left click, after moving when X Y are given
#   kwin_grab_window X Y           starts moving the window under X Y as a user does with Meta and the
#                                  left button (KWin draws no title bars here: its decorations are
#                                  in other packages); kwin_pointer drags it, kwin_drop ends the move
#   kwin_key KEYNAME...            types keys ("Escape", "Return", "a"...; see _kwin_keycode), each
#                                  pressed and released in order
#   kwin_key_combo KEYNAME...      presses all in order, then releases them in reverse (Control_L c)
#   kwin_focus                     "<wayland|x11> <resourceClass> <caption>" of the active window; "none"
#   kwin_window_rect PATTERN       "x y w h" (frame) of the first window whose caption or class matches
#   kwin_windows                   every window, bottom to top, one "<wayland|x11> <class> <caption>" a line
#   kwin_wait_for TIMEOUT_S CMD... polls CMD until it succeeds; returns 1 after TIMEOUT_S
#   kwin_screenshot FILE           a PNG of the whole screen
#   kwin_stop                      ends everything kwin_start started (runs at exit by itself, after
#                                  KWIN_CLEANUP, a command the test may set for its own programs)
# KWIN_LOG is KWin's log file (script output lands there); KWIN_WORK the session's scratch folder.
# The fake input client comes from ORVI_KWIN_INPUT (set by CTest) or the build folder beside Orvi.

_kwin_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$_kwin_lib_dir/lib-session.sh"

kwin_enter() {
  session_enter ORVI_KWIN_NAMESPACE "a KWin session needs root (a mount namespace) and kwin_wayland" \
    kwin_wayland -- "$@"
}

kwin_wait_for() { session_wait_for "$@"; }

kwin_start() {
  local width="${1:-1920}" height="${2:-1080}"
  KWIN_WORK=$(mktemp -d /tmp/orvi-kwin.XXXXXX)
  trap '[ -n "${KWIN_CLEANUP:-}" ] && eval "$KWIN_CLEANUP"; kwin_stop' EXIT
  session_folders "$KWIN_WORK"
  export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
  session_bus _KWIN_SESSION_BUS
  . "$_kwin_lib_dir/../../scripts/lib-keyring.sh"
  start_unlocked_keyring || { echo "kwin: no unlocked keyring"; return 1; }
  _KWIN_KEYRING=$(own_token "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets 2>/dev/null \
    | grep -o '[0-9]\+' | tail -1)")
  # The installed binary carries file capabilities that make exec fail in a namespace: a plain copy.
  cp /usr/bin/kwin_wayland "$KWIN_WORK/kwin_wayland"
  export KWIN_WAYLAND_DISPLAY=orvi-kwin
  KWIN_LOG="$KWIN_WORK/kwin.log"
  # Tests may bind the fake input and take screenshots; script output (print) goes to the log.
  KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 \
    QT_LOGGING_RULES="kwin_scripting=true" \
    "$KWIN_WORK/kwin_wayland" --virtual --xwayland --width "$width" --height "$height" \
    --socket "$KWIN_WAYLAND_DISPLAY" --no-lockscreen >"$KWIN_LOG" 2>&1 &
  KWIN_PID=$!
  kwin_wait_for 60 _kwin_xwayland_ready || { _kwin_fail "no XWayland"; return 1; }
  kwin_wait_for 30 _kwin_scripting_ready || { _kwin_fail "no scripting on the bus"; return 1; }
  _kwin_input_start || { _kwin_fail "no fake input"; return 1; }
  return 0
}

_kwin_fail() {
  echo "kwin: $1; KWin's log:"
  tail -40 "$KWIN_LOG"
}

_kwin_xwayland_ready() {
  session_xwayland_display && xdpyinfo >/dev/null 2>&1
}

_kwin_scripting_ready() {
  gdbus introspect --session --dest org.kde.KWin --object-path /Scripting 2>/dev/null | grep -q loadScript
}

# The fake input client stays connected: commands go in through one FIFO, an "ok" a command comes
# back through another once KWin has processed it.
_kwin_input_start() {
  local client="${ORVI_KWIN_INPUT:-}"
  if [ -z "$client" ] || [ ! -x "$client" ]; then
    echo "kwin: no fake input client (ORVI_KWIN_INPUT='${ORVI_KWIN_INPUT:-}'; build e2e_kwin_input)"
    return 1
  fi
  mkfifo "$KWIN_WORK/input.in" "$KWIN_WORK/input.out"
  WAYLAND_DISPLAY="$KWIN_WAYLAND_DISPLAY" "$client" <"$KWIN_WORK/input.in" >"$KWIN_WORK/input.out" \
    2>>"$KWIN_WORK/clients.log" &
  _KWIN_INPUT_PID=$!
  exec {_KWIN_INPUT_IN}>"$KWIN_WORK/input.in"
  exec {_KWIN_INPUT_OUT}<"$KWIN_WORK/input.out"
  _kwin_input "move 1 1"
}

_kwin_input() {
  local line answer
  for line in "$@"; do
    printf '%s\n' "$line" >&"$_KWIN_INPUT_IN" || return 1
    read -r -t 10 answer <&"$_KWIN_INPUT_OUT" || return 1
    [ "$answer" = ok ] || { echo "kwin input: $answer" >&2; return 1; }
  done
}

kwin_pointer() { _kwin_input "move $1 $2"; }

kwin_button() { _kwin_input "$1 ${2:-272}"; }

kwin_click() {
  [ $# -ge 2 ] && kwin_pointer "$1" "$2"
  _kwin_input "press 272" "release 272"
}

kwin_grab_window() { _kwin_input "move $1 $2" "keydown 125" "press 272"; }

kwin_drop() { _kwin_input "release 272" "keyup 125"; }

# Linux input event codes (a US layout) of the keys the tests type.
_kwin_keycode() {
  local letters=qwertyuiopasdfghjklzxcvbnm codes=(16 17 18 19 20 21 22 23 24 25 30 31 32 33 34 35 36 37 38 44 45 46 47 48
    49 50) i
  case "$1" in
    Escape) echo 1 ;; Tab) echo 15 ;; Return) echo 28 ;; space) echo 57 ;; BackSpace) echo 14 ;;
    Control_L) echo 29 ;; Shift_L) echo 42 ;; Alt_L) echo 56 ;; Super_L) echo 125 ;;
    Left) echo 105 ;; Right) echo 106 ;; Up) echo 103 ;; Down) echo 108 ;;
    [1-9]) echo $(($1 + 1)) ;; 0) echo 11 ;;
    [a-z])
      for ((i = 0; i < 26; i++)); do
        [ "${letters:i:1}" = "$1" ] && { echo "${codes[i]}"; return 0; }
      done ;;
    *) echo "kwin: no key $1" >&2; return 1 ;;
  esac
}

kwin_key() {
  local name code
  for name in "$@"; do
    code=$(_kwin_keycode "$name") || return 1
    _kwin_input "keydown $code" "keyup $code" || return 1
  done
}

kwin_key_combo() {
  local codes=() name code i
  for name in "$@"; do
    code=$(_kwin_keycode "$name") || return 1
    codes+=("$code")
  done
  for code in "${codes[@]}"; do _kwin_input "keydown $code" || return 1; done
  for ((i = ${#codes[@]} - 1; i >= 0; i--)); do _kwin_input "keyup ${codes[i]}" || return 1; done
}

# A script a call: loaded under a name of its own, run, its printed result read back from the log,
# then unloaded.
kwin_eval() {
  local name file id out
  # Callers run it in $(...): a counter would not survive, the clock does.
  name="orvi-eval-$(date +%s%N)"
  file="$KWIN_WORK/$name.js"
  cat >"$file" <<EOF
var result;
try {
    result = JSON.stringify((function () {
$1
    })());
} catch (e) {
    result = "error: " + e;
}
print("ORVI-RESULT $name " + result);
EOF
  id=$(gdbus call --session --timeout 10 --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.loadScript "$file" "$name" 2>&1) || { echo "kwin_eval: $id" >&2; return 1; }
  id=${id//[^0-9-]/}
  [ -n "$id" ] && [ "$id" -ge 0 ] || { echo "kwin_eval: KWin did not load $name ($id)" >&2; return 1; }
  # KWin numbers a script by how many it holds: after an unload a new one may share the number, and
  # so the path, of one still loaded. start runs every loaded script that is not running yet.
  gdbus call --session --timeout 10 --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.start >/dev/null 2>&1
  _kwin_eval_result() { out=$(grep -a -m1 "ORVI-RESULT $name " "$KWIN_LOG") && [ -n "$out" ]; }
  kwin_wait_for 30 _kwin_eval_result
  out=$(grep -a -m1 "ORVI-RESULT $name " "$KWIN_LOG")
  gdbus call --session --timeout 10 --dest org.kde.KWin --object-path /Scripting \
    --method org.kde.kwin.Scripting.unloadScript "$name" >/dev/null 2>&1
  [ -n "$out" ] || { echo "kwin_eval: no result from $name" >&2; return 1; }
  out=${out#*"ORVI-RESULT $name "}
  case "$out" in "error: "*) echo "$out" >&2; return 1 ;; esac
  printf '%s\n' "$out"
}

kwin_eval_text() {
  local out
  out=$(kwin_eval "$1") || return 1
  out=${out#\"}
  out=${out%\"}
  out=${out//\\n/$'\n'}
  printf '%s\n' "$out"
}

# JavaScript shared by the window helpers: a window's description and a lookup by caption or class.
_KWIN_JS_WINDOWS='
function caption(c) { return c.caption ? String(c.caption) : ""; }
function describe(c) { return (c.windowId ? "x11" : "wayland") + " " + (c.resourceClass || "-") + " " + caption(c); }
function find(p) { return workspace.clientList().find(function (c) {
    return caption(c).indexOf(p) >= 0 || String(c.resourceClass || "").indexOf(p) >= 0; }); }
function rect(c) { var g = c.frameGeometry; return [g.x, g.y, g.width, g.height].map(Math.round).join(" "); }
'

kwin_focus() {
  kwin_eval_text "$_KWIN_JS_WINDOWS var c = workspace.activeClient; return c ? describe(c) : 'none';"
}

kwin_window_rect() {
  kwin_eval_text "$_KWIN_JS_WINDOWS var c = find('$1'); return c ? rect(c) : '';"
}

kwin_windows() {
  kwin_eval_text "$_KWIN_JS_WINDOWS return workspace.clientList().slice().sort(function (a, b) {
    return a.stackingOrder - b.stackingOrder; }).map(describe).join('\n');"
}

kwin_wayland_client() {
  WAYLAND_DISPLAY="$KWIN_WAYLAND_DISPLAY" "$@" >>"$KWIN_WORK/clients.log" 2>&1 &
  KWIN_LAST_PID=$!
  _KWIN_CLIENT_PIDS+=("$KWIN_LAST_PID")
}

kwin_start_orvi() {
  local orvi="$1"
  shift
  mkdir -p "$XDG_CONFIG_HOME/orvi"
  [ -f "$XDG_CONFIG_HOME/orvi/defaults.json" ] \
    || echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
  KWIN_ORVI_LOG="$KWIN_WORK/orvi.log"
  env -u QT_QPA_PLATFORM QT_QUICK_BACKEND=software WAYLAND_DISPLAY="$KWIN_WAYLAND_DISPLAY" "$orvi" "$@" \
    >>"$KWIN_ORVI_LOG" 2>&1 &
  KWIN_ORVI_PID=$!
  _KWIN_CLIENT_PIDS+=("$KWIN_ORVI_PID")
}

kwin_screenshot() {
  local path
  path=$(gdbus call --session --timeout 10 --dest org.kde.KWin --object-path /Screenshot \
    --method org.kde.kwin.Screenshot.screenshotFullscreen false 2>/dev/null) || return 1
  path=${path#"('"}
  path=${path%"',)"}
  [ -f "$path" ] || return 1
  mv "$path" "$1"
}

# A failed step: the message, a screenshot to build/dev/artifacts/kwin-NAME-failure.png, the windows,
# the tails of Orvi's and KWin's logs; then the test ends.
kwin_fail() {
  local name="$1"; shift
  echo "FAIL: $*"
  [ -n "${artifacts:-}" ] && kwin_screenshot "$artifacts/kwin-$name-failure.png"
  echo "windows:"; kwin_windows
  tail -30 "${KWIN_ORVI_LOG:-/dev/null}"
  echo "KWin:"; grep -a -v ORVI-RESULT "$KWIN_LOG" | tail -10
  exit 1
}

kwin_stop() {
  local pid
  kill_own "${_KWIN_CLIENT_PIDS[@]}"
  # Gone before their folders are removed under them.
  for pid in "${_KWIN_CLIENT_PIDS[@]}"; do
    session_wait_gone "$pid"
  done
  if [ -n "${_KWIN_INPUT_PID:-}" ]; then
    exec {_KWIN_INPUT_IN}>&- {_KWIN_INPUT_OUT}<&-
    kill_own "$_KWIN_INPUT_PID"
  fi
  if [ -n "${KWIN_PID:-}" ]; then
    kill_own "$KWIN_PID"
    session_wait_gone "$KWIN_PID" || kill_own -KILL "$KWIN_PID"
  fi
  kill_token ${_KWIN_KEYRING:-} ${_KWIN_SESSION_BUS:-}
  KWIN_PID="" _KWIN_INPUT_PID="" _KWIN_KEYRING="" _KWIN_SESSION_BUS=""
  _KWIN_CLIENT_PIDS=()
  [ -n "${KWIN_WORK:-}" ] && rm -rf "$KWIN_WORK"
  KWIN_WORK=""
  return 0
}
