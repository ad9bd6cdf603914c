#!/usr/bin/env bash
# The end-to-end tests keep to homes of their own. Run from a home that stands for the runner's, a
# test's set-up (MODE: e2e, the virtual-display tests' e2e_enter; sway, a sway session's sway_start)
# then asks its session bus for the Secret Service, as Orvi's keyring program does: the keyring daemon
# the bus starts must get the test's home, and the runner's home must stay empty. The test runner's
# wrapper must give a test a home of its own, and take it away afterwards.
#   test_homes.sh CHECKOUT MODE
set -uo pipefail
root="${1:?usage: test_homes.sh CHECKOUT e2e|sway}"
mode="${2:?usage: test_homes.sh CHECKOUT e2e|sway}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runner_home="$work/runner-home"
mkdir "$runner_home"
status=0

# What a probe run from the runner's home left there, each path on a line of its own.
left_in_runner_home() { (cd "$runner_home" && find . -mindepth 1 | sort | head -20); }

case "$mode" in
  e2e)
    setup='orvi="$PROBE_WORK/bin/orvi"; root="$PROBE_ROOT"; . "$root/tests/e2e/lib-e2e.sh"; e2e_enter "$0" "$@"'
    ;;
  sway)
    if [ "$(id -u)" -ne 0 ] || ! command -v sway >/dev/null || ! command -v unshare >/dev/null; then
      echo "SKIP: a sway session needs root (a mount namespace) and sway"
      exit 77
    fi
    setup='root="$PROBE_ROOT"; . "$root/tests/e2e/lib-sway.sh"; sway_enter "$0" "$@"; sway_start 640x480 || exit 1'
    ;;
  *)
    echo "FAIL: no mode $mode (e2e or sway)"
    exit 1
    ;;
esac

# The probe: the set-up, then the Secret Service started by the bus, and the HOME it was given.
cat >"$work/probe.sh" <<EOF
set -u
$setup
gdbus call --session --dest org.freedesktop.secrets --object-path /org/freedesktop/secrets \\
  --method org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 || { echo "no Secret Service on the test's bus"; exit 1; }
keyring=\$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \\
  --method org.freedesktop.DBus.GetConnectionUnixProcessID org.freedesktop.secrets | grep -o '[0-9]\\+' | tail -1)
echo "keyring daemon \$keyring, HOME=\$(tr '\\0' '\\n' </proc/\$keyring/environ | sed -n 's/^HOME=//p')"
echo "test HOME=\$HOME"
EOF
out=$(env -i PATH="$PATH" HOME="$runner_home" LANG=C.UTF-8 PROBE_ROOT="$root" PROBE_WORK="$work" \
  timeout 300 bash "$work/probe.sh" 2>&1)
rc=$?
daemon_home=$(sed -n 's/^keyring daemon [0-9]*, HOME=//p' <<<"$out")
test_home=$(sed -n 's/^test HOME=//p' <<<"$out")
if [ $rc -ne 0 ] || [ -z "$daemon_home" ]; then
  echo "FAIL: $mode: the probe ended with status $rc before it saw a keyring daemon; it printed:"
  sed 's/^/  /' <<<"$out"
  status=1
elif [ "$daemon_home" = "$runner_home" ] || [ "$daemon_home" != "$test_home" ]; then
  echo "FAIL: $mode: the keyring daemon the test's bus started has HOME=$daemon_home, not the test's own home ($test_home); the runner's is $runner_home"
  status=1
fi
left=$(left_in_runner_home)
if [ -n "$left" ]; then
  echo "FAIL: $mode: the test's set-up and its keyring left these in the runner's home:"
  sed 's/^/  /' <<<"$left"
  status=1
fi

# The wrapper every registered test runs in: a home and XDG folders of its own, gone afterwards.
if [ "$mode" = e2e ]; then
  rm -rf "$runner_home" && mkdir "$runner_home"
  out=$(env -i PATH="$PATH" HOME="$runner_home" bash "$root/tests/support/own-home.sh" bash -c '
    for d in "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"; do
      touch "$d/written" || exit 1
    done
    echo "$HOME"' 2>&1)
  rc=$?
  if [ $rc -ne 0 ] || [ -z "$out" ] || [ "$out" = "$runner_home" ]; then
    echo "FAIL: own-home.sh: the test ended with $rc, its HOME was '$out' (the runner's: $runner_home)"
    status=1
  elif [ -e "$out" ]; then
    echo "FAIL: own-home.sh left the test's home $out behind"
    status=1
  fi
  left=$(left_in_runner_home)
  [ -z "$left" ] || { echo "FAIL: own-home.sh: the test wrote into the runner's home:"; sed 's/^/  /' <<<"$left"; status=1; }
fi

[ $status -eq 0 ] && echo "$mode: the keyring daemon the test's bus started lives in the test's home; the runner's stayed empty"
exit $status
