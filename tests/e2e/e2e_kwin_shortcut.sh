#!/usr/bin/env bash
# KWin's Wayland session serves Plasma's global-shortcut service itself: Orvi registers its
# shortcuts there, and the panel shortcut pressed while a Wayland window has the keyboard (where an
# X11 grab sees nothing) opens the panel with the keyboard. Screenshot in build/dev/artifacts/.
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-kwin.sh"
kwin_enter "$0" "$@"
kwin_start || exit 1
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
fail() { kwin_fail shortcut "$@"; }

# A Wayland window has the keyboard before Orvi starts.
kwin_wayland_client env QT_QPA_PLATFORM=wayland "$client" 100 100 800 500 janela
wayland_focused() { kwin_focus | grep -q '^wayland '; }
kwin_wait_for 30 wayland_focused || fail "no Wayland window has the keyboard: $(kwin_focus)"

kwin_start_orvi "$orvi"
pill() { [ "$(kwin_window_rect Orvi)" = "928 0 64 28" ]; }
kwin_wait_for 30 pill || fail "no pill: $(kwin_window_rect Orvi)"
registered() {
  [ "$(gdbus call --session --dest org.kde.kglobalaccel --object-path /kglobalaccel \
    --method org.kde.KGlobalAccel.shortcutKeys "['orvi', 'togglePanel', 'Orvi', 'Abrir/fechar o painel']")" \
    = "([([469762080, 0, 0, 0],)],)" ]
}
kwin_wait_for 30 registered || fail "togglePanel is not registered with KWin's shortcut service"
echo "registered with the shortcut service KWin serves"
wayland_focused || fail "the Wayland window lost the keyboard: $(kwin_focus)"

kwin_key_combo Control_L Alt_L Super_L space
# The panel at its full size (520x320 at the top centre): its tab is clicked below, never while it
# still grows.
panel() { [ "$(kwin_window_rect Orvi)" = "700 0 520 320" ]; }
kwin_wait_for 30 panel || fail "the shortcut over a Wayland window opened no panel at its full size: $(kwin_window_rect Orvi)"
echo "panel: $(kwin_window_rect Orvi)"
focused_orvi() { kwin_focus | grep -q '^x11 orvi '; }
kwin_wait_for 30 focused_orvi || fail "the panel did not get the keyboard: $(kwin_focus)"

# Typed keys reach the panel: the Calculadora tab (the last one, left of the settings button), then
# "12" copied out of its field.
set -- $(kwin_window_rect Orvi)
kwin_click $(($1 + $3 - 106)) $(($2 + 32)) || fail "no click"
typed() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = 12 ]; }
# Keys sent while the tab is still coming up may miss its field: each try types over what is there.
for try in 1 2 3 4 5; do
  kwin_key_combo Control_L a && kwin_key 1 2 && kwin_key_combo Control_L a && kwin_key_combo Control_L c \
    || fail "no keys"
  kwin_wait_for 2 typed && break
done
typed || fail "the keys did not reach the panel: clipboard '$(xclip -selection clipboard -o 2>&1)'"
echo "typed into the panel"
kwin_screenshot "$artifacts/e2e-kwin-shortcut.png" || echo "no screenshot"

kwin_key_combo Control_L Alt_L Super_L space
kwin_wait_for 30 pill || fail "the shortcut again did not close the panel: $(kwin_window_rect Orvi)"
echo "the shortcut closes it again"
