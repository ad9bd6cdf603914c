#!/usr/bin/env bash
# The build identifier script: a checkout gives its commit ("+" once a tracked file changes), sources
# outside any checkout or inside another one give the version, and an unchanged identifier leaves the
# header untouched. $1 is the script.
set -euo pipefail
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
id() { cmake -DSOURCE_DIR="$1" -DFALLBACK=0.1.0 -DOUTPUT="$work/id.hpp" -P "$script" && sed -n 's/^#define ORVI_BUILD_ID "\(.*\)"$/\1/p' "$work/id.hpp"; }

mkdir "$work/plain"
[ "$(id "$work/plain")" = 0.1.0 ] || fail "sources outside a checkout: $(id "$work/plain")"

repo="$work/repo"
git init -q "$repo"
echo one >"$repo/file"
git -C "$repo" add file
git -C "$repo" -c user.name=t -c user.email=t@exemplo.com commit -qm one
commit=$(git -C "$repo" rev-parse --short=12 HEAD)
[ "$(id "$repo")" = "$commit" ] || fail "a clean checkout: $(id "$repo"), not $commit"

# Unchanged: the header keeps its time, so nothing that includes it is rebuilt.
touch -d '2001-01-01' "$work/id.hpp"
id "$repo" >/dev/null
[ "$(stat -c %Y "$work/id.hpp")" = "$(date -d 2001-01-01 +%s)" ] || fail "an unchanged identifier rewrote the header"

echo two >"$repo/file"
[ "$(id "$repo")" = "$commit+" ] || fail "a changed tracked file: $(id "$repo")"

# Sources unpacked inside some other checkout are not that checkout's commit.
mkdir "$repo/unpacked"
[ "$(id "$repo/unpacked")" = 0.1.0 ] || fail "sources inside another checkout: $(id "$repo/unpacked")"
echo "build identifier: commit $commit, $commit+ when changed, 0.1.0 elsewhere"
