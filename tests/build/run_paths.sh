#!/usr/bin/env bash
# Fails when an ELF file under the folders given searches the current folder or a relative path for
# its libraries: an empty entry of RUNPATH or RPATH means the current folder to the dynamic loader, and
# a relative one is read from it. Entries must be absolute or start with $ORIGIN.
set -u
# One readelf for all the files (a process each would take most of the run). /bin/sh, an ELF file
# with no run path, makes readelf name every file it reads, even in a batch of one.
find "$@" -type f \( -perm -u+x -o -name "*.so" -o -name "*.so.*" \) -print0 \
  | LC_ALL=C xargs -0 readelf -d /bin/sh 2>/dev/null \
  | awk -v shell=/bin/sh '
      /^File: / { file = substr($0, 7); if (file != shell) checked++; next }
      /\((RUNPATH|RPATH)\)/ {
        list = $0; sub(/^[^[]*\[/, "", list); sub(/\]$/, "", list)
        # Each entry of the colon-separated list, empty ones included.
        n = split(list, entries, ":")
        for (i = 1; i <= n; i++)
          if (entries[i] !~ /^\// && entries[i] !~ /^\$ORIGIN(\/|$)/ && entries[i] !~ /^\$\{ORIGIN\}(\/|$)/) {
            printf "%s searches \x27%s\x27 (run path [%s])\n", file, entries[i], list
            bad = 1
            break
          }
      }
      END {
        if (checked == 0) { print "no ELF file found"; exit 1 }
        if (bad) exit 1
        printf "%d ELF files: every run path is absolute or $ORIGIN-based\n", checked
      }'
