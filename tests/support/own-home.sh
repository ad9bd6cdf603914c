#!/usr/bin/env bash
# Runs one test (COMMAND ARGS...) in a home of its own: HOME, every XDG folder and a runtime folder in
# a new folder, set before the test starts anything (a bus, a daemon, a window manager, Orvi), and
# removed when it ends. A bus hands its environment to what it activates: a keyring daemon started
# there keeps its files in this home, never in the home of whoever runs the tests.
#   own-home.sh COMMAND ARGS...
set -u
base=$(mktemp -d "${TMPDIR:-/tmp}/orvi-test-home.XXXXXX") || {
  echo "own-home: no folder for the test's home could be made in ${TMPDIR:-/tmp}" >&2
  exit 1
}
trap 'rm -rf "$base"' EXIT
export HOME="$base/home" XDG_RUNTIME_DIR="$base/runtime"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache" \
  XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# The runner's own session and display are not the test's: what it would start on them (a keyring,
# a clipboard owner) would read and write the runner's home. Tests start their own where they need one.
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY XAUTHORITY SWAYSOCK
"$@"
