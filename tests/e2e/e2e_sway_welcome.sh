#!/usr/bin/env bash
# A fresh start under sway: the welcome names the bindsym line that gives sway the shortcut, with the
# program's own path (its folder is not on sway's PATH here), and no key that never reaches the panel
# (sway gives Orvi's windows no keyboard: Ctrl+1…Ctrl+9, Esc and Ctrl+, with the panel open do
# nothing). Its text is read as a screen reader reads the dialogs program's alert. sway takes the
# line, and its command, run with sway's PATH, opens the panel and closes it. Screenshot in
# build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-sway.sh"
sway_enter "$0" "$@"
. "$root/tests/e2e/lib-e2e.sh"
sway_start 1920x1080 || exit 1
sway_orvi_prepare
# A fresh start: no settings file.
rm -f "$XDG_CONFIG_HOME/orvi/defaults.json"
# The alert's program inherits the accessibility switch from Orvi.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
sway_start_orvi

# The path sway's `exec` runs, and sway's PATH (lib-sway.sh starts sway with it).
program=$(realpath "$orvi")
sway_path=/usr/bin:/bin
line="bindsym Ctrl+Alt+Mod4+space exec $program --toggle"
case ":$sway_path:" in *":$(dirname "$program"):"*) fail "the program's folder is on sway's PATH: $program" ;; esac

# The welcome's program, once Orvi runs it; a start on a loaded machine may take a minute or two.
dialogs() { pgrep -P "$pid" -x orvi-dialogs | head -1; }
wait_for '[ -n "$(dialogs)" ]' 1800 || fail "no welcome alert was asked for"
alert=$(dialogs)
# Every control of the alert as a screen reader reads it, "ROLE|NAME|X Y W H": the welcome's lines
# are one label's name.
alert_text() { /usr/bin/python3 "$root/tests/e2e/accessible.py" "$alert" 2>&1; }
wait_for 'alert_text | grep -q "Bem-vindo ao Orvi"' 600 || fail "the welcome alert is not on screen: $(alert_text)"
wait_for 'alert_text | grep -q "Atalho global"' || fail "the alert shows no welcome lines: $(alert_text)"
text=$(alert_text)
sway_screenshot "$artifacts/e2e-sway-welcome.png"
grep -qF "$line" <<<"$text" || fail "the welcome does not name \"$line\"; it reads:
$text"
for key in 'Ctrl+1' 'Ctrl+9' 'Esc' 'Ctrl+,'; do
  grep -qF "$key" <<<"$text" && fail "the welcome names $key, which never reaches the panel under sway; it reads:
$text"
done
echo "the welcome names \"$line\" and none of Ctrl+1…Ctrl+9, Esc, Ctrl+,"
# sway takes the line as it is.
swaymsg -- "$line" >>"$log" 2>&1 || fail "sway refuses \"$line\": $(tail -3 "$log")"

# The line's command as sway runs it: its PATH, a shell. The alert stays open meanwhile.
pill="928 0 64 28"
command=${line#*exec }
env PATH="$sway_path" sh -c "$command" >>"$log" 2>&1 || fail "the line's command failed: $command"
wait_for '[ "$(sway_orvi_windows | awk "\$2 == 0 && \$3 == 520")" = "700 0 520 320" ]' \
  || fail "the line's command opened no panel: $(sway_orvi_windows | tr '\n' ';')"
env PATH="$sway_path" sh -c "$command" >>"$log" 2>&1 || fail "the line's second command failed"
wait_for '[ -z "$(sway_orvi_windows | awk "\$2 == 0 && \$3 == 520")" ]' \
  || fail "the line's second command left the panel open: $(sway_orvi_windows | tr '\n' ';')"
echo "the line's command, with sway's PATH, opened the panel and closed it"

kill_own -TERM "$pid"
wait "$pid" || fail "exit status $? after SIGTERM"
