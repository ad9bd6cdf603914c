#!/usr/bin/env bash
# Writes cmake/orvi-start.order, the release build's layout list: the program's functions that a
# start runs (the pill shown, the modules switched on), hottest first, by their linker names. Run it
# after large changes; functions missing from the list only lose their place, never their code.
# Usage: bench/tools/start-order.sh BUILD/bin/orvi [seconds under valgrind]
set -euo pipefail
orvi="$(realpath "$1")"; seconds="${2:-30}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
command -v valgrind >/dev/null || { echo "needs valgrind"; exit 1; }
unset DISPLAY
. "$root/scripts/lib-display.sh"
. "$root/bench/lib-bench.sh"
on_private_session_bus "$0" "$@"
start_bench_desktop
profile=$(mktemp)
trap 'rm -f "$profile"; stop_virtual_display' EXIT

# Under valgrind a start takes some 50 times longer: the pill is up and the modules on well
# before the end.
timeout -s TERM "$seconds" valgrind --tool=callgrind --demangle=no --callgrind-out-file="$profile" \
  "$orvi" >/dev/null 2>&1 || true
callgrind_annotate --inclusive=no --threshold=100 "$profile" \
  | awk -v object="[$orvi]" '$NF == object { name = $(NF - 1); sub(/^[^:]*:/, "", name); print name }' \
  | grep -v '^0x' >"$root/cmake/orvi-start.order"
echo "$(wc -l <"$root/cmake/orvi-start.order") functions in cmake/orvi-start.order"
