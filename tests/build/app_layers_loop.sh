#!/usr/bin/env bash
# The layering check on a small tree: it names a loop closed through a bare-name include and leaves
# a one-way tree alone.
set -u
check="$(dirname "$0")/app_layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{Alpha,Beta,Gamma,Top}
printf '#include "app/Beta/B.hpp"\n' >"$tree/Alpha/A.hpp"
printf '#include "app/Gamma/C.hpp"\n' >"$tree/Beta/B.cpp"
printf '#include "app/Alpha/A.hpp"\n' >"$tree/Beta/B.hpp"
printf '#pragma once\n' >"$tree/Gamma/C.hpp"
printf '#include "app/Alpha/A.hpp"\n' >"$tree/Top/T.cpp"
printf '#include "app/Top/T.hpp"\n#include "Root.hpp"\n' >"$tree/Root.cpp"
: >"$tree/Root.hpp"
: >"$tree/Top/T.hpp"

fail() { echo "FAIL: $*"; exit 1; }
# Beta includes Alpha back: a loop of two, the rest one way.
out=$(bash "$check" "$tree") && fail "a loop passed: $out"
[[ $out == *"areas of app/ in a loop: Alpha Beta"$'\n'"  for one: Alpha -> Beta -> Alpha"$'\n'* ]] || fail "$out"
[[ $out == *'  Beta -> Alpha: Beta/B.hpp:1 includes "app/Alpha/A.hpp"'* ]] || fail "$out"
[[ $out != *Gamma* && $out != *Top* ]] || fail "areas outside the loop named: $out"

# Through a third area, the include of C.hpp by its bare name.
printf '#include "app/Gamma/C.hpp"\n' >"$tree/Beta/B.hpp"
printf '#include "A.hpp"\n' >"$tree/Gamma/C.hpp"
out=$(bash "$check" "$tree") && fail "a loop through three passed: $out"
[[ $out == *"areas of app/ in a loop: Alpha Beta Gamma"$'\n'"  for one: Alpha -> Beta -> Gamma -> Alpha"$'\n'* ]] || fail "$out"
[[ $out == *'  Gamma -> Alpha: Gamma/C.hpp:1 includes "A.hpp"'* ]] || fail "$out"

# One way only.
printf '#pragma once\n' >"$tree/Gamma/C.hpp"
out=$(bash "$check" "$tree") || fail "a tree without loops failed: $out"
[[ $out == "5 areas of app/ include each other one way only" ]] || fail "$out"
echo "ok"
