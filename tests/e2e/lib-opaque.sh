# Sourced by the end-to-end scripts that shoot the open panel over a page of black text, after
# lib-e2e.sh: how much of the page shows through it. Defines functions only (ImageMagick).
#
# The caller opens the panel over a white window (the cover) that hides the page, and defines:
#   opaque_shoot FILE   a picture of the panel's area
#   opaque_uncover      takes the cover away; returns once the page shows beside the panel
#   opaque_cover        puts it back; returns once the page is hidden again

# The most a pixel inside the panel may change, in any colour channel of 255, when the page shows
# instead of the white cover: an opaque surface changes none; a tenth of the page let through
# changes the text's edges by some 25.
opaque_tolerance=4

# How many pixels of the picture FILE are dark (the page's text).
text_pixels() {
  convert "$1" -colorspace gray -threshold 50% -format '%[fx:int(w*h*(1-mean)+0.5)]' info:
}

# The largest change, 0..255 in any colour channel, between the pictures A and B in their part
# GEOMETRY. With OUT, the difference goes there too, stretched so that a change of a few levels
# is seen.
largest_change() {
  local a="$1" b="$2" geometry="$3" out="${4:-}" diff="$work/opaque-difference.png"
  convert "$a" "$b" -compose difference -composite -crop "$geometry" +repage "$diff" || return 1
  [ -z "$out" ] || convert "$diff" -evaluate multiply 16 "$out"
  convert "$diff" -separate -evaluate-sequence max -format '%[fx:int(255*maxima+0.5)]' info:
}

# The panel shot over the cover ($work/opaque-white.png), over the page ($work/opaque-text.png) and
# over the cover again. Returns 1 when the two shots over the cover differ inside the panel (its
# part INNER of the shots) by more than the tolerance: the panel was still fading in, and the shot
# over the page tells nothing. Once it returns 0, $opaque_changed is the largest change the page
# made inside the panel, and the difference is kept as DIFFERENCE.
opaque_shots() {
  local inner="$1" difference="$2" moved
  opaque_shoot "$work/opaque-white.png" && opaque_uncover && opaque_shoot "$work/opaque-text.png" \
    && opaque_cover && opaque_shoot "$work/opaque-white-again.png" || return 1
  moved=$(largest_change "$work/opaque-white.png" "$work/opaque-white-again.png" "$inner") || return 1
  echo "the open panel over the cover, twice: changed by up to $moved of 255"
  [ "$moved" -le "$opaque_tolerance" ] || return 1
  opaque_changed=$(largest_change "$work/opaque-white.png" "$work/opaque-text.png" "$inner" "$difference")
}
