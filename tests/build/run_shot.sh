#!/usr/bin/env bash
# Judges the screenshot of `scripts/run --screenshot`: Orvi's black pill at the top centre of the
# screen, and its tray icon (dark strokes) in the tray at the top right; and, given what the run
# printed, that it said where the picture is and nothing a user does not need.
#   run_shot.sh SHOT.png [OUTPUT]
set -uo pipefail
shot="${1:?usage: run_shot.sh SHOT.png [OUTPUT]}"
output="${2:-}"
if [ -n "$output" ]; then
  grep -qxF "run: screenshot saved to $shot" "$output" || { echo "FAIL: the run did not say where the picture is:"; cat "$output"; exit 1; }
  extra=$(grep -vxF "run: screenshot saved to $shot" "$output" | grep -v '^run: building Orvi ')
  [ -z "$extra" ] || { echo "FAIL: the run printed more than a user needs:"; echo "$extra"; exit 1; }
fi
[ -s "$shot" ] || { echo "FAIL: no screenshot at $shot"; exit 1; }
size=$(identify -format '%w %h' "$shot" 2>&1) || { echo "FAIL: $shot is no image: $size"; exit 1; }
read -r width height <<<"$size"

# Pixels of a region as "x y R G B" lines.
pixels() {
  convert "$shot" -crop "$1" +repage -depth 8 txt:- 2>/dev/null \
    | sed -nE 's/^([0-9]+),([0-9]+): \(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3 \4 \5/p' | awk '{printf "%d %d %d %d %d\n", $1, $2, $3, $4, $5}'
}

# The pill: black across a row 10 px below the top edge, centred on the screen.
read -r blacks first last < <(pixels "${width}x1+0+10" | awk '$3 + $4 + $5 == 0 {n++; if (n == 1) a = $1; b = $1}
  END {print n + 0, a + 0, b + 0}')
centre=$(((first + last) / 2))
if [ "$blacks" -lt 30 ] || [ $((centre - width / 2)) -gt 24 ] || [ $((width / 2 - centre)) -gt 24 ]; then
  echo "FAIL: no pill at the top centre of $shot: $blacks black pixels 10 px down, from x=$first to x=$last" \
    "(the screen is $width px wide)"
  exit 1
fi

# The tray icon: dark strokes in the top-right corner, where the tray sits.
strokes=$(pixels "64x32+$((width - 64))+0" | awk '$3 + $4 + $5 < 150' | wc -l)
if [ "$strokes" -lt 5 ]; then
  echo "FAIL: no tray icon in the top-right corner of $shot: $strokes dark pixels there"
  exit 1
fi
echo "the pill is at x=$first-$last of $width, and the tray icon shows ($strokes dark pixels)"
