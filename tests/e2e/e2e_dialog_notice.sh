#!/usr/bin/env bash
# An alert that could not show: with a dialogs program that fails, the notice that the settings file
# could not be read is told at the foot of the open panel, and its button dismisses it.
# Screenshots go to build/dev/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
on_private_session_bus "$0" "$@"
unset DISPLAY
export QT_QPA_PLATFORM=xcb QT_QUICK_BACKEND=software
export XDG_CONFIG_HOME=$(mktemp -d) XDG_DATA_HOME=$(mktemp -d) XDG_CACHE_HOME=$(mktemp -d)
# A settings file cut short: Orvi sets it aside and starts with the defaults.
mkdir -p "$XDG_CONFIG_HOME/orvi"
printf '{"orvi.shell.onboardingDone": tr' >"$XDG_CONFIG_HOME/orvi/defaults.json"
artifacts="$root/build/dev/artifacts"; mkdir -p "$artifacts"
log=$(mktemp); copy=$(mktemp -d)
start_virtual_display 1512x982x24 || exit 1
trap 'kill -9 ${pid:-} 2>/dev/null; stop_virtual_display; rm -rf "$log" "$copy"' EXIT

fail() { echo "FAIL: $*"; cat "$log"; exit 1; }

# Orvi beside its own helper programs, but with a dialogs program that ends at once, answering nothing.
mkdir -p "$copy/bin" "$copy/lib/orvi"
cp "$orvi" "$copy/bin/orvi"
for helper in "$(dirname "$orvi")"/../lib/orvi/*; do
  ln -s "$(cd "$(dirname "$helper")" && pwd)/$(basename "$helper")" "$copy/lib/orvi/"
done
rm "$copy/lib/orvi/orvi-dialogs"
printf '#!/bin/sh\nexit 1\n' >"$copy/lib/orvi/orvi-dialogs"
chmod +x "$copy/lib/orvi/orvi-dialogs"

# The notice's orange warning sign within the geometry $2 of the shot $1, as "WxH+X+Y" on the screen
# ("0x0+0+0" when there is none).
warning_sign() {
  convert "$1" -crop "$2" +repage -fuzz 12% -fill black +opaque '#ff9f0a' -fill white -opaque '#ff9f0a' \
    -format '%@' info: | awk -v g="$2" '{split(g, o, "[x+]"); split($0, s, "[x+]");
      print s[1] "x" s[2] "+" (s[3] + o[3]) "+" (s[4] + o[4])}'
}
shoot() { import -window root "$artifacts/$1.png"; }

"$copy/bin/orvi" >>"$log" 2>&1 &
pid=$!
wait_for '[ -n "$(panel)" ]' || fail "no pill"
hover_open_panel
sleep 1 # past the opening animation
shoot e2e-dialog-notice
sign=$(warning_sign "$artifacts/e2e-dialog-notice.png" "$open")
sw=$(echo "$sign" | cut -dx -f1)
[ "$sw" -ge 8 ] || fail "no notice in the open panel ($open)"
echo "notice in the panel: warning sign at $sign"

# Its dismiss button sits at the card's right end, level with the sign.
sy=$(echo "$sign" | cut -d+ -f3); sh=$(echo "$sign" | cut -d+ -f1 | cut -dx -f2)
sx=$(echo "$sign" | cut -d+ -f2)
card_left=$(( sx - 12 )); card_right=$(( ox + ow - (card_left - ox) ))
xdotool mousemove $(( card_right - 20 )) $(( sy + sh / 2 )) click 1
sleep 0.5
shoot e2e-dialog-notice-dismissed
[ "$(warning_sign "$artifacts/e2e-dialog-notice-dismissed.png" "$open" | cut -dx -f1)" -lt 8 ] \
  || fail "the notice stayed after its button"
echo "dismissed"
