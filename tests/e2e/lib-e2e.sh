# Sourced by the end-to-end scripts once they have read $orvi (the program) and $root (the checkout):
# the set-up they share on a virtual display, Orvi's start and stop, and the finders and waits they
# poll with. Defines functions only; e2e_enter does the set-up.
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib-display.sh"
_e2e_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# A home of the test's own in $work: HOME, the XDG folders (Orvi's settings folder made) and a runtime
# folder, made once, before any bus or daemon starts: a bus hands its environment to what it
# activates (a keyring daemon), which would otherwise keep its files in the runner's home. The run
# that the private bus starts again keeps the same folder.
e2e_home() {
  if [ -n "${ORVI_E2E_WORK:-}" ]; then
    work=$ORVI_E2E_WORK
    return 0
  fi
  work=$(mktemp -d)
  export ORVI_E2E_WORK="$work"
  export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_STATE_HOME="$work/state"
  mkdir -p "$HOME" "$XDG_CONFIG_HOME/orvi" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
  # A runtime folder of the run's own, where the bus starts the accessibility bus: without one every
  # run's accessibility bus takes the same socket in the home's cache, and the first run to end takes
  # it away from the others still reading Orvi's controls.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# First thing where a test needs no display of its own: its home (e2e_home), then the script re-run on
# a session bus of its own.
#   e2e_private_bus "$0" "$@"
e2e_private_bus() {
  e2e_home
  on_private_session_bus "$@"
}

# First thing, as e2e_enter "$0" "$@": the test's home and bus (e2e_private_bus), Orvi's log $log,
# the artifacts folder beside the build ($artifacts), Qt on X11 drawing in software, and no display
# yet.
e2e_enter() {
  e2e_private_bus "$@"
  unset DISPLAY
  export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
  log="$work/orvi.log"
  : >"$log"
  artifacts="$(cd "$(dirname "$orvi")/.." && pwd)/artifacts"
  mkdir -p "$artifacts"
}

# The virtual display of the test (SIZE, 1512x982x24 when not given); a start that fails ends the
# test, saying which program failed and what it printed.
e2e_display() {
  start_virtual_display "${1:-1512x982x24}" \
    || { echo "FAIL: the virtual display did not start (why: above, on stderr)"; exit 1; }
}

# The EXIT trap, as trap 'e2e_exit ${other:-}' EXIT: kills Orvi ($pid) and the processes given, then
# the tray and the display, and removes $work.
e2e_exit() {
  kill_own -KILL ${pid:-} "$@"
  kill_own ${tray:-}
  stop_virtual_display
  [ -z "${work:-}" ] || rm -rf "$work"
  return 0
}

fail() {
  echo "FAIL: $*"
  [ -s "${log:-}" ] && { echo "Orvi's log, its last 60 lines:"; tail -n 60 "$log"; }
  exit 1
}
# Evaluates the condition until it holds, for up to 30 s on the clock or the
# given tenths of a second: a busy machine is slow, not broken.
wait_for() { wait_until $(((${2:-300} + 9) / 10)) eval "$1"; }

# Orvi's settings file, written before it starts: the argument, else what is read.
orvi_defaults() { if [ $# -gt 0 ]; then printf '%s\n' "$1"; else cat; fi >"$XDG_CONFIG_HOME/orvi/defaults.json"; }

# Starts Orvi in the background ($pid), its output added to $log.
start_orvi() {
  "$orvi" >>"$log" 2>&1 &
  pid=$!
}
# SIGTERM: Orvi ends with status 0.
stop_orvi() {
  local rc
  kill_own -TERM "$pid"
  wait "$pid"
  rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "exit status $rc after SIGTERM"
}

# trayer, an XEmbed tray along the top edge, once its panel is there ($tray).
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 >/dev/null 2>&1 &
  tray=$!
  wait_for 'xwininfo -root -tree | grep -q "\"panel\": (\"panel\" \"trayer\")"' || fail "trayer did not start"
}

# Orvi's visible windows as "WxH+X+Y" lines, left to right.
visible_windows() {
  for w in $(xdotool search --onlyvisible --classname '^orvi$' 2>/dev/null); do
    xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h "+" x "+" y}'
  done | sort -t+ -k2 -n
}
# Those hanging from the top edge: the pills and the open panels.
top_windows() { visible_windows | awk -F'[x+]' '$4 == 0 && $1 > 1'; }
# The pill or the open panel, not the tray icon in a tray along the top edge.
panel() { top_windows | awk -F'[x+]' '$1 > 40' | head -1; }
# Hovers the pill until the panel is open at its full size, WxH (the default 520x320 when not given):
# $open is the panel ("WxH+X+Y"), $ox its left edge, $ow its width.
hover_open_panel() {
  local pill size="${1:-520x320}"
  pill=$(panel)
  xdotool mousemove $(($(echo "$pill" | cut -d+ -f2) + $(echo "$pill" | cut -dx -f1) / 2)) 14
  wait_for '[ "$(panel | cut -d+ -f1)" = "$size" ]' || fail "panel did not open to $size: $(panel)"
  open=$(panel)
  ox=$(echo "$open" | cut -d+ -f2)
  ow=$(echo "$open" | cut -dx -f1)
}
# Clicks the open panel's tab chip TITLE until the tab's control ROLE NAME shows (Orvi started with
# its accessibility on): the panel's content takes no click while it fades in.
choose_tab() {
  local role="$2" name="$3" x y
  wait_for "control_shown 'push button' '$1'" || fail "no tab chip $1 in the open panel: $(controls | tail -30)"
  x=$cx y=$cy
  wait_for 'control_shown "$role" "$name" || { xdotool mousemove "$x" "$y" click 1; false; }' \
    || fail "the chip $1 did not bring the $role \"$name\": $(controls | tail -30)"
}
# A click at X,Y of the open panel gives it the keyboard.
click_into_panel() {
  xdotool mousemove $((ox + $1)) "$2" click 1
  wait_for '[ "$(active_name)" = Orvi ]' || fail "a click into the panel did not give it the keyboard"
}
active_name() { xdotool getactivewindow getwindowname 2>/dev/null; }

# Orvi's controls as a screen reader finds them (Orvi started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1):
# every control on screen, "ROLE|NAME|X Y W H" a line.
controls() { /usr/bin/python3 "$_e2e_dir/accessible.py" "$pid" 2>&1; }
# Sets cx, cy to the middle of the control ROLE NAME once it is on screen.
control_shown() {
  local x y w h
  read -r x y w h <<<"$(/usr/bin/python3 "$_e2e_dir/accessible.py" "$pid" "$1" "$2" 2>/dev/null)"
  [ -n "${h:-}" ] && [ "$w" -gt 0 ] && [ "$h" -gt 0 ] || return 1
  cx=$((x + w / 2)) cy=$((y + h / 2))
}

# Lines "id WxH+X+Y" of every Orvi window X knows, mapped or not, its icon inside the tray among them.
orvi_tree_windows() { xwininfo -root -tree | awk '/"Orvi": \("orvi" "Orvi"\)/ {print $1, $(NF-1), $NF}'; }
# The tray icon's line of orvi_tree_windows.
tray_icon_window() { orvi_tree_windows | awk '{split($2, s, "[x+]"); if (s[1] <= 32 && s[2] <= 32 && s[1] > 4) print}' | head -1; }
# The tray icon's corner, "+X+Y".
tray_icon() { tray_icon_window | awk '{print $3}'; }
# An alert (the welcome, a notice): an Orvi window larger than the pill.
alert_window() { orvi_tree_windows | awk '{split($2, s, "[x+]"); if (s[1] > 200 && s[2] > 100) print $1}' | head -1; }
# The visible settings windows, one id a line.
settings_windows() { xdotool search --onlyvisible --name '^Ajustes do Orvi$' 2>/dev/null; }
settings_window() { settings_windows | head -1; }

# Sets icon_x, icon_y to the middle of the tray icon once it sits mapped in the tray.
tray_icon_mapped() {
  local id size at
  read -r id size at <<<"$(tray_icon_window)"
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
  at=${at#+}
  size=${size%%+*}
  icon_x=$((${at%+*} + ${size%x*} / 2))
  icon_y=$((${at#*+} + ${size#*x} / 2))
}
# Orvi's visible windows, one id a line.
orvi_shown() { xdotool search --onlyvisible --class orvi 2>/dev/null; }
# Clicks the tray icon once it is mapped in the tray, until its menu shows: $menu is the menu's window.
open_tray_menu() {
  local before
  menu=""
  wait_for tray_icon_mapped || fail "no tray icon mapped in the tray: $(tray_icon_window)"
  before=$(orvi_shown)
  xdotool mousemove "$icon_x" "$icon_y" click 1
  wait_for 'menu=$(orvi_shown | grep -vxF "$before" | head -1); [ -n "$menu" ]' \
    || fail "the tray icon's click showed no menu"
}
# Opens the tray icon's menu and picks its N-th item with the arrow keys; the menu closes on the choice.
# Menu: Abrir painel, Ocultar agora, —, Ajustes…, Copiar diagnóstico, —, Sair do Orvi
choose_from_menu() {
  open_tray_menu
  for _ in $(seq 1 "$1"); do xdotool key Down; done
  xdotool key Return
  wait_for '! orvi_shown | grep -qx "$menu"' || fail "the tray menu took no keys"
}
# Orvi's tray item as a tray host on the bus sees it, where no tray is drawn to click (a Wayland
# session): the host's registry lists items as "BUS-NAME@PATH".
sni_watcher_items() {
  gdbus call --session --dest org.kde.StatusNotifierWatcher --object-path /StatusNotifierWatcher \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher RegisteredStatusNotifierItems
}
# Sets sni_item to the listed item whose bus name belongs to process PID.
sni_item_of() {
  local name
  for name in $(sni_watcher_items | grep -o "'[^'@/]*" | tr -d "'"); do
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.GetConnectionUnixProcessID "$name" 2>/dev/null | grep -q "uint32 $1," \
      && sni_item="$name" && return 0
  done
  return 1
}
# Sets sni_menu to the path of sni_item's menu.
sni_find_menu() {
  sni_menu=$(gdbus call --session --dest "$sni_item" --object-path /StatusNotifierItem \
    --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem Menu | grep -o "'/[^']*'" | tr -d "'")
  [ -n "$sni_menu" ]
}
# The id of the menu's entry labelled LABEL; nothing when it has none.
sni_entry_id() {
  gdbus call --session --dest "$sni_item" --object-path "$sni_menu" \
    --method com.canonical.dbusmenu.GetLayout 0 'int32 -1' '@as []' \
    | grep -o "([0-9]*, {[^}]*'label': <'$1'>" | grep -o '^([0-9]*' | tr -d '('
}
# Clicks the entry ID, as the tray host does.
sni_click() {
  gdbus call --session --dest "$sni_item" --object-path "$sni_menu" --method com.canonical.dbusmenu.Event \
    "$1" clicked '<0>' 0 >/dev/null
}
# The diagnostics report once it is on the clipboard (over a clipboard that holds none).
clipboard_report() {
  local r
  wait_for 'r=$(xclip -selection clipboard -o 2>/dev/null) && [[ $r == "Orvi — diagnóstico"* ]]' || return 1
  echo "$r"
}
# The report through the tray menu's "Copiar diagnóstico".
report() {
  choose_from_menu 4
  clipboard_report
}
# The tray menu's "Sair do Orvi": Orvi ends with status 0.
quit_from_tray() {
  local rc
  choose_from_menu 5
  wait_for '! kill -0 "$pid" 2>/dev/null' || fail "still running after \"Sair do Orvi\""
  wait "$pid"
  rc=$?
  pid=""
  [ "$rc" -eq 0 ] || fail "exit status $rc after \"Sair do Orvi\""
}
# Ctrl+, from the focused panel opens the settings window; Ctrl+Q there quits.
quit_from_settings() {
  xdotool key ctrl+comma
  wait_for '[ -n "$(settings_window)" ]' 300 || fail "Ctrl+, in the panel did not open the settings"
  wait_for '[ "$(active_name)" = "Ajustes do Orvi" ]' || xdotool windowactivate --sync "$(settings_window)" 2>/dev/null
  xdotool key ctrl+q
}

# A picture of the screen, or of its part GEOMETRY ("WxH+X+Y"), kept as NAME in the artifacts folder.
screenshot() { import -window root ${2:+-crop "$2" +repage} "$artifacts/$1"; }
# Waits until two pictures in a row of the screen, or of its part GEOMETRY, differ in fewer than 100
# pixels (colours 8 % apart or more): what moves there has come to rest, a clock's digits aside.
screen_settles() {
  local area="${1:-}"
  _settle_shot || return 1
  wait_for 'mv "$work/settle-b.png" "$work/settle-a.png" && _settle_shot \
    && [ "$(compare -metric AE -fuzz 8% "$work/settle-a.png" "$work/settle-b.png" null: 2>&1 | cut -d" " -f1)" -lt 100 ]'
}
_settle_shot() { import -window root ${area:+-crop "$area" +repage} "$work/settle-b.png"; }

# How far the rows of a list moved between two pictures of its view, BEFORE and AFTER (PNG files of
# one size, rows whose texts differ): the pixels they went up (a scroll down), or down as a negative
# number; where a strip of BEFORE's bottom rows, else of its top rows, turns up in AFTER. Prints why
# and returns 1 when neither does (the view shows other rows, or moved more than its height less 40).
list_moved() {
  local before="$1" after="$2" w h found y
  read -r w h <<<"$(identify -format '%w %h' "$before")"
  for y in $((h - 40)) 0; do
    convert "$before" -crop "${w}x40+0+$y" +repage "$before.strip.png"
    # "PIXELS @ X,Y": the best place and how many of its pixels differ from the strip's by 15 % or
    # more (a few where a row's age went up a second); a row off by a pixel differs in hundreds.
    found=$(compare -metric AE -fuzz 15% -subimage-search "$after" "$before.strip.png" null: 2>&1)
    if [[ $found =~ ^([0-9]+)\ @\ 0,([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -lt 200 ]; then
      echo $((y - BASH_REMATCH[2]))
      return 0
    fi
  done
  echo "no rows of $(basename "$before") in $(basename "$after") (best: $found)"
  return 1
}
