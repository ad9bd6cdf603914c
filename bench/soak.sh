#!/usr/bin/env bash
# Orvi's resident memory over a long run, on a virtual desktop: about three copies a second through
# xclip (new texts, images out of a set of 40, file lists), so that the clipboard history sits at its
# 200-item limit; mpv changing tracks every few seconds over MPRIS; a note rewritten from outside
# every 10 s; the panel opened on the clipboard tab and closed every 30 s. The resident size is
# sampled every 20 s; the output gives it at the start (after the first minute) and the end, and its
# slope over the last third of the run, in MiB per 10 minutes. The history's recording is on;
# lyrics and cover downloads are off, so the run stays on this machine. Target: the slope near 0
# once the history is full.
# Usage: bench/soak.sh BUILD/bin/orvi [minutes] [wrapper...]
# A wrapper runs Orvi under a profiler, e.g. `heaptrack -o /tmp/orvi-soak`.
set -u
orvi="$1"; minutes="${2:-5}"; shift; [ $# -gt 0 ] && shift
wrapper=("$@")
root="$(cd "$(dirname "$0")/.." && pwd)"
unset DISPLAY
. "$root/scripts/lib-display.sh"
. "$root/bench/lib-bench.sh"
on_private_session_bus "$0" "$orvi" "$minutes" "$@"
start_bench_desktop
cat >"$XDG_CONFIG_HOME/orvi/defaults.json" <<'EOF'
{"orvi.shell.onboardingDone": true, "orvi.clipboard.recording": true, "orvi.music.lyricsAuto.v2": false,
 "orvi.music.artworkDownloadEnabled": false}
EOF
work=$(mktemp -d)
# Orvi itself is asked to end, so that a wrapper (a profiler) sees it quit and writes its data.
trap 'kill ${orvi_pid:-${pid:-0}} ${player:-0} ${copier:-0} 2>/dev/null; wait ${pid:-0} 2>/dev/null; stop_virtual_display; rm -rf "$work"' EXIT

# Three short tracks, played in a loop: a track change every 4 s.
for n in 1 2 3; do
  sox -n -r 44100 -c 2 "$work/faixa$n.ogg" synth 4 sine $((330 * n)) vol 0.1
done
mpv --no-video --ao=null --loop-playlist=inf "$work"/faixa*.ogg >/dev/null 2>&1 &
player=$!

# Forty different images, 320 x 200, each a gradient of its own colour.
python3 - "$work" <<'EOF'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
for i in range(40):
    rows = b''.join(b'\0' + b''.join(bytes((((x * 255) // 320 + i * 37) % 256, (y + i * 11) % 256, (i * 97) % 256))
                                     for x in range(320)) for y in range(200))
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 320, 200, 8, 2, 0, 0, 0)) \
        + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
    open(f'{sys.argv[1]}/imagem{i}.png', 'wb').write(png)
EOF

notes="$XDG_DATA_HOME/orvi/Notes"
mkdir -p "$notes"
for n in 1 2 3 4 5; do printf '# Nota %d\n\nTexto inicial.\n' "$n" >"$notes/nota$n.md"; done

"${wrapper[@]}" "$orvi" >"$work/orvi.log" 2>&1 &
pid=$!
until xwininfo -root -tree | grep -q '"Orvi": ("orvi" "Orvi")  [0-9]*x28+'; do
  kill -0 "$pid" 2>/dev/null || { echo "Orvi ended before its pill showed"; exit 1; }
  sleep 0.1
done
# Under a wrapper the process to sample is Orvi itself, the wrapper's child (not another run's Orvi).
orvi_pid=$(pgrep -P "$pid" -f "^$orvi" || echo "$pid")

# The copies, in a loop of their own: one every 0.3 s, seven texts, two images and a file list in ten.
(
  n=0
  while :; do
    n=$((n + 1))
    case $((n % 10)) in
      3 | 7) xclip -selection clipboard -t image/png -i "$work/imagem$((n % 40)).png" ;;
      9) printf 'file://%s/nota%d.md\r\n' "$notes" $((n % 5 + 1)) | xclip -selection clipboard -t text/uri-list ;;
      *) printf 'Cópia %d do teste de longa duração: %s\n' "$n" "$(date +%s%N)" | xclip -selection clipboard ;;
    esac
    sleep 0.3
  done
) >/dev/null 2>&1 &
copier=$!

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$orvi_pid/status"; }
declare -a times sizes
start=$(date +%s)
end=$((start + minutes * 60))
next_note=$start next_panel=$start next_sample=$start
while [ "$(date +%s)" -lt "$end" ]; do
  now=$(date +%s)
  if [ "$now" -ge "$next_note" ]; then
    printf '# Nota 1\n\nEditada de fora às %s.\n' "$(date +%T.%N)" >"$notes/nota1.md"
    next_note=$((now + 10))
  fi
  if [ "$now" -ge "$next_panel" ]; then
    # The clipboard tab's shortcut opens the panel there; Esc closes it.
    xdotool key ctrl+alt+super+v; sleep 2; xdotool key Escape
    next_panel=$((now + 30))
  fi
  if [ "$now" -ge "$next_sample" ]; then
    kill -0 "$orvi_pid" 2>/dev/null || { echo "Orvi ended during the run"; exit 1; }
    times+=($((now - start))); sizes+=($(rss_kib))
    next_sample=$((now + 20))
  fi
  sleep 1
done
times+=($(($(date +%s) - start))); sizes+=($(rss_kib))

printf '%s\n' "${times[@]}" >"$work/t"; printf '%s\n' "${sizes[@]}" >"$work/s"
paste "$work/t" "$work/s" | awk -v minutes="$minutes" '
  { t[NR] = $1; s[NR] = $2 / 1024 }
  END {
    first = 1; while (first < NR && t[first] < 60) first++
    third = t[NR] * 2 / 3; from = 1; while (from < NR && t[from] < third) from++
    n = 0; st = 0; ss = 0; stt = 0; sts = 0
    for (i = from; i <= NR; i++) { n++; st += t[i]; ss += s[i]; stt += t[i] * t[i]; sts += t[i] * s[i] }
    slope = n > 1 && n * stt - st * st > 0 ? (n * sts - st * ss) / (n * stt - st * st) * 600 : 0
    printf "soak over %d min: resident %.1f MiB at %d s, %.1f MiB at the end; slope over the last third %+.2f MiB per 10 min\n",
      minutes, s[first], t[first], s[NR], slope
    printf "samples (s MiB):"; for (i = 1; i <= NR; i++) printf " %d %.1f", t[i], s[i]; printf "\n"
  }'
echo "history file at the end: $(du -k "$XDG_DATA_HOME/orvi/Clipboard/history.enc" | cut -f1) KiB"
