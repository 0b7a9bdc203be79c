#!/usr/bin/env bash
# A text of many large glyphs costs the game no more memory than its glyph
# atlas holds. The start-up screen at 1280 x 1024 (UI scale 3), its Loading
# text replaced by 922 distinct Latin, Greek and Cyrillic characters in
# DejaVuSans at size 340 (glyphs of about 1,020 pixels, one to an atlas
# page): the first frame shows with the characters nearest the text's centre
# drawn, the log says once that the text does not fit and at most once that
# the font's glyphs are too large for a page, the game's peak memory stays
# within 500 MB of the ordinary screen's, and the game ends in order.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

use_own_program program

# code_points FIRST LAST [SKIP]: the characters FIRST to LAST but SKIP, as
# printf escapes.
code_points() {
  local c
  for ((c = $1; c <= $2; c++)); do ((c == ${3:--1})) || printf '\\u%04x' "$c"; done
}
# "|" is left out: it opens a markup span, which would hide the rest.
escapes="$(code_points 0x21 0x7e 0x7c; code_points 0xa1 0xff 0xad; code_points 0x100 0x24f
  code_points 0x386 0x386; code_points 0x388 0x38a; code_points 0x38c 0x38c; code_points 0x38e 0x3ce 0x3a2
  code_points 0x400 0x52f; code_points 0x1e00 0x1e19)"
text="$(LC_ALL=C.UTF-8 printf '%b' "$escapes")"

# Window pixels below the game's name and the ordinary Loading text, where
# the large text's lower halves lie (its centre is 120 pixels below the
# window's): the screen's backdrop alone on the ordinary screen.
backdrop="28 36 64"
ink="240 228 196"
points=()
for y in 700 780 860 940 1000; do
  for x in $(seq 40 80 1240); do points+=("$x $y"); done
done
# below_clear: all those pixels show the backdrop.
below_clear() {
  local point
  for point in "${points[@]}"; do
    pixel_is $point "$backdrop" || return 1
  done
}
# below_inked: some of those pixels show the texts' colour (a window not yet
# drawn, black, does not count).
below_inked() {
  local point
  for point in "${points[@]}"; do
    pixel_is $point "$ink" && return 0
  done
  return 1
}

# peak_memory: the game's peak resident memory so far, in kB.
peak_memory() { awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status"; }

# Both screens are held (for ten minutes, preloading nothing) rather than
# pass on to the menu, so what is seen and measured is the screen's alone,
# whenever it is read.
"$helpers/fenmoor-e2e-project" "$program/Media/project.pgame" startupHold || fail "could not write the project"
start_game -fullscreen 0 -width 1280 -height 1024 -vsync 0
wait_level_drawn "the start-up screen"
below_clear || fail "the ordinary start-up screen shows ${pixel} below its texts"
ordinary="$(peak_memory)"
close_game

"$helpers/fenmoor-e2e-project" "$program/Media/project.pgame" startupHold "startupText=340:DejaVuSans:$text" \
  || fail "could not write the project"
start_game -fullscreen 0 -width 1280 -height 1024 -vsync 0
wait_for "the large Loading text was never drawn" below_inked
big="$(peak_memory)"
room="$(grep -cF "needs more glyph bitmaps than the glyph atlas holds" "$game_log" || true)"
[ "$room" -le 1 ] || fail "the text's want of atlas room was written $room times"
# Only the Loading text's font has glyphs that large (the name's is 144
# pixels).
large="$(grep -cE "larger than an? (glyph )?atlas page" "$game_log" || true)"
[ "$large" -le 1 ] || fail "glyphs larger than an atlas page were written about $large times"
close_game

echo "peak memory: ordinary start-up ${ordinary} kB, large text ${big} kB"
[ "$big" -le $((ordinary + 500 * 1024)) ] \
  || fail "the large text took the game's peak memory to ${big} kB, the ordinary screen's ${ordinary} kB"
echo "ok"
