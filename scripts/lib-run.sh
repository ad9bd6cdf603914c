# Sourced by the scripts and the end-to-end tests: bounded waits, and a run whose processes all end
# with it, however it ends (its own exit, Ctrl+C, or a kill -9 of its first process, as a test
# runner's time limit does). Defines functions only.

# Polls CMD until it succeeds; returns 1 once TIMEOUT_S have passed on the clock, however slowly
# each try runs on a loaded machine. CMD runs in this shell: what it sets stays set.
#   wait_until TIMEOUT_S CMD...
wait_until() {
  local end
  end=$(($(date +%s%N) + $1 * 1000000000))
  shift
  while :; do
    "$@" && return 0
    [ "$(date +%s%N)" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# Marks this run: every process it starts carries the mark in ORVI_RUN_MARKS (beside the marks of
# the runs around it), and a watchdog outside the run's process tree ends the marked processes once
# this shell's process is gone. A daemon that forks away (a bus, a keyring) is ended too. The same
# script run again by itself (exec, or a bus or a namespace around it) keeps its mark.
mark_run() {
  [ "${ORVI_RUN_SCRIPT:-}" = "$0" ] && { [ "${ORVI_RUN_OWNER:-}" = "$$" ] || [ "${ORVI_RUN_OWNER:-}" = "$PPID" ]; } \
    && return 0
  local mark
  mark="orvi-run-$$-$(date +%s%N)"
  setsid -f bash -c '. "$0"; _watch_run "$1" "$2"' "${BASH_SOURCE[0]}" "$$" "$mark" </dev/null >/dev/null 2>&1
  export ORVI_RUN_MARKS="${ORVI_RUN_MARKS:+$ORVI_RUN_MARKS }$mark" ORVI_RUN_OWNER=$$ ORVI_RUN_SCRIPT="$0"
}

# The processes carrying MARK, this shell's aside. A shell forked from this one shows the
# environment this one was started with: call it where that holds no MARK (the watchdog, or the
# script that made MARK), or such a shell counts too.
marked_processes() {
  local pid
  for pid in $(env -u ORVI_RUN_MARKS grep -lzE "^ORVI_RUN_MARKS=(.* )?$1( |\$)" /proc/[0-9]*/environ 2>/dev/null); do
    pid=${pid#/proc/}
    pid=${pid%/environ}
    [ "$pid" = "$$" ] || [ "$pid" = "$BASHPID" ] || echo "$pid"
  done
}

# Ends every process carrying MARK: asked first, then killed after 5 s.
end_marked() {
  local pids
  pids=$(marked_processes "$1")
  [ -n "$pids" ] || return 0
  # shellcheck disable=SC2086
  kill -TERM $pids 2>/dev/null
  wait_until 5 _none_marked "$1" && return 0
  # shellcheck disable=SC2046
  kill -KILL $(marked_processes "$1") 2>/dev/null
  return 0
}

_none_marked() { [ -z "$(marked_processes "$1")" ]; }

# The watchdog: waits for OWNER to be gone, then ends what carries MARK.
_watch_run() {
  while kill -0 "$1" 2>/dev/null; do sleep 0.5; done
  end_marked "$2"
}

# Sends a signal (TERM, or the -SIGNAL given first) to each PID that is still a child of this shell.
# A number remembered from earlier may by now name another program's process, once its own ended:
# only a child of ours is surely what we started.
#   kill_own [-SIGNAL] PID...
kill_own() {
  local signal=-TERM pid stat ppid
  case "${1:-}" in -*) signal=$1 && shift ;; esac
  for pid in "$@"; do
    [[ $pid =~ ^[0-9]+$ ]] || continue
    { read -r stat <"/proc/$pid/stat"; } 2>/dev/null || continue
    read -r _ ppid _ <<<"${stat##*) }"
    [ "$ppid" = "$$" ] || [ "$ppid" = "$BASHPID" ] || continue
    kill "$signal" "$pid" 2>/dev/null
  done
  return 0
}

# The start time of process PID (clock ticks since boot): it tells the process from a later one
# given the same number. Nothing once the process is gone.
pid_started() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  # shellcheck disable=SC2086
  set -- $stat
  echo "${20}"
}

# "PID:START", how a process that is not this shell's child (a daemon that forked away) is remembered.
own_token() { echo "$1:$(pid_started "$1")"; }

# Sends a signal (TERM, or the -SIGNAL given first) to each process remembered as own_token made it,
# while it is still that process.
#   kill_token [-SIGNAL] TOKEN...
kill_token() {
  local signal=-TERM token
  case "${1:-}" in -*) signal=$1 && shift ;; esac
  for token in "$@"; do
    [ -n "${token#*:}" ] && [ "$(pid_started "${token%%:*}")" = "${token#*:}" ] && kill "$signal" "${token%%:*}" 2>/dev/null
  done
  return 0
}

# True while PID runs (a process that ended but is not yet collected does not).
pid_runs() {
  local stat
  { read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}
