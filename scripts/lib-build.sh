# Sourced by scripts/run and scripts/bench: builds the release preset with its output kept in a log,
# and stops the caller at a failed build, so that nothing older than the checkout's sources runs.

# The build's first error: the line that names it and the compiler's lines under it.
first_build_error() {
  awk '/(^|[^a-z])(fatal )?error[: ]|CMake Error|undefined reference|^FAILED: / && !shown {
         if ($0 ~ /^FAILED: /) { failed = $0; next }
         if (failed != "") print failed
         shown = 1; left = 6 }
       shown && left > 0 { if ($0 ~ /^\[[0-9]+\/[0-9]+\]|^ninja: /) exit; print; left-- }' "$1"
}

# Configures (the first time) and builds the release preset. Says so when the build takes a while;
# on a failure prints the first error and where the rest is, and returns 1.
#   build_release WHO WHAT_IS_NOT_DONE
build_release() {
  local who="$1" not_done="$2" log=build/release/build.log pid status=0 tenths=0
  mkdir -p build/release
  (
    set -e
    [ -f build/release/build.ninja ] || cmake --preset release
    cmake --build --preset release
  ) >"$log" 2>&1 &
  pid=$!
  while kill -0 "$pid" 2>/dev/null && [ $tenths -lt 30 ]; do
    sleep 0.1
    tenths=$((tenths + 1))
  done
  kill -0 "$pid" 2>/dev/null && echo "$who: building Orvi (the release preset; a first build takes minutes)…"
  wait "$pid" || status=$?
  [ $status -eq 0 ] && return 0
  echo "$who: the build failed; its first error:" >&2
  first_build_error "$log" | sed 's/^/  /' >&2
  echo "$who: the whole output is in $log ('cmake --build --preset release' builds again and shows it)." \
    "$not_done" >&2
  return 1
}
