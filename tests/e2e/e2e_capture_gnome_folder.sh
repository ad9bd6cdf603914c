#!/usr/bin/env bash
# The screenshot folder GNOME Shell uses in Portuguese: with LANG=pt_BR.UTF-8 and the pictures folder
# named "Imagens" by user-dirs.dirs, the watched folder is "~/Imagens/Capturas de tela", the name read
# from GNOME Shell's own catalogue (gnome-shell-common), and a capture saved there under GNOME's
# Portuguese file name lands on the clipboard. Verified through the clipboard and the diagnostics
# report.
set -u
orvi="$1"; root="$2"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
[ -f /usr/share/locale/pt_BR/LC_MESSAGES/gnome-shell.mo ] || { echo "SKIP: GNOME Shell's translations are not installed"; exit 0; }
e2e_display
start_tray
trap 'e2e_exit' EXIT

export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
unset LANGUAGE LC_MESSAGES
folder="$HOME/Imagens/Capturas de tela"
mkdir -p "$folder"
printf 'XDG_PICTURES_DIR="$HOME/Imagens"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
orvi_defaults '{"orvi.shell.onboardingDone": true, "orvi.capture.enabled": true, "orvi.capture.consentGiven": true}'
convert -size 64x48 xc:'#3070d0' "$work/shot.png"

start_orvi
wait_for '[ -n "$(panel)" ] && [ -n "$(tray_icon)" ]' 300 || fail "no pill or no tray icon"
# A capture is taken once the folder is watched.
wait_for 'r=$(report) && [[ $r == *"observando: sim"* ]]' \
  || fail "the capture folder is not watched: $(echo "${r:-}" | grep -o 'capturas: .*')"

cp "$work/shot.png" "$folder/.tmp-shot"; mv "$folder/.tmp-shot" "$folder/Captura de tela de 2026-12-16 10-00-00.png"
wait_for '[ "$(xclip -selection clipboard -o -t image/png 2>/dev/null | md5sum)" = "$(md5sum <"$work/shot.png")" ]' 200 \
  || fail "the capture in GNOME's Portuguese folder did not reach the clipboard"
echo "capture in ~/Imagens/Capturas de tela copied to the clipboard"

r=$(report) || fail "no diagnostics report"
echo "$r" | grep -qF '~/Imagens/Capturas de tela (do sistema)' \
  || fail "watched folder: $(echo "$r" | grep -io 'capturas[^;]*;[^;]*;[^;]*')"
echo "$r" | grep -q 'prints 1, gravações 0, falhas 0' || fail "capture counters: $(echo "$r" | grep -o 'capturas: .*')"

echo "the report names ~/Imagens/Capturas de tela as the system's folder"
