# Sourced by the benchmark scripts: small readers of a running process. Needs $root set.

. "$root/scripts/lib-keyring.sh"

# The median of a list of numbers.
median() {
  local sorted n
  sorted=$(printf '%s\n' $1 | sort -n)
  n=$(printf '%s\n' $1 | wc -l)
  echo "$sorted" | sed -n "$(( (n + 1) / 2 ))p"
}

# CPU time a process has used, every thread, in ms.
cpu_ms() {
  awk -v hz="$(getconf CLK_TCK)" '{print int(1000 * ($14 + $15) / hz)}' "/proc/$1/stat"
}

# CPU time a process has used, in clock ticks.
cpu_ticks() {
  awk '{print $14 + $15}' "/proc/$1/stat"
}

# The renderer a Qt Quick program draws with, read from the libraries it has mapped: Mesa's
# drivers mean OpenGL (llvmpipe when its LLVM is mapped too), none means the software renderer.
renderer_of() {
  local maps="/proc/$1/maps"
  if grep -qE '_dri\.so|libgallium' "$maps"; then
    if grep -q 'libLLVM' "$maps"; then echo "OpenGL on llvmpipe (software rasteriser)"; else echo "OpenGL"; fi
  else
    echo "Qt Quick software"
  fi
}

# A throwaway home whose welcome was already seen, on a virtual display of the run's own.
start_bench_desktop() {
  export QT_QPA_PLATFORM=xcb
  export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
  mkdir -p "$XDG_CONFIG_HOME/orvi"
  echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
  # An unlocked keyring of the run's own, as a logged-in user has: the clipboard opens its history
  # with its key, made by the first run and found by the others.
  start_unlocked_keyring || echo "bench: no unlocked keyring: the history stays in memory" >&2
  start_virtual_display 1512x982x24
}

# Runs the end-to-end script SCRIPT on $orvi with its timing goal, GOAL_MS, in the variable VAR: the
# script then fails on any time past the goal. Prints its lines that match PATTERN, and its failure.
#   e2e_goal VAR GOAL_MS SCRIPT PATTERN
e2e_goal() {
  env "$1=$2" bash "$root/tests/e2e/$3" "$orvi" "$root" 2>/dev/null | grep -E "$4|FAIL"
}
