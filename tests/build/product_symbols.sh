#!/usr/bin/env bash
# Fails when the program carries a sim adapter: $1 is the program, $2 a regex of the sims' type names.
set -euo pipefail
symbols=$(nm -C "$1")
# A program whose symbols cannot be read would pass the check below without proving anything.
grep -q 'orvi::LinuxPlatform::' <<<"$symbols" || { echo "no Orvi symbols found in $1"; exit 1; }
if found=$(grep -E "orvi::($2)\\b" <<<"$symbols" | head -5) && [ -n "$found" ]; then
  echo "the program carries sim adapters:"
  echo "$found"
  exit 1
fi
echo "no sim adapter in $1"
