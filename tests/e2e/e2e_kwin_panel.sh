#!/usr/bin/env bash
# Orvi in KWin's Wayland session, as an XWayland client. The pill sits at the top centre; a panel
# opened by hover stays open while the pointer rests in it and closes when the pointer leaves it
# onto a Wayland window (XWayland sees no pointer there: KWin's scripting tells where it is).
set -u
orvi="$1"; root="$2"; client="$3"
. "$root/tests/e2e/lib-kwin.sh"
kwin_enter "$0" "$@"
artifacts="$root/build/dev/artifacts"
mkdir -p "$artifacts"
kwin_start || exit 1

fail() { kwin_fail panel "$@"; }

kwin_start_orvi "$orvi"
rect() { kwin_window_rect "$1"; }
closed() { [ "$(rect Orvi)" = "928 0 64 28" ]; }
kwin_wait_for 30 closed || fail "no pill at the top centre (x=(1920-64)/2=928, y=0): '$(rect Orvi)'"
orvi_client=$(kwin_windows | awk 'tolower($2) == "orvi" {print $1; exit}')
[ "$orvi_client" = x11 ] || fail "Orvi is not an X11 client: '$orvi_client'"

# A Wayland window (a Qt one: foot dies on the virtual output) below the panel.
kwin_wayland_client env QT_QPA_PLATFORM=wayland "$client" 0 0 800 600 janela
has() { [ -n "$(rect "$1")" ]; }
kwin_wait_for 30 has janela || fail "the Wayland window did not appear"
[ "$(kwin_windows | awk '$3 == "janela" {print $1}')" = wayland ] || fail "janela is not a Wayland window"
read -r wx wy ww wh <<<"$(rect janela)"

opened() { [ "$(rect Orvi)" = "700 0 520 320" ]; } # full size, x=(1920-520)/2=700
# Any growth past the pill: the start of an opening.
grown() { read -r _ _ w _ <<<"$(rect Orvi)"; [ "${w:-0}" -gt 64 ]; }
open_by_hover() {
  kwin_pointer $(($1 - 10)) 10
  kwin_pointer "$1" 14
  kwin_wait_for 30 opened || fail "hover did not open the panel: '$(rect Orvi)'"
}

open_by_hover 960
kwin_screenshot "$artifacts/kwin-panel-hover.png"
echo "hover opened the panel: $(rect Orvi)"
# Resting inside the open panel keeps it open: the compositor's watch closes nothing by itself.
kwin_pointer 980 60
kwin_wait_for 2 closed && fail "the panel closed with the pointer inside it"
opened || fail "the panel is not open with the pointer inside it: '$(rect Orvi)'"
# Last seen by X11 at the top, where the pill will be.
kwin_pointer 958 12
# Onto the Wayland window, below the panel.
kwin_pointer $((wx + ww / 2)) $((wy + wh - 40))
kwin_wait_for 30 closed || fail "the panel stayed open over the Wayland window: '$(rect Orvi)'"
kwin_screenshot "$artifacts/kwin-panel-left-onto-wayland.png"
echo "closed when the pointer went onto the Wayland window"
# X11 still holds the pointer where it last saw it, now on the pill: no hover came from there.
kwin_wait_for 2 grown && fail "the panel reopened from where X11 last saw the pointer"
# Really back onto the pill, a few points from that old place: it opens again.
kwin_pointer 962 12
kwin_wait_for 30 opened || fail "hover on the pill did not open the panel again: '$(rect Orvi)'"
kwin_screenshot "$artifacts/kwin-panel-hover-again.png"
echo "opened again when the pointer came back onto the pill"

kill_own -TERM "$KWIN_ORVI_PID"
wait "$KWIN_ORVI_PID" || fail "exit status $? after SIGTERM"
