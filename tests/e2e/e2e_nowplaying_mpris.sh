#!/usr/bin/env bash
# The now-playing adapter beside the built binary against real MPRIS players on a private bus: with
# no player it sleeps with no timer; the stream reports a playing mpv that started after it, its
# pause, a "send 1" pause and a second player that starts playing; "get" answers the state; once the
# players have quit it is empty and sleeps again.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_private_bus "$0" "$@"
adapter="$(dirname "$orvi")/../lib/orvi/NowPlayingAdapter"
trap 'kill_own ${stream:-} ${first:-} ${second:-} 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- stream"; cat "$work/stream.out"; echo "--- stderr"; cat "$work/stream.err"; exit 1; }
run() { /usr/bin/perl "$adapter/nowplaying-adapter.pl" "$adapter/NowPlayingAdapter.framework" "$@"; }
# The last stream line mentions all the given fragments.
last_has() { local line; line=$(tail -n 1 "$work/stream.out"); for f in "$@"; do [[ "$line" == *"$f"* ]] || return 1; done; }
now_ms() { date +%s%3N; }
# Asleep with no timer: blocked in pselect6 with no time-out (its fifth argument), so that only a
# message on the bus wakes it, never a poll.
case "$(uname -m)" in x86_64) pselect6=270 ;; aarch64) pselect6=72 ;; *) pselect6=unknown ;; esac
asleep() { local call; read -ra call <"/proc/$stream/syscall" && [ "${call[0]}" = "$pselect6" ] && [ "${call[5]}" = 0x0 ]; }

[ -f "$adapter/nowplaying-adapter.pl" ] || fail "no adapter beside the binary"
sox -n -r 44100 -c 2 "$work/tone.wav" synth 60 sine 440 vol 0.1 || fail "sox"

# Started directly, not through run(): $stream is the adapter's own process.
/usr/bin/perl "$adapter/nowplaying-adapter.pl" "$adapter/NowPlayingAdapter.framework" stream --micros --debounce=150 \
  >"$work/stream.out" 2>"$work/stream.err" &
stream=$!
wait_for '[ "$(head -n 1 "$work/stream.out")" = "{\"payload\":{}}" ]' || fail "the stream did not start empty"
wait_for asleep 200 || fail "with no player the adapter does not sleep: $(cat "/proc/$stream/syscall")"

mpv --no-video --ao=null --loop-file=inf --force-media-title="Song Title" "$work/tone.wav" >/dev/null 2>&1 &
first=$!
wait_for 'last_has "\"title\":\"Song Title\"" "\"playing\":true" "\"bundleIdentifier\":\"mpv\"" "\"durationMicros\":60000000"' \
  || fail "mpv playing not reported"
echo "stream reports: $(tail -n 1 "$work/stream.out")"

lines=$(wc -l <"$work/stream.out")
start=$(now_ms)
playerctl -p mpv pause
wait_for '[ "$(wc -l <"$work/stream.out")" -gt "$lines" ] && last_has "\"playing\":false"' || fail "pause not reported"
echo "pause reported after $(( $(now_ms) - start )) ms (debounce 150 ms)"

playerctl -p mpv play
wait_for 'last_has "\"playing\":true"' || fail "play not reported"
run send 1 || fail "send 1 exited $?"
wait_for '[ "$(playerctl -p mpv status)" = "Paused" ]' || fail "send 1 did not pause mpv: $(playerctl -p mpv status)"
wait_for 'last_has "\"title\":\"Song Title\"" "\"playing\":false"' || fail "the stream missed the pause sent"

answer=$(run get --micros --no-artwork) || fail "get exited $?"
for f in '"bundleIdentifier":"mpv"' '"title":"Song Title"' '"playing":false' '"durationMicros":60000000'; do
  [[ "$answer" == *"$f"* ]] || fail "get answered $answer"
done
echo "get answers: $answer"

mpv --no-video --ao=null --loop-file=inf --pause --force-media-title="Segunda" "$work/tone.wav" >/dev/null 2>&1 &
second=$!
wait_for 'playerctl -l | grep -q "^mpv.instance$second$"' || fail "no second player"
playerctl -p "mpv.instance$second" play
wait_for 'last_has "\"title\":\"Segunda\"" "\"playing\":true"' || fail "the second player did not take over"
[[ "$(run get --micros --no-artwork)" == *'"title":"Segunda"'* ]] || fail "get did not follow the second player"
echo "second player took over: $(tail -n 1 "$work/stream.out")"

kill_own "$second"; wait "$second" 2>/dev/null
wait_for 'last_has "\"title\":\"Song Title\"" "\"playing\":false"' || fail "the paused first player did not come back"
kill_own "$first"; wait "$first" 2>/dev/null
wait_for '[ "$(tail -n 1 "$work/stream.out")" = "{\"payload\":{}}" ]' || fail "no clearing when the last player quit"
wait_for asleep 200 || fail "once the players quit the adapter does not sleep: $(cat "/proc/$stream/syscall")"
kill -0 "$stream" || fail "the stream ended by itself"
echo "ok"
