# Sourced by the clipboard's end-to-end tests in a Wayland session (KWin, sway), after lib-e2e.sh
# and with a session bus: Orvi's diagnostics report asked for from its tray menu over D-Bus, where a
# stand-in for the tray host's registry lists the item (neither session here has a tray host), and
# the history's counts read from it. Every wait is bounded; a test's own fail() ends it.
#   report_tray_start PID   the stand-in, then Orvi's (PID) item and its menu's "Copiar diagnóstico"
#   report_tray_stop        ends the stand-in (and the Wayland watcher)
#   report_from_wayland     reads the reports from the Wayland clipboard from now on: where an X11
#                           window is open beside Wayland ones, sway's XWayland takes the X11
#                           clipboard for each Wayland copy and serves it only to a focused X11 window
#   report                  a new report once Orvi copied it; fails after 5 s
#   report_line PATTERN     the first match of PATTERN (grep -o) in a new report
#   recorded N              the report counts N copies recorded this session (recorded_line: its line)
#   items                   the report's history line, "itens: N (fixados N; texto N)"
#   recording               the history records and its monitor runs
#   report_wait CMD...      polls CMD, which reads reports, for 30 s and at least 6 tries
# Under KWin (lib-kwin.sh, after kwin_start):
#   kwin_clipboard_start ORVI CLIENT  a Wayland window ("janela", the test client) with the keyboard, then
#                           Orvi recording, nothing recorded yet, and its report; also defines
#                           wl CMD (a Wayland client of KWin's), focus NAME and wayland_focused

report_tray_start() {
  perl "$root/tests/e2e/tray_watcher_standin.pl" >"$XDG_RUNTIME_DIR/watcher.log" 2>&1 &
  _report_watcher=$!
  # Done waiting: ready, or it ended. Loading perl's D-Bus modules takes seconds on a busy machine.
  _report_watcher_ready() { grep -q ready "$XDG_RUNTIME_DIR/watcher.log" || ! kill -0 "$_report_watcher"; }
  session_wait_for 60 _report_watcher_ready && grep -q ready "$XDG_RUNTIME_DIR/watcher.log" \
    || fail "the tray host stand-in did not start: $(cat "$XDG_RUNTIME_DIR/watcher.log")"
  session_wait_for 30 sni_item_of "$1" || fail "Orvi's tray item did not reach the tray host: $(sni_watcher_items 2>&1)"
  sni_item_of "$1"
  sni_find_menu || fail "the tray item exports no menu"
  _report_id=$(sni_entry_id 'Copiar diagnóstico')
  [ -n "$_report_id" ] || fail "no Copiar diagnóstico in the tray menu"
}

report_tray_stop() { kill_own "${_report_watcher:-}" "${_report_selections_watch:-}" 2>/dev/null; }

# A line in $XDG_RUNTIME_DIR/selections for each new Wayland selection: a report is new once one
# came after the click.
report_from_wayland() {
  : >"$XDG_RUNTIME_DIR/selections"
  wl-paste --watch sh -c 'cat >/dev/null; echo >>"$0"' "$XDG_RUNTIME_DIR/selections" &
  _report_selections_watch=$!
}
_report_selections() { wc -l <"$XDG_RUNTIME_DIR/selections"; }
_report_wayland() {
  local r
  r=$(timeout 5 wl-paste --no-newline 2>/dev/null) && [[ $r == "Orvi — diagnóstico"* ]] && echo "$r"
}

# X11's time of the clipboard's last owner and what it holds: a report is a new one once either
# changed (after the compositor's handover Orvi's time may read as the one before).
_report_owned_since() { xclip -selection clipboard -o -t TIMESTAMP 2>/dev/null | od -An -tu4 | tr -d ' \n'; }
_report_held() { xclip -selection clipboard -o 2>/dev/null | md5sum; }

report() {
  local before held
  if [ -n "${_report_selections_watch:-}" ]; then
    before=$(_report_selections)
    sni_click "$_report_id" || return 1
    wait_for '[ "$(_report_selections)" -gt "$before" ] && _report_wayland >/dev/null' && _report_wayland
    return
  fi
  before=$(_report_owned_since)
  held=$(_report_held)
  sni_click "$_report_id" || return 1
  _report_new() { { [ "$(_report_owned_since)" != "$before" ] || [ "$(_report_held)" != "$held" ]; } && clipboard_report; }
  wait_for '_report_new >/dev/null' && clipboard_report
}

# One report may take 10-15 s on a busy machine: there the tries bound the wait, on a quiet one the
# clock does.
report_wait() {
  local end tries=0
  end=$(($(date +%s) + 30))
  until "$@"; do
    tries=$((tries + 1))
    [ $tries -lt 6 ] || [ "$(date +%s)" -lt $end ] || return 1
  done
}

report_line() { report | grep -o "$1" | head -1; }
recorded_line() { report_line 'gravados nesta sessão: [0-9]*'; }
recorded() { [ "$(recorded_line)" = "gravados nesta sessão: $1" ]; }
items() { report_line 'itens: [^)]*)'; }
recording() { report | grep -q 'gravando; monitor: ativo'; }

kwin_clipboard_start() {
  wl() { WAYLAND_DISPLAY="$KWIN_WAYLAND_DISPLAY" "$@"; }
  # KWin gives a window the keyboard when its scripting asks.
  focus() {
    kwin_eval "$_KWIN_JS_WINDOWS var c = find('$1'); if (c) workspace.activeClient = c; return !!c;" | grep -q true
  }
  wayland_focused() { kwin_focus | grep -q '^wayland .* janela$'; }
  mkdir -p "$XDG_CONFIG_HOME/orvi"
  echo '{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true}' >"$XDG_CONFIG_HOME/orvi/defaults.json"
  kwin_wayland_client env QT_QPA_PLATFORM=wayland "$2" 100 100 400 300 janela
  kwin_wait_for 30 focus janela && kwin_wait_for 30 wayland_focused \
    || fail "the Wayland window did not get the keyboard: $(kwin_focus)"
  # Qt makes its tray item through its generic theme; with KDE named it wants Plasma's integration.
  XDG_CURRENT_DESKTOP= kwin_start_orvi "$1"
  report_tray_start "$KWIN_ORVI_PID"
  KWIN_CLEANUP="report_tray_stop"
  report_wait recording || fail "the history does not record: $(report | grep -A3 '^Clipboard')"
  recorded 0 || fail "something was recorded at the start: $(recorded_line)"
}
