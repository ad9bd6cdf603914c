#!/usr/bin/env bash
# scripts/run and scripts/bench on a checkout whose build fails: each prints the compiler's first
# error and where the whole output is, and neither starts the Orvi an earlier build left behind.
#   run_stops_at_failed_build.sh CHECKOUT
set -uo pipefail
root="${1:?usage: run_stops_at_failed_build.sh CHECKOUT}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A checkout with the real scripts, packages taken as installed, and an Orvi from an earlier build
# that says when it is started.
mkdir -p "$work/c/build/release/bin" "$work/bin"
cp -r "$root/scripts" "$work/c/"
printf '#!/bin/sh\nexit 0\n' >"$work/c/scripts/deps"
printf '#!/bin/sh\ntouch "%s/started"\n' "$work" >"$work/c/build/release/bin/orvi"
chmod +x "$work/c/build/release/bin/orvi"
# A cmake whose configure works and whose build fails as a compiler does.
cat >"$work/bin/cmake" <<'FAKE'
#!/bin/sh
if [ "$1" = "--preset" ]; then : >build/release/build.ninja; exit 0; fi
echo "[1/9] Building CXX object core/CMakeFiles/orvi_core.dir/Unity/unity_0_cxx.cxx.o"
echo "FAILED: core/CMakeFiles/orvi_core.dir/Unity/unity_1_cxx.cxx.o"
echo "/usr/bin/c++ -O2 -c unity_1_cxx.cxx"
echo "core/Calculator/CalculatorLexer.cpp:12:14: error: expected primary-expression before ';' token"
echo "   12 | int broken = ;"
echo "[2/9] Building CXX object core/CMakeFiles/orvi_core.dir/Unity/unity_2_cxx.cxx.o"
echo "core/Notes/Other.cpp:3:1: error: a later error"
echo "ninja: build stopped: subcommand failed."
exit 1
FAKE
chmod +x "$work/bin/cmake"

status=0
for command in "run --screenshot $work/shot.png" "bench"; do
  out=$(cd "$work/c" && PATH="$work/bin:$PATH" scripts/$command </dev/null 2>&1)
  rc=$?
  if [ $rc -eq 0 ]; then
    echo "FAIL: scripts/$command ended 0 after a failed build; it printed:"; echo "$out"; status=1
  fi
  if [ -e "$work/started" ]; then
    echo "FAIL: scripts/$command started the Orvi of an earlier build after a failed one"; status=1
  fi
  for expected in "CalculatorLexer.cpp:12:14: error: expected primary-expression" "int broken = ;" \
    "the build failed" "build/release/build.log"; do
    grep -qF -- "$expected" <<<"$out" || {
      echo "FAIL: scripts/$command did not print \"$expected\"; it printed:"; echo "$out"; status=1
    }
  done
  if grep -qF "a later error" <<<"$out"; then
    echo "FAIL: scripts/$command printed more than the first error:"; echo "$out"; status=1
  fi
  rm -f "$work/started"
done
[ $status -eq 0 ] && echo "scripts/run and scripts/bench stop at the failed build with its first error"
exit $status
