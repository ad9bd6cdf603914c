#!/usr/bin/env bash
# How soon a good player's new title reaches the now-playing stream beside misbehaving players (a
# chatty one, a hung one, a flood of signals, players slow to answer at start): the end-to-end
# script's titles, each held to the goal of one second.
# Usage: bench/hostile_players.sh BUILD/bin/orvi
set -uo pipefail
orvi="$(realpath "$1")"
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/bench/lib-bench.sh"
echo "goal: every title within 1000 ms"
e2e_goal ORVI_TITLE_GOAL_MS 1000 e2e_nowplaying_hostile_players.sh 'on the stream'
