#!/usr/bin/env bash
# What scripts/run starts Orvi with, on a machine with no desktop (no display, no session bus):
# a screenshot run leaves the user's home untouched; a run whose keyring password is typed on the
# terminal keeps the clipboard history encrypted on disk; "Sair do Orvi" from the tray ends the run
# with status 0; an empty password line starts no keyring at all (nothing could prompt) and keeps the
# history in memory; and after each run no process it started is left.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
mark_run
unset DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
# The user's home, as the runs see it; the runtime folder holds no session bus.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
# Every process a run starts carries this in its environment.
tag="orvi-e2e-run-$$"
trap 'kill -9 $(tagged) 2>/dev/null; rm -rf "$work"' EXIT

fail() { echo "FAIL: $*"; cat "$work/out" 2>/dev/null; exit 1; }
tagged() { grep -lzx "E2E_RUN_TAG=$tag" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3; }
no_process_left() {
  wait_for '[ -z "$(tagged)" ]' \
    || fail "processes of the run left: $(for p in $(tagged); do tr '\0' ' ' </proc/$p/cmdline; echo; done)"
}

# A screenshot run: a picture of the screen, nothing written to the user's home.
E2E_RUN_TAG=$tag "$root/scripts/start-orvi" "$orvi" --screenshot "$work/shot.png" </dev/null >"$work/out" 2>&1
rc=$?
[ "$rc" -eq 0 ] || fail "the screenshot run ended with status $rc"
[ -s "$work/shot.png" ] || fail "no screenshot"
# It says where the picture is, and nothing else: no hint for a panel nobody will open.
[ "$(cat "$work/out")" = "run: screenshot saved to $work/shot.png" ] || fail "the screenshot run printed more than where the picture is"
left=$(ls -A "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" 2>/dev/null | grep -v ':$' | grep -v '^$' || true)
[ -z "$left" ] || fail "the screenshot run wrote into the user's home: $left"
no_process_left
echo "screenshot run: picture saved, the user's home untouched, no process left"

# A run with the clipboard recording, its keyring password typed on a terminal.
mkdir -p "$XDG_CONFIG_HOME/orvi"
printf '{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true}\n' >"$XDG_CONFIG_HOME/orvi/defaults.json"
mkfifo "$work/typed"
E2E_RUN_TAG=$tag script -qfec "'$root/scripts/start-orvi' '$orvi'" /dev/null <"$work/typed" >"$work/out" 2>&1 &
run=$!
exec 7>"$work/typed" # what is typed on the run's terminal
wait_for 'grep -q "password of your keyring" "$work/out"' 900 || fail "the run did not ask for the keyring's password"
printf 'senha-do-teste\n' >&7
wait_for 'grep -q "each screen of :" "$work/out"' 900 || fail "Orvi's pill did not show"
grep -q "run: keyring unlocked." "$work/out" || fail "the keyring was not unlocked"
export DISPLAY=$(grep -o 'each screen of :[0-9]*' "$work/out" | grep -o ':[0-9]*$')

wait_for '[ -n "$(tray_icon)" ]' 300 || fail "no tray icon"

# Sets storage to the storage line of a diagnostics report copied from the tray, once the history's
# key is no longer awaited (the clipboard switches on after the pill has drawn, and reads its key
# from the keyring). Each report goes over a clipboard that holds another text; xclip, which keeps
# serving what it copied, is given no output of ours to hold.
storage_known() {
  printf 'x' | xclip -selection clipboard >/dev/null 2>&1
  choose_from_menu 4 # Copiar diagnóstico
  wait_for 'xclip -selection clipboard -o 2>/dev/null | grep -q "^Orvi — diagnóstico"' || fail "no diagnostics report"
  storage=$(xclip -selection clipboard -o 2>/dev/null | grep -o 'armazenamento: [^;]*' | head -1)
  [ "$storage" != "armazenamento: na memória, esperando o chaveiro" ]
}
read_storage() { wait_for storage_known 600 || fail "the history still awaits its key: $storage"; }
read_storage
[ "$storage" = "armazenamento: cifrado (AES-GCM) no disco" ] || fail "the history is not kept on disk: $storage"
echo "keyring unlocked from the terminal: $storage"

choose_from_menu 5 # Sair do Orvi
# The run also stops its display and bus and ends what it started: slow on a busy machine.
wait_for '! kill -0 "$run" 2>/dev/null' 600 || fail "the run did not end after \"Sair do Orvi\""
exec 7>&-
wait "$run"; rc=$?
[ "$rc" -eq 0 ] || fail "the run ended with status $rc after \"Sair do Orvi\""
no_process_left
echo "\"Sair do Orvi\" ended the run with status 0; no process left"

# A run whose keyring password line is left empty: no keyring is started, so nothing can prompt,
# and the history stays in memory, saying why. Each run starts with no display, as the first did: the
# last run's display number may belong to another program's display by now.
unset DISPLAY
E2E_RUN_TAG=$tag script -qfec "'$root/scripts/start-orvi' '$orvi'" /dev/null <"$work/typed" >"$work/out" 2>&1 &
run=$!
exec 7>"$work/typed"
wait_for 'grep -q "password of your keyring" "$work/out"' 900 || fail "the run did not ask for the keyring's password"
printf '\n' >&7
wait_for 'grep -q "each screen of :" "$work/out"' 900 || fail "Orvi's pill did not show"
export DISPLAY=$(grep -o 'each screen of :[0-9]*' "$work/out" | grep -o ':[0-9]*$')
wait_for '[ -n "$(tray_icon)" ]' 300 || fail "no tray icon"
read_storage
[ "$storage" = "armazenamento: SÓ na memória (nenhum chaveiro (Secret Service) respondeu neste desktop)" ] \
  || fail "an empty password line did not keep the history in memory: $storage"
for p in $(tagged); do
  grep -qzE 'gnome-keyring|gcr-prompter|kwalletd' "/proc/$p/cmdline" 2>/dev/null \
    && fail "an empty password line started a keyring: $(tr '\0' ' ' <"/proc/$p/cmdline")"
done
printf '\003' >&7 # Ctrl+C on the run's terminal
wait_for '! kill -0 "$run" 2>/dev/null' 600 || fail "the run did not end on Ctrl+C"
exec 7>&-
no_process_left
echo "empty password line: no keyring started, $storage"

# A run killed outright (kill -9, as a test runner's time limit does): what it started still ends.
unset DISPLAY
E2E_RUN_TAG=$tag "$root/scripts/start-orvi" "$orvi" </dev/null >"$work/out" 2>&1 &
run=$!
wait_for 'grep -q "each screen of :" "$work/out"' 900 || fail "Orvi's pill did not show"
kill_own -KILL "$run"
no_process_left
echo "a run killed with SIGKILL: no process left"
