#!/usr/bin/env bash
# How soon a hover-opened panel closes in GNOME Shell's Wayland session, where X11 sees no pointer over
# Wayland windows: the end-to-end script's 21 closes (the pointer onto a Wayland window, onto the bare
# desktop, a click into the Wayland window), each held to the goal: the hover-close delay (0.25 s) and
# 1 s, then the window's shrink (0.36 s). Run it on a quiet machine; it needs root and gnome-shell, as
# the test does.
# Usage: bench/gnome_close.sh BUILD/bin/orvi
set -uo pipefail
orvi="$(realpath "$1")"
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/bench/lib-bench.sh"
echo "goal: every close within 1610 ms"
e2e_goal ORVI_CLOSE_GOAL_MS 1610 e2e_gnome_wayland_panel.sh 'closed after|closed it after'
