#!/usr/bin/env bash
# `cmake --install` into a scratch prefix puts Orvi in place as a desktop program: the program alone
# in bin, its private files in lib/orvi (the now-playing adapter, the video reader library, the
# helper programs), the application entry (valid, starting the installed program) and the icon at
# several sizes. The installed program then starts on a virtual desktop, shows its pill and tray
# icon, and its report names the installed program, the adapter it runs and the commit it was built
# from.
set -u
orvi="$1"; root="$2"
build="$(cd "$(dirname "$orvi")/.." && pwd)"
. "$root/tests/e2e/lib-e2e.sh"
e2e_enter "$0" "$@"
prefix="$work/prefix with space"
# A Portuguese home: its folders named by xdg-user-dirs, the pictures folder not made yet.
printf 'XDG_PICTURES_DIR="$HOME/Imagens"\nXDG_DESKTOP_DIR="$HOME/Área de Trabalho"\n' >"$XDG_CONFIG_HOME/user-dirs.dirs"
mkdir -p "$HOME/Área de Trabalho"
orvi_defaults '{"orvi.shell.onboardingDone": true}'
trap 'e2e_exit' EXIT

cmake --install "$build" --prefix "$prefix" >"$log" 2>&1 || fail "cmake --install failed"
bash "$root/tests/build/run_paths.sh" "$prefix" >>"$log" 2>&1 || fail "an installed file searches a relative folder"

for file in bin/orvi lib/orvi/NowPlayingAdapter/nowplaying-adapter.pl lib/orvi/orvi-dialogs; do
  [ -x "$prefix/$file" ] || fail "$file is not installed as a program"
done
# bin holds the program alone; what it runs is its own business, in lib/orvi.
[ "$(ls -A "$prefix/bin")" = "orvi" ] || fail "bin holds more than the program: $(ls -A "$prefix/bin" | tr '\n' ' ')"
# The video reader sits where the program looks for it, beside its folder.
[ -f "$prefix/lib/orvi/orvi-videoframes.so" ] || fail "the video reader is not installed"
[ -f "$prefix/lib/orvi/orvi-secrets.so" ] || fail "the keyring library is not installed"
entry="$prefix/share/applications/app.orvi.Orvi.desktop"
[ -f "$entry" ] || fail "no application entry"
desktop-file-validate "$entry" || fail "the application entry is not valid"
grep -qxF "Exec=\"$prefix/bin/orvi\"" "$entry" || fail "the entry does not start the installed program: $(grep ^Exec "$entry")"
grep -qx 'Icon=app.orvi.Orvi' "$entry" || fail "the entry names another icon"
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/app.orvi.Orvi.png"
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "no ${size}x${size} icon"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/app.orvi.Orvi.svg" || fail "no scalable icon"
echo "installed: program, adapter, video reader, entry and icons under $prefix"

e2e_display
start_tray
# Started from a folder holding a library of the name it loads, it still loads the system's.
planted="$work/planted"; mkdir -p "$planted"
cp "$(ldconfig -p | awk '/libpng16\.so\.16 .*x86-64/ {print $NF; exit}')" "$planted/libpng16.so.16"
(cd "$planted" && exec "$prefix/bin/orvi") >>"$log" 2>&1 &
pid=$!
wait_for 'xwininfo -root -tree | grep -q "\"Orvi\": (\"orvi\".*64x28"' || fail "the installed program showed no pill"
wait_for '[ -n "$(tray_icon)" ]' || fail "the installed program showed no tray icon"
[ "$(readlink "/proc/$pid/exe")" = "$prefix/bin/orvi" ] || fail "another program runs: $(readlink "/proc/$pid/exe")"
grep -q 'libpng16\.so\.16' "/proc/$pid/maps" || fail "the program maps no libpng"
! grep -qF "$planted/" "/proc/$pid/maps" || fail "the program loaded a library from its current folder"

# Menu: Abrir painel, Ocultar agora, —, Ajustes…, Copiar diagnóstico, —, Sair do Orvi
printf 'antes' | xclip -selection clipboard
wait_for '[ "$(xclip -selection clipboard -o 2>/dev/null)" = antes ]' || fail "xclip did not take the clipboard"
report=$(report) || fail "no report on the clipboard: '$(xclip -selection clipboard -o 2>/dev/null)'"
echo "$report" | grep -qF "$prefix/bin/orvi" || fail "the report does not name the installed program"
echo "$report" | grep -qF "em $prefix/lib/orvi/NowPlayingAdapter" \
  || fail "the installed program does not run its own adapter: $(echo "$report" | grep Adaptador)"
# Pasting needs XTest, which the X server offers; Linux has no Accessibility grant to name.
echo "$report" | grep -qF "Ctrl+V pelo XTest: disponível" \
  || fail "the report does not say XTest is there: $(echo "$report" | grep -o 'colar ao clicar[^;]*;[^;]*')"
echo "$report" | grep -qF "pasta: ~/Área de Trabalho (padrão; a pasta do sistema não existe)" \
  || fail "the capture folder is not the desktop's own: $(echo "$report" | grep -o 'pasta: [^;]*')"
# The build identifier: a commit of this checkout (the one built, "+" with uncommitted changes).
build_id=$(sed -n 's/^#define ORVI_BUILD_ID "\(.*\)"$/\1/p' "$build/generated/OrviBuildId.hpp")
[[ "$build_id" =~ ^[0-9a-f]{12}\+?$ ]] && git -C "$root" cat-file -e "${build_id%+}^{commit}" \
  || fail "the build identifier is no commit of this checkout: '$build_id'"
echo "$report" | grep -qF "($build_id)" || fail "the report does not name $build_id: $(echo "$report" | head -8)"
echo "the installed program runs: pill, tray icon, report naming $prefix/bin/orvi and $build_id"

stop_orvi
