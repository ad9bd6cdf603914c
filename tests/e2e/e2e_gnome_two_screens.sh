#!/usr/bin/env bash
# Two screens in GNOME Shell's Wayland session, the top bar on the first only: each screen's pill
# follows its own work area (mutter publishes one per monitor; Qt gives up on the shared one), so
# the first hangs below the bar and the second sits at its top edge.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
gnome_enter "$0" "$@"
gnome_start wayland 1920x1080 1280x720 || exit 1
log="$GNOME_WORK/orvi.log"

mkdir -p "$XDG_CONFIG_HOME/orvi"
echo '{"orvi.shell.onboardingDone": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
"$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid 2>/dev/null"

# x = (1920-64)/2 = 928 below the 32 px bar; x = 1920 + (1280-64)/2 = 2528 at the top.
expected=$'928 32 64 28\n2528 0 64 28'
placed() { [ "$(gnome_window_rects Orvi)" = "$expected" ]; }
if ! gnome_wait_for 30 placed; then
  echo "FAIL: the pills are at"; gnome_window_rects Orvi
  tail -20 "$log"
  exit 1
fi
echo "pills: $(gnome_window_rects Orvi | tr '\n' ';')"
kill_own -TERM "$pid"
wait "$pid" || { echo "FAIL: exit status $? after SIGTERM"; exit 1; }
