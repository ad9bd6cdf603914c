#!/usr/bin/env bash
# The clipboard history on a real X clipboard, with a real keyring: text, an image and a file list
# copied by other programs enter the history, a password manager's secret does not; a screenshot
# saved into the watched folder lands on the clipboard once, a symbolic link does not; a click on a
# row copies it back without recording it again; the plain-text paste shortcut pastes a rich copy
# into a focused text window as plain text only. Verified through the diagnostics report (tray
# menu), the clipboard's contents and screenshots in build/<preset>/artifacts/ (clipboard-*.png).
set -u
orvi="$1"; root="$2"; client_bin="$3"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
shots="$work/Capturas"; mkdir -p "$shots"
e2e_display
start_tray
trap 'e2e_exit ${secret:-} ${rich:-} ${target:-}' EXIT

targets() { xclip -selection clipboard -o -t TARGETS 2>/dev/null; }
# A copy is recorded once the history file is written again (a second after the change): the next
# copy waits for that, as a change takes the place of an earlier one still being read.
history_sum() { { md5sum <"$XDG_DATA_HOME/orvi/Clipboard/history.enc"; } 2>/dev/null; }
recorded() {
  wait_for '[ "$(history_sum)" != "$saved" ]' || fail "$1 was not recorded: the history file was not written again"
  saved=$(history_sum)
}

# The history key lives in an unlocked keyring of this session, in a throw-away home.
. "$root/scripts/lib-keyring.sh"
start_unlocked_keyring || fail "the keyring daemon did not start"
printf probe | secret-tool store --label=probe orvi-e2e probe 2>/dev/null
[ "$(secret-tool lookup orvi-e2e probe 2>/dev/null)" = probe ] || fail "no unlocked keyring"

orvi_defaults <<JSON
{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true, "orvi.capture.enabled": true,
 "orvi.capture.consentGiven": true, "orvi.capture.folder": "$shots", "orvi.shortcut.pastePlainText": "Ctrl+Alt+P"}
JSON
convert -size 40x30 xc:'#d03030' "$work/red.png"
convert -size 64x48 xc:'#3070d0' "$work/blue.png"
printf 'Conteúdo de um link simbólico' >"$work/outside.txt"

# The clipboard tab's controls are found as a screen reader finds them, through the accessibility tree.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_orvi
wait_for '[ -n "$(panel)" ] && [ -n "$(tray_icon)" ]' || fail "no pill or no tray icon"
# The history watches the clipboard, its key at hand.
wait_for 'r=$(report) && [[ $r == *"monitor: ativo"* && $r == *"armazenamento: cifrado (AES-GCM) no disco"* ]]' \
  || fail "the history is not recording: $(echo "${r:-}" | grep -o 'monitor: [^;]*\|armazenamento: [^;]*')"
saved=$(history_sum)

# Other programs copy: text, an image, a file list, and a secret marked by a password manager.
printf 'Reunião às 15h na sala 2' | xclip -selection clipboard -t text/plain
recorded "the text"
xclip -selection clipboard -t image/png -i "$work/red.png"
recorded "the image"
printf 'file://%s\n' "$work/outside.txt" | xclip -selection clipboard -t text/uri-list
recorded "the file list"
"$client_bin" secret 'senha-do-cofre-123' >>"$log" 2>&1 &
secret=$!
wait_for 'targets | grep -q x-kde-passwordManagerHint' || fail "the secret helper did not take the clipboard"
# A fixed time with the secret on the clipboard: long enough for a copy to be recorded, and it must not be.
sleep 1.2
kill_own "$secret"; wait "$secret" 2>/dev/null

# A screenshot appears in the watched folder: it lands on the clipboard as PNG, byte for byte.
cp "$work/blue.png" "$shots/.tmp-shot"; mv "$shots/.tmp-shot" "$shots/Screenshot from 2026-12-14 10-00-00.png"
wait_for '[ "$(xclip -selection clipboard -o -t image/png 2>/dev/null | md5sum)" = "$(md5sum <"$work/blue.png")" ]' \
  || fail "the new screenshot did not reach the clipboard: $(targets | tr '\n' ' ')"
echo "screenshot copied to the clipboard"
# A symbolic link named like a screenshot is never followed.
ln -s "$work/red.png" "$shots/Screenshot from 2026-12-14 10-00-05.png"
# A fixed time for the link to be taken, which must not happen.
sleep 2
[ "$(xclip -selection clipboard -o -t image/png 2>/dev/null | md5sum)" = "$(md5sum <"$work/blue.png")" ] \
  || fail "a symbolic link in the watched folder was copied"
echo "symbolic link ignored"

r=$(report) || fail "no diagnostics report"
line=$(echo "$r" | grep -o 'itens: [^)]*)' | head -1)
echo "history: $line"
[ "$line" = "itens: 4 (fixados 0; arquivos 1, imagem 2, texto 1)" ] || fail "unexpected history: $line"
echo "$r" | grep -qF 'armazenamento: cifrado (AES-GCM) no disco' || fail "the history is not on disk: $(echo "$r" | grep -o 'armazenamento: [^;]*')"
echo "$r" | grep -q 'prints 1, gravações 0, falhas 0' || fail "capture counters: $(echo "$r" | grep -o 'capturas: .*')"
echo "$r" | grep -q 'senha-do-cofre' && fail "the secret reached the report"
ls "$XDG_DATA_HOME"/orvi/Clipboard/history.enc >/dev/null || fail "no history file"
grep -rq 'Reunião' "$XDG_DATA_HOME/orvi/Clipboard" && fail "the history is stored in the clear"
echo "text, image, file list and screenshot recorded; secret left out; stored encrypted"

# Open the panel on the clipboard tab and copy the oldest text back with a click.
hover_open_panel
choose_tab Clipboard 'push button' 'Filtro: Tudo'
screen_settles 760x420+376+0 || fail "the clipboard tab did not come to rest"
screenshot clipboard-panel.png 760x420+376+0
# Rows, newest first, 41 px apart below the tab bar and the search box: the text is the fourth. The
# row under the pointer shows its delete button.
xdotool mousemove $(( ox + 200 )) 245
wait_for 'control_shown "push button" Apagar && [ "$cy" -gt 225 ] && [ "$cy" -lt 265 ]' \
  || fail "no fourth row under the pointer: $(controls | tail -30)"
xdotool click 1
wait_for '[ "$(xclip -selection clipboard -o 2>/dev/null)" = "Reunião às 15h na sala 2" ]' \
  || fail "the click did not copy the row back: '$(xclip -selection clipboard -o 2>/dev/null)'"
screen_settles 760x420+376+0 || fail "the clipboard tab did not come to rest after the copy"
screenshot clipboard-copied-back.png 760x420+376+0
# A fixed time for the copy-back to be recorded, which must not happen.
sleep 1.5
line=$(report | grep -o 'itens: [^)]*)' | head -1)
[ "$line" = "itens: 4 (fixados 0; arquivos 1, imagem 2, texto 1)" ] || fail "copy-back or the report was recorded: $line"
echo "row copied back to the clipboard, not recorded again"

# Plain-text paste: another program copies rich text; with a text window focused, the shortcut
# makes Orvi put the plain text alone on the clipboard and press Ctrl+V into that window.
"$client_bin" rich 'Lista de compras: pão e café' '<b>Lista</b> de compras: <i>pão</i> e café' >>"$log" 2>&1 &
rich=$!
wait_for 'targets | grep -q text/html' || fail "the rich-text helper did not take the clipboard"
pasted="$work/pasted.txt"
"$client_bin" paste "$pasted" >>"$log" 2>&1 &
target=$!
wait_for '[ -n "$(xdotool search --onlyvisible --name "^colar$" 2>/dev/null)" ]' || fail "no text window"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name '^colar$' | head -1)"
wait_for '[ "$(active_name)" = colar ]' || fail "the text window did not get the keyboard: $(active_name)"
xdotool key ctrl+alt+p
# The window writes the file in one piece.
wait_for '[ -s "$pasted" ]' || fail "nothing was pasted into the focused text window"
[ "$(tail -n +2 "$pasted")" = 'Lista de compras: pão e café' ] || fail "the wrong text was pasted: $(cat "$pasted")"
head -1 "$pasted" | grep -q 'text/plain' || fail "no plain text was pasted: $(head -1 "$pasted")"
head -1 "$pasted" | grep -q 'html' && fail "the paste kept the rich text: $(head -1 "$pasted")"
kill_own "$rich" "$target"; wait "$rich" "$target" 2>/dev/null
echo "plain-text paste reached the focused text window"

stop_orvi
