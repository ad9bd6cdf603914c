#!/usr/bin/env bash
# Fails when an ELF file under the folders given searches the current folder or a relative path for
# its libraries: an empty entry of RUNPATH or RPATH means the current folder to the dynamic loader, and
# a relative one is read from it. Entries must be absolute or start with $ORIGIN.
set -uo pipefail
checked=0
bad=0
while IFS= read -r -d '' file; do
  [ "$(head -c 4 "$file" 2>/dev/null | od -An -c | tr -d ' ')" = '177ELF' ] || continue
  checked=$((checked + 1))
  paths=$(readelf -d "$file" 2>/dev/null | sed -n 's/.*(\(RUNPATH\|RPATH\)).*\[\(.*\)\]$/\2/p')
  while IFS= read -r list; do
    [ -n "$list" ] || continue
    # Each entry of the colon-separated list, empty ones included.
    while IFS= read -r entry; do
      case "$entry" in
        /* | '$ORIGIN' | '$ORIGIN/'* | '${ORIGIN}' | '${ORIGIN}/'*) ;;
        *) echo "$file searches '$entry' (run path [$list])"; bad=1; break ;;
      esac
    done < <(awk -F: '{for (i = 1; i <= NF; i++) print $i}' <<<"$list")
  done <<<"$paths"
done < <(find "$@" -type f \( -perm -u+x -o -name "*.so" -o -name "*.so.*" \) -print0)
[ "$checked" -gt 0 ] || { echo "no ELF file under $*"; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "$checked ELF files: every run path is absolute or \$ORIGIN-based"
