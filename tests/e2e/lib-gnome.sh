# Sourced by end-to-end tests: a headless GNOME Shell 43 session of the test's own, Wayland with
# XWayland (or X11 on Xvfb), driven through a test-only extension that turns on the shell's unsafe
# mode (org.gnome.Shell.Eval) and keeps a virtual pointer and keyboard.
#
# Usage, first thing in a test script (needs root for the private mount namespace):
#   . "$root/tests/e2e/lib-gnome.sh"
#   gnome_enter "$0" "$@"          # re-runs the script once in a mount namespace of its own
#   gnome_start wayland            # or: gnome_start x11; more monitors: gnome_start wayland 1920x1080 1280x720
#   ... the test ...               # gnome_stop runs at exit (an EXIT trap of the library's)
#
# Functions (stable names; every wait is bounded):
#   gnome_enter SCRIPT ARGS...     re-exec inside `unshare -m`; exits 77 (skipped) where that is impossible
#   gnome_start wayland|x11 [WxH...]
#                                  starts a system bus, a session bus with an unlocked keyring, the shell
#                                  and (Wayland) XWayland;
#                                  exports DISPLAY, XAUTHORITY, DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR,
#                                  HOME, XDG_*_HOME, XDG_SESSION_TYPE, XDG_CURRENT_DESKTOP and, for Wayland,
#                                  GNOME_WAYLAND_DISPLAY (WAYLAND_DISPLAY itself is left unset: use
#                                  gnome_wayland CMD for a Wayland client); returns once the shell is up
#                                  with its overview closed
#   gnome_eval JS                  runs JS in the shell; prints its JSON result (strings keep their quotes)
#   gnome_eval_text JS             the same, with a string result unquoted
#   gnome_wayland CMD ARGS...      runs CMD as a Wayland client of the shell, in the background; sets
#                                  GNOME_LAST_PID
#   gnome_pointer X Y              moves the virtual pointer (global, top-left origin, logical pixels)
#   gnome_click [X Y]              left click, after moving when X Y are given
#   gnome_wheel up|down [N]        turns the wheel N notches (1 when not given) where the pointer is
#   gnome_key KEYNAME...           types keys by Clutter keyval name ("Escape", "a", "Control_L"...),
#                                  each pressed and released in order
#   gnome_key_combo KEYNAME...     presses all in order, then releases them in reverse (Control_L 4)
#   gnome_focus                    prints "<client> <wm_class> <title>" of the focused window,
#                                  client being wayland or x11; "none" when no window has focus
#   gnome_window_rect PATTERN      "x y w h" (frame) of the first window whose title or class matches
#   gnome_window_rects PATTERN     the same of every matching window, one a line, left to right
#   gnome_fullscreen PATTERN       makes that window full screen
#   gnome_above UPPER LOWER        true when the window matching UPPER is stacked above LOWER's
#   gnome_top_bar hide|show        takes the top bar away with the room it keeps (the work area then
#                                  reaches the top edge), or puts both back
#   gnome_windows                  every window, bottom to top as mutter lists them, one
#                                  "<client> <wm_class> <title>" a line
#   gnome_wait_for TIMEOUT_S CMD...  polls CMD until it succeeds; returns 1 after TIMEOUT_S
#   gnome_screenshot FILE          a PNG of the whole screen (absolute path)
#   gnome_stop                     ends everything gnome_start started (runs at exit by itself, after
#                                  GNOME_CLEANUP, a command the test may set for its own programs)
#   gnome_orvi_start SHOT wayland|x11 [WxH...]
#                                  for a test of Orvi ($orvi), sourced after lib-e2e.sh: gnome_start with
#                                  $artifacts beside the build, Orvi's $log and settings folder made; fail
#                                  then keeps a screenshot (artifacts/SHOT), lists the windows and tails
#                                  the log
# GNOME_SHELL_LOG is the shell's log file; GNOME_WORK the session's scratch folder.

. "$(dirname "${BASH_SOURCE[0]}")/lib-session.sh"

GNOME_EXTENSION_UUID=orvi-test@orvi.app

gnome_enter() {
  session_enter ORVI_GNOME_NAMESPACE "a GNOME session needs root (a mount namespace) and gnome-shell" \
    gnome-shell -- "$@"
}

gnome_wait_for() { session_wait_for "$@"; }

# A system bus of the session's own: gnome-shell connects to one at start and aborts without it.
_gnome_system_bus() {
  mkdir -p "$GNOME_WORK/run-dbus" "$GNOME_WORK/run-systemd"
  mount --bind "$GNOME_WORK/run-dbus" /run/dbus 2>/dev/null \
    || { mkdir -p /run/dbus && mount --bind "$GNOME_WORK/run-dbus" /run/dbus; }
  # An empty /run/systemd: nothing here looks like a systemd-run machine to the shell.
  mkdir -p /run/systemd && mount --bind "$GNOME_WORK/run-systemd" /run/systemd
  cat >"$GNOME_WORK/system.conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=/run/dbus/system_bus_socket</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_type="method_call"/>
    <allow send_type="signal"/>
    <allow send_type="method_return"/>
    <allow send_type="error"/>
    <allow receive_type="method_call"/>
    <allow receive_type="signal"/>
    <allow receive_type="method_return"/>
    <allow receive_type="error"/>
  </policy>
</busconfig>
EOF
  # Daemons that fork away are no children of ours: remembered with their start times.
  _GNOME_SYSTEM_BUS=$(own_token "$(dbus-daemon --config-file="$GNOME_WORK/system.conf" --fork --print-pid)")
}

_gnome_extension() {
  local dir="$HOME/.local/share/gnome-shell/extensions/$GNOME_EXTENSION_UUID"
  mkdir -p "$dir"
  cat >"$dir/metadata.json" <<EOF
{"uuid": "$GNOME_EXTENSION_UUID", "name": "Orvi test driver", "description": "Test only",
 "shell-version": ["43"]}
EOF
  cat >"$dir/extension.js" <<'EOF'
const { Clutter, GLib, Meta } = imports.gi;
const Main = imports.ui.main;

function init() {}

function now() {
    return GLib.get_monotonic_time();
}

function enable() {
    global.context.unsafe_mode = true;
    const seat = Clutter.get_default_backend().get_default_seat();
    const pointer = seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    const keyboard = seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    const keyval = name => {
        const v = Clutter[`KEY_${name}`];
        if (v === undefined)
            throw new Error(`no key ${name}`);
        return v;
    };
    const describe = w => `${w.get_client_type() === Meta.WindowClientType.WAYLAND ? 'wayland' : 'x11'} ` +
        `${w.get_wm_class() || '-'} ${w.get_title() || ''}`;
    const find = pattern => global.get_window_actors().map(a => a.meta_window)
        .find(w => (w.get_title() || '').includes(pattern) || (w.get_wm_class() || '').includes(pattern));
    global.orviTest = {
        move(x, y) { pointer.notify_absolute_motion(now(), x, y); return true; },
        click() {
            pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
            pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
            return true;
        },
        wheel(up, notches) {
            const direction = up ? Clutter.ScrollDirection.UP : Clutter.ScrollDirection.DOWN;
            for (let i = 0; i < notches; i++)
                pointer.notify_discrete_scroll(now(), direction, Clutter.ScrollSource.WHEEL);
            return true;
        },
        keys(names) {
            for (const n of names) {
                keyboard.notify_keyval(now(), keyval(n), Clutter.KeyState.PRESSED);
                keyboard.notify_keyval(now(), keyval(n), Clutter.KeyState.RELEASED);
            }
            return true;
        },
        combo(names) {
            for (const n of names)
                keyboard.notify_keyval(now(), keyval(n), Clutter.KeyState.PRESSED);
            for (const n of [...names].reverse())
                keyboard.notify_keyval(now(), keyval(n), Clutter.KeyState.RELEASED);
            return true;
        },
        focus() {
            const w = global.display.focus_window;
            return w ? describe(w) : 'none';
        },
        rect(pattern) {
            const w = find(pattern);
            if (!w)
                return '';
            const r = w.get_frame_rect();
            return `${r.x} ${r.y} ${r.width} ${r.height}`;
        },
        rects(pattern) {
            return global.get_window_actors().map(a => a.meta_window)
                .filter(w => (w.get_title() || '').includes(pattern) || (w.get_wm_class() || '').includes(pattern))
                .map(w => w.get_frame_rect()).sort((a, b) => a.x - b.x)
                .map(r => `${r.x} ${r.y} ${r.width} ${r.height}`).join('\n');
        },
        fullscreen(pattern) {
            const w = find(pattern);
            if (!w)
                return false;
            w.make_fullscreen();
            return true;
        },
        above(upper, lower) {
            const a = find(upper), b = find(lower);
            if (!a || !b)
                return false;
            const order = global.display.sort_windows_by_stacking([a, b]);
            return order.indexOf(a) > order.indexOf(b);
        },
        windows() {
            return global.get_window_actors().map(a => describe(a.meta_window)).join('\n');
        },
    };
}

function disable() {
    delete global.orviTest;
}
EOF
}

gnome_start() {
  local kind="$1" m
  shift
  local monitors=("$@")
  [ ${#monitors[@]} -gt 0 ] || monitors=(1920x1080)
  GNOME_WORK=$(mktemp -d /tmp/orvi-gnome.XXXXXX)
  trap '[ -n "${GNOME_CLEANUP:-}" ] && eval "$GNOME_CLEANUP"; gnome_stop' EXIT
  session_folders "$GNOME_WORK"
  export XDG_SESSION_TYPE="$kind" XDG_CURRENT_DESKTOP=GNOME
  unset DBUS_SESSION_BUS_ADDRESS
  _gnome_system_bus
  session_bus _GNOME_SESSION_BUS
  # An unlocked keyring (empty password): the shell would otherwise ask for one in a modal prompt
  # that takes the pointer and keyboard the first time a program stores a secret.
  printf '\n' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
  gnome-keyring-daemon --start --components=secrets >/dev/null 2>&1
  _GNOME_KEYRING=$(own_token "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets 2>/dev/null \
    | grep -o '[0-9]\+' | tail -1)")
  _gnome_extension
  # The driver extension on; nothing pops up or locks the screen while a test runs. One write.
  dconf load / <<EOF
[org/gnome/shell]
disable-user-extensions=false
enabled-extensions=['$GNOME_EXTENSION_UUID']
welcome-dialog-last-shown-version='999'

[org/gnome/desktop/session]
idle-delay=uint32 0

[org/gnome/desktop/screensaver]
lock-enabled=false
EOF
  GNOME_SHELL_LOG="$GNOME_WORK/gnome-shell.log"
  if [ "$kind" = wayland ]; then
    export GNOME_WAYLAND_DISPLAY=orvi-wayland
    local args=(--wayland --headless --wayland-display "$GNOME_WAYLAND_DISPLAY")
    for m in "${monitors[@]}"; do args+=(--virtual-monitor "$m"); done
    gnome-shell "${args[@]}" >"$GNOME_SHELL_LOG" 2>&1 &
    GNOME_SHELL_PID=$!
    # XWayland's socket appears in the private socket folder: its number is the display.
    gnome_wait_for 120 _gnome_xwayland_ready || { _gnome_fail "no XWayland socket"; return 1; }
  else
    local fifo="$GNOME_WORK/displayfd" n=""
    mkfifo "$fifo"
    # -noreset: the server never starts over when its last client leaves, under a client connecting.
    Xvfb -displayfd 3 -screen 0 "${monitors[0]}x24" -nolisten tcp -noreset 3>"$fifo" >"$GNOME_WORK/xvfb.log" 2>&1 &
    _GNOME_XVFB_PID=$!
    read -r -t 60 n <"$fifo"
    [ -n "$n" ] || { echo "gnome: Xvfb gave no display number within a minute; it printed:"; tail -8 "$GNOME_WORK/xvfb.log"; return 1; }
    export DISPLAY=":$n"
    gnome-shell --x11 --replace >"$GNOME_SHELL_LOG" 2>&1 &
    GNOME_SHELL_PID=$!
  fi
  gnome_wait_for 180 _gnome_shell_ready || { _gnome_fail "the shell did not come up"; return 1; }
  # The shell opens its overview at start; tests begin on the plain desktop.
  gnome_eval 'Main.overview.hide(); true' >/dev/null
  gnome_wait_for 30 _gnome_overview_closed || { _gnome_fail "the overview stayed open"; return 1; }
  # Nor does the banner the unsafe mode raises at the top centre, where the pills are.
  gnome_eval 'Main.messageTray.getSources().forEach(s => s.destroy()); true' >/dev/null
  gnome_wait_for 30 _gnome_banner_gone || { _gnome_fail "a banner stayed"; return 1; }
  return 0
}

_gnome_fail() {
  echo "gnome: $1; the shell's log:"
  tail -40 "$GNOME_SHELL_LOG"
}

_gnome_xwayland_ready() {
  session_xwayland_display || return 1
  XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
  [ -n "$XAUTHORITY" ] || return 1
  export XAUTHORITY
  xdpyinfo >/dev/null 2>&1
}

_gnome_shell_ready() {
  [ "$(gnome_eval 'global.orviTest !== undefined && !Main.layoutManager._startingUp')" = true ]
}

_gnome_overview_closed() {
  [ "$(gnome_eval 'Main.overview.visible || Main.overview.animationInProgress')" = false ]
}

_gnome_banner_gone() {
  [ "$(gnome_eval 'Main.messageTray._notification === null')" = true ]
}

gnome_eval() {
  local out
  out=$(gdbus call --session --timeout 10 --dest org.gnome.Shell --object-path /org/gnome/Shell \
    --method org.gnome.Shell.Eval "$1" 2>/dev/null) || return 1
  # (true, 'RESULT'): the call succeeded and RESULT is the value's JSON.
  case "$out" in
    "(true, '"*) ;;
    *) echo "$out" >&2; return 1 ;;
  esac
  out=${out#"(true, '"}
  printf '%s\n' "${out%"')"}"
}

gnome_eval_text() {
  local out
  out=$(gnome_eval "$1") || return 1
  out=${out#\"}
  out=${out%\"}
  # JSON's escapes as gdbus prints them: \\n for a line break.
  out=${out//\\\\n/$'\n'}
  printf '%s\n' "$out"
}

gnome_wayland() {
  WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" GDK_BACKEND=wayland "$@" >>"$GNOME_WORK/clients.log" 2>&1 &
  GNOME_LAST_PID=$!
  _GNOME_CLIENT_PIDS+=("$GNOME_LAST_PID")
}

gnome_pointer() { gnome_eval "global.orviTest.move($1, $2)" >/dev/null; }

gnome_click() {
  [ $# -ge 2 ] && gnome_pointer "$1" "$2"
  gnome_eval 'global.orviTest.click()' >/dev/null
}

gnome_wheel() { gnome_eval "global.orviTest.wheel($([ "$1" = up ] && echo true || echo false), ${2:-1})" >/dev/null; }

_gnome_js_names() {
  local names="" n
  for n in "$@"; do names+="'$n',"; done
  printf '[%s]' "${names%,}"
}

gnome_key() { gnome_eval "global.orviTest.keys($(_gnome_js_names "$@"))" >/dev/null; }

gnome_key_combo() { gnome_eval "global.orviTest.combo($(_gnome_js_names "$@"))" >/dev/null; }

gnome_focus() { gnome_eval_text 'global.orviTest.focus()'; }

gnome_window_rect() { gnome_eval_text "global.orviTest.rect('$1')"; }

gnome_window_rects() { gnome_eval_text "global.orviTest.rects('$1')"; }

gnome_fullscreen() { [ "$(gnome_eval "global.orviTest.fullscreen('$1')")" = true ]; }

gnome_above() { [ "$(gnome_eval "global.orviTest.above('$1', '$2')")" = true ]; }

gnome_top_bar() {
  local js
  if [ "$1" = hide ]; then
    js='Main.layoutManager.untrackChrome(Main.layoutManager.panelBox); Main.layoutManager.panelBox.hide(); true'
  else
    js='Main.layoutManager.panelBox.show();
        Main.layoutManager.trackChrome(Main.layoutManager.panelBox, {affectsStruts: true, trackFullscreen: true}); true'
  fi
  gnome_eval "$js" >/dev/null
}

gnome_windows() { gnome_eval_text 'global.orviTest.windows()'; }

gnome_screenshot() {
  gdbus call --session --timeout 10 --dest org.gnome.Shell.Screenshot --object-path /org/gnome/Shell/Screenshot \
    --method org.gnome.Shell.Screenshot.Screenshot true false "$1" >/dev/null
}

gnome_orvi_start() {
  _gnome_failure_shot="$1"
  shift
  artifacts="$(cd "$(dirname "$orvi")/.." && pwd)/artifacts"
  mkdir -p "$artifacts"
  gnome_start "$@" || exit 1
  log="$GNOME_WORK/orvi.log"
  mkdir -p "$XDG_CONFIG_HOME/orvi"
  fail() {
    echo "FAIL: $*"
    gnome_screenshot "$artifacts/$_gnome_failure_shot"
    echo "windows:"
    gnome_windows
    tail -20 "$log"
    exit 1
  }
}

gnome_stop() {
  kill_own "${_GNOME_CLIENT_PIDS[@]}"
  if [ -n "${GNOME_SHELL_PID:-}" ]; then
    kill_own "$GNOME_SHELL_PID"
    session_wait_gone "$GNOME_SHELL_PID" || kill_own -KILL "$GNOME_SHELL_PID"
  fi
  kill_own ${_GNOME_XVFB_PID:-}
  kill_token ${_GNOME_KEYRING:-} ${_GNOME_SESSION_BUS:-} ${_GNOME_SYSTEM_BUS:-}
  GNOME_SHELL_PID="" _GNOME_XVFB_PID="" _GNOME_SESSION_BUS="" _GNOME_SYSTEM_BUS="" _GNOME_KEYRING=""
  _GNOME_CLIENT_PIDS=()
  [ -n "${GNOME_WORK:-}" ] && rm -rf "$GNOME_WORK"
  GNOME_WORK=""
  return 0
}
