#!/usr/bin/env bash
# The now-playing adapter beside the built binary against misbehaving stand-in players on a private
# bus: a chatty player, a hung player beside a good one, a flood of signals beside a good one, and
# players slow to answer when they start.
# In each, the good player's new title is on the stream before a call to a hung player could have
# timed out (2.5 s, against the adapter's 3 s): nothing waits behind a bad player. Through the flood
# the adapter's resident memory stays bounded. How soon a title arrives is bench/hostile_players.sh's,
# which runs this script with ORVI_TITLE_GOAL_MS set.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_private_bus "$0" "$@"
adapter="$(dirname "$orvi")/../lib/orvi/NowPlayingAdapter"
standin="$root/tests/e2e/mpris_standin.pl"
pids=()
trap 'kill_own ${pids[*]:-} 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; echo "--- stream"; tail -n 5 "$work/stream.out"; echo "--- stderr"; cat "$work/stream.err"; exit 1; }
now_ms() { date +%s%3N; }
# Polls every 20 ms for up to $1 ms.
wait_ms() { local until=$(( $(now_ms) + $1 )); shift; while :; do eval "$1" && return 0; [ "$(now_ms)" -ge "$until" ] && return 1; sleep 0.02; done; }
stream_has() { grep -qF -- "$1" "$work/stream.out"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$stream/status"; }

# player NAME MODE [ARG]: a stand-in on the bus, once it says so.
player() {
  perl "$standin" "$@" >"$work/$1.out" 2>&1 &
  pids+=($!)
  wait_ms 20000 "grep -q ready '$work/$1.out'" || fail "stand-in $1 did not start"
}
start_stream() {
  : >"$work/stream.out"
  /usr/bin/perl "$adapter/nowplaying-adapter.pl" "$adapter/NowPlayingAdapter.framework" stream --micros --debounce=150 \
    >"$work/stream.out" 2>"$work/stream.err" &
  stream=$!
  pids+=($stream)
}
stop_all() { kill_own ${pids[*]:-} 2>/dev/null; wait 2>/dev/null; pids=(); }
# retitle NAME TITLE: the player takes the title, and the stream shows it within the bound.
bound_ms=${ORVI_TITLE_GOAL_MS:-2500}
retitle() {
  local start took
  start=$(now_ms)
  echo "$2" >"$work/$1.title"
  wait_ms "$bound_ms" "stream_has '\"title\":\"$2\"'" || fail "$2 ($1) not on the stream within $bound_ms ms"
  took=$(( $(now_ms) - start ))
  echo "$1: \"$2\" on the stream after $took ms"
}

[ -f "$adapter/nowplaying-adapter.pl" ] || fail "no adapter beside the binary"

# A player that changes ten times a second: its title change still arrives.
echo "Primeira" >"$work/tagarela.title"
player tagarela chatty "$work/tagarela.title"
start_stream
wait_ms 20000 'stream_has "\"title\":\"Primeira\""' || fail "the chatty player was never reported"
# The chatter flows: its volume changes put the player on the stream again and again.
wait_ms 20000 '[ "$(grep -c "\"title\":\"Primeira\"" "$work/stream.out")" -ge 5 ]' \
  || fail "the chatty player's changes do not reach the stream"
retitle tagarela "Segunda"
retitle tagarela "Terceira"
stop_all

# A player that never answers, there at the start and another arriving later: the good one flows.
echo "Boa" >"$work/boa.title"
player muda hung
player boa good "$work/boa.title"
start_stream
wait_ms 20000 'stream_has "\"title\":\"Boa\""' || fail "a hung player held up the good one at the start"
retitle boa "Boa de novo"
player muda2 hung
retitle boa "Boa mais uma vez"
stop_all

# A flood of 10,000 signals a second from one player: the good one that starts beside it is
# reported, its change arrives, and the adapter's memory stays put.
player enchente flood 10000
start_stream
wait_ms 20000 'stream_has "\"title\":\"Enchente\""' || fail "the flooding player was never reported"
echo "Calma" >"$work/calma.title"
player calma good "$work/calma.title"
wait_ms 5000 'stream_has "\"title\":\"Calma\""' || fail "the good player was not reported beside the flood"
before=$(rss_kib)
# Proves a negative: 15 s of flood, some 150,000 signals, leave the adapter's memory where it was.
sleep 15
retitle calma "Calma ainda"
after=$(rss_kib)
echo "adapter resident memory through 15 s of flood: $before → $after KiB"
[ $(( after - before )) -lt 8192 ] || fail "the adapter grew by $(( (after - before) / 1024 )) MiB in the flood"
kill -0 "$stream" || fail "the stream ended by itself"
stop_all

# Players that start after the stream and answer nothing at first, as a player starting on a loaded
# machine does: one slower than a second, and one past the call's time-out that then announces its
# title. Neither is left alone as hung.
start_stream
wait_ms 20000 '[ -s "$work/stream.out" ]' || fail "the stream did not start"
player lenta slow 1500
wait_ms 20000 'stream_has "\"title\":\"Lenta\""' || fail "a player slow to answer at first was never reported"
player tardia late 4000
wait_ms 20000 'stream_has "\"title\":\"Tardia\""' || fail "a player that timed out, then spoke, was never reported"
stop_all
echo "ok"
