#!/usr/bin/env bash
# An alert that could not show: with a dialogs program that fails, the notice that the settings file
# could not be read is told at the foot of the open panel, and its button dismisses it.
# Screenshots go to build/<preset>/artifacts/.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
# A settings file cut short: Orvi sets it aside and starts with the defaults.
orvi_defaults '{"orvi.shell.onboardingDone": tr'
e2e_display
trap 'e2e_exit' EXIT

# Orvi beside its own helper programs, but with a dialogs program that ends at once, answering nothing.
copy="$work/copy"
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

# The notice's button is found as a screen reader finds it, through the accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$copy/bin/orvi" >>"$log" 2>&1 &
pid=$!
wait_for '[ -n "$(panel)" ]' || fail "no pill"
hover_open_panel
wait_for "control_shown 'push button' 'Dispensar aviso'" || fail "no notice's button in the open panel: $(controls | tail -30)"
button_x=$cx button_y=$cy
screen_settles "$open" || fail "the open panel did not come to rest"
shoot e2e-dialog-notice
sign=$(warning_sign "$artifacts/e2e-dialog-notice.png" "$open")
[ "$(echo "$sign" | cut -dx -f1)" -ge 8 ] || fail "no notice in the open panel ($open)"
echo "notice in the panel: warning sign at $sign"

# Its dismiss button sits at the card's right end, level with the sign.
sy=$(echo "$sign" | cut -d+ -f3); sh=$(echo "$sign" | cut -d+ -f1 | cut -dx -f2)
[ "$button_x" -gt $(( ox + ow / 2 )) ] && [ "$button_y" -ge "$sy" ] && [ "$button_y" -le $(( sy + sh )) ] \
  || fail "the notice's button at $button_x,$button_y is not at the card's right end, level with the sign at $sign"
xdotool mousemove "$button_x" "$button_y" click 1
wait_for "! control_shown 'push button' 'Dispensar aviso'" || fail "the notice's button stayed after a click"
screen_settles "$open" || fail "the panel did not come to rest after the dismissal"
shoot e2e-dialog-notice-dismissed
[ "$(warning_sign "$artifacts/e2e-dialog-notice-dismissed.png" "$open" | cut -dx -f1)" -lt 8 ] \
  || fail "the notice stayed after its button"
echo "dismissed"
