#!/usr/bin/env bash
# A virtual display start that fails says which program failed, how it ended and what it printed;
# one that works leaves a server that does not reset when its last client leaves.
#   display_start_failure.sh CHECKOUT
set -uo pipefail
root="${1:?usage: display_start_failure.sh CHECKOUT}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
status=0

# PROGRAM replaced by one that prints MESSAGE and ends with status CODE; the start must fail saying so.
expect_failure() {
  local program="$1" code="$2" message="$3" out
  printf '#!/bin/sh\necho "%s" >&2\nexit %s\n' "$message" "$code" >"$work/bin/$program"
  chmod +x "$work/bin/$program"
  out=$(env -u DISPLAY PATH="$work/bin:$PATH" bash -c '. "$1/scripts/lib-display.sh"; start_virtual_display 640x480x24
    rc=$?; stop_virtual_display; exit $rc' _ "$root" 2>&1)
  if [ $? -eq 0 ]; then
    echo "FAIL: with $program failing, the start succeeded; it printed: $out"; status=1
  fi
  for expected in "virtual display: $program" "exit status $code" "$message"; do
    grep -qF -- "$expected" <<<"$out" || { echo "FAIL: with $program failing, no \"$expected\" in: $out"; status=1; }
  done
  rm "$work/bin/$program"
}
expect_failure Xvfb 1 "Xvfb: no screens here"
expect_failure openbox 3 "openbox: cannot open the config"
expect_failure xcompmgr 2 "xcompmgr: another compositor is running"

# A root colour set by the last client, which then leaves, is still there for the next client: the
# server did not start over. openbox and xcompmgr leave first, so that xsetroot is the last.
out=$(env -u DISPLAY bash -c '. "$1/scripts/lib-display.sh"; start_virtual_display 640x480x24 || exit 1
  kill_own $ORVI_COMPOSITOR_PID $ORVI_WM_PID
  wait_until 10 eval "! pid_runs $ORVI_COMPOSITOR_PID && ! pid_runs $ORVI_WM_PID"
  timeout 5 xsetroot -solid "#ff0000"
  timeout 5 import -window root -crop 1x1+600+400 -depth 8 txt:- | grep -o "#[0-9A-F]\{6\}"
  stop_virtual_display' _ "$root" 2>&1)
[ "$out" = "#FF0000" ] || { echo "FAIL: the root colour set by a client that left was not kept: $out"; status=1; }
[ $status -eq 0 ] && echo "display starts that fail say why; the server keeps what a client left"
exit $status
