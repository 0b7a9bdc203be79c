#!/usr/bin/env bash
# The demo's first level is drawn with its look: at
# 640 x 480 (UI scale 1.5) the camera, which follows the character, sees the
# level's lower left part: sky above, earth at the window's foot, and no
# corner left black.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
use_start_level 500

rgb() {
  "$x11" pixel "$window" "$1" "$2" || fail "could not read the pixel at $1,$2"
}

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
wait_level_drawn "the level"

read -r r g b <<<"$(rgb 320 4)"
[ "$b" -gt 150 ] && [ "$b" -gt "$r" ] || fail "the top of the window is $r $g $b, not the sky's blue"
read -r r g b <<<"$(rgb 320 476)"
[ "$r" -gt "$b" ] && [ "$r" -gt 60 ] || fail "the foot of the window is $r $g $b, not the earth's brown"
for corner in "0 0" "639 0" "0 479" "639 479"; do
  [ "$(rgb $corner)" != "0 0 0" ] || fail "the corner at $corner is left black"
done
close_game
echo "ok"
