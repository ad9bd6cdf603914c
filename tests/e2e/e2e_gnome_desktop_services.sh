#!/usr/bin/env bash
# Orvi in GNOME Shell's Wayland session, with GNOME's own services: the tray's StatusNotifierItem
# reaches the AppIndicator extension switched on after Orvi started; a copy made on the Wayland side
# (wl-copy) enters the history once and names no application, while an X11 window that is an
# ignored application (xterm here) has the keyboard (read through the diagnostics report, asked for
# from the tray's exported menu over D-Bus as the top bar's menu would); and the shortcut settings'
# action writes Orvi's custom keybinding as GNOME reads it, beside the user's own. Screenshots in
# build/<preset>/artifacts/ (gnome-desktop-*.png).
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-gnome.sh"
. "$root/tests/e2e/lib-e2e.sh"
gnome_enter "$0" "$@"
gnome_orvi_start gnome-desktop-failure.png wayland

cat >"$XDG_CONFIG_HOME/orvi/defaults.json" <<'JSON'
{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true, "orvi.clipboard.ignoredApps": ["xterm"]}
JSON
# The history's key goes into an unlocked keyring of this session (a new one would ask for a password).
. "$root/scripts/lib-keyring.sh"
start_unlocked_keyring || fail "the keyring daemon did not start"

# The user's own keybinding, already there.
user_path=/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/
gsettings set "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:$user_path" name 'Terminal'
gsettings set "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding:$user_path" binding '<Super>t'
gsettings set org.gnome.settings-daemon.plugins.media-keys custom-keybindings "['$user_path']"
# Orvi is an X11 client, as a user's session runs it.
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
# Its controls are found as a screen reader finds them, through the accessibility tree.
WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$orvi" >>"$log" 2>&1 &
pid=$!
GNOME_CLEANUP="kill_own -KILL $pid \${xterm:-} 2>/dev/null"
pill() { [ -n "$(gnome_window_rect Orvi)" ]; }
gnome_wait_for 30 pill || fail "no pill"

# The tray host comes after Orvi: GNOME's AppIndicator extension, switched on now.
gsettings set org.gnome.shell enabled-extensions "['$GNOME_EXTENSION_UUID', 'ubuntu-appindicators@ubuntu.com']"
gnome_wait_for 30 sni_item_of "$pid" || fail "the tray icon never reached the late tray host: $(sni_watcher_items 2>&1)"
sni_item_of "$pid"
echo "tray: Orvi's item ($sni_item) registered with the AppIndicator extension's watcher"

# The tray menu's items over D-Bus, as the extension shows them: "Copiar diagnóstico" copies the report.
sni_find_menu || fail "the tray icon exports no menu"
report_id=$(sni_entry_id 'Copiar diagnóstico')
[ -n "$report_id" ] || fail "no Copiar diagnóstico in the tray menu"
report() { sni_click "$report_id" && clipboard_report; }
recording() { report | grep -q 'gravando; monitor: ativo'; }
gnome_wait_for 30 recording || fail "the history does not record: $(report | grep -A3 '^Clipboard')"

# An X11 window of an ignored application has the keyboard; the copy comes from the Wayland side.
xterm -T xtermwin >/dev/null 2>&1 &
xterm=$!
xterm_focused() { gnome_focus | grep -q '^x11 XTerm xtermwin$'; }
gnome_wait_for 30 xterm_focused || fail "xterm did not get the keyboard: $(gnome_focus)"
WAYLAND_DISPLAY="$GNOME_WAYLAND_DISPLAY" wl-copy 'copiado numa janela Wayland'
arrived() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = 'copiado numa janela Wayland' ]; }
gnome_wait_for 30 arrived || fail "the Wayland copy did not reach X11"
# The report replaces the clipboard: it waits for the history to have taken the copy in, which the
# history file shows, written a moment after an item is recorded.
history_written() { [ -s "$XDG_DATA_HOME/orvi/Clipboard/history.enc" ]; }
gnome_wait_for 30 history_written || fail "the Wayland copy was not recorded: $(report | grep -e '- Clipboard:')"
r=$(report) || fail "no report"
grep -q 'gravados nesta sessão: 1' <<<"$r" || fail "the Wayland copy was not recorded: $(grep -A3 '^Clipboard' <<<"$r")"
items=$(grep -o 'itens: [^)]*)' <<<"$r" | head -1)
[ "$items" = "itens: 1 (fixados 0; texto 1)" ] || fail "unexpected history: $items"
grep -q 'ignorados nesta sessão: 0' <<<"$r" || fail "the copy was taken for the X11 window's: $(grep -o 'ignorados nesta sessão: [^;]*' <<<"$r")"
# What made the application in front a wrong source: xterm, ignored here, had the keyboard throughout.
grep -q 'apps ignorados: 1;' <<<"$r" || fail "the ignored list is not xterm alone: $(grep -o 'apps ignorados: [^;]*' <<<"$r")"
xterm_focused || fail "xterm lost the keyboard: $(gnome_focus)"
echo "wl-copy: recorded once, not taken for the focused X11 window's ($items)"
gnome_screenshot "$artifacts/gnome-desktop-tray.png"

# The shortcut settings' action writes Orvi's own custom keybinding beside the user's.
keys=org.gnome.settings-daemon.plugins.media-keys
entry="$keys.custom-keybinding:/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/"
settings_id=$(sni_entry_id 'Ajustes…')
[ -n "$settings_id" ] || fail "no Ajustes… in the tray menu"
sni_click "$settings_id"
settings_shown() { [ -n "$(gnome_window_rect 'Ajustes do Orvi')" ]; }
gnome_wait_for 30 settings_shown || fail "Ajustes… showed no settings window"
# The action sits under the panel shortcut, on the page the window opens on.
gnome_wait_for 30 control_shown 'push button' 'Gravar nos atalhos do GNOME' \
  || fail "no shortcut action on screen: $(controls | tail -40)"
gnome_click "$cx" "$cy"
written() { gsettings get "$keys" custom-keybindings | grep -q '/orvi/'; }
gnome_wait_for 30 written || fail "the click on the action wrote no keybinding: $(gsettings get "$keys" custom-keybindings)"
# The action's button enabled again: the write is done, its outcome under it.
action_done() {
  /usr/bin/python3 "$root/tests/e2e/accessible.py" "$pid" 'push button' 'Gravar nos atalhos do GNOME' --enabled
}
gnome_wait_for 30 action_done || fail "the shortcut action stayed busy: $(controls | tail -40)"
gnome_screenshot "$artifacts/gnome-desktop-shortcut.png"
list=$(gsettings get "$keys" custom-keybindings)
[ "$list" = "['$user_path', '/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/orvi/']" ] \
  || fail "the keybinding list is $list"
[ "$(gsettings get "$entry" binding)" = "'<Control><Alt><Super>space'" ] || fail "binding $(gsettings get "$entry" binding)"
[ "$(gsettings get "$entry" name)" = "'Orvi'" ] || fail "name $(gsettings get "$entry" name)"
# The command line: the program's path (quoted when a shell would split it; a quote in it is not
# compared), then --toggle.
case "$orvi" in
  *[\'\"\\]*) command_text="" ;;
  *[!A-Za-z0-9/._+,:@-]*) command_text="\"'$orvi' --toggle\"" ;;
  *) command_text="'$orvi --toggle'" ;;
esac
[ -z "$command_text" ] || [ "$(gsettings get "$entry" command)" = "$command_text" ] \
  || fail "command $(gsettings get "$entry" command)"
[ "$(gsettings get "$keys.custom-keybinding:$user_path" binding)" = "'<Super>t'" ] || fail "the user's binding changed"
echo "shortcut: GNOME reads $list, binding <Control><Alt><Super>space, command $command_text"

kill_own -TERM "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
echo "PASS"
