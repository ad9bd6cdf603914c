#!/usr/bin/env bash
# One Orvi per session: a second start opens the running one's panel and exits 0, leaving one pill;
# after the first is killed outright (no clean-up at all), a new start runs normally.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
e2e_display
trap 'e2e_exit ${second:-} ${third:-}' EXIT
orvi_defaults '{"orvi.shell.onboardingDone": true}'

start_orvi
wait_for '[ "$(top_windows)" = "64x28+724+0" ]' || fail "no pill: $(top_windows)"

"$orvi" >>"$log" 2>&1 &
second=$!
wait_for '! kill -0 $second 2>/dev/null' || fail "the second start is still running"
wait "$second"; rc=$?
[ "$rc" -eq 0 ] || fail "the second start exited with $rc"
wait_for '[ "$(top_windows)" = "520x320+496+0" ]' \
  || fail "the running Orvi did not open its panel: $(top_windows)"
echo "second start exited 0; the first opened its panel: $(top_windows)"

kill_own -KILL "$pid"; wait "$pid" 2>/dev/null
"$orvi" >>"$log" 2>&1 &
third=$!
wait_for '[ "$(top_windows)" = "64x28+724+0" ]' || fail "no pill after the first was killed: $(top_windows)"
kill -0 "$third" 2>/dev/null || fail "the start after a killed Orvi ended"
echo "after a kill -9 a new start owns the session"
kill_own -TERM "$third"
wait "$third" || fail "exit status $? after SIGTERM"
