#!/usr/bin/env bash
# The game starts in the demo's first level and draws it: its grey sky above
# its green floor, seen through the level's camera. At 640 x 480 the UI scale
# is 1.5, so the camera at (256, 150) sees x 43 to 469 and y -10 to 310 of
# the level: the floor (y 0 to 32) shows from 417 to 465 pixels below the
# window's top, the sky above it.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

expect_pixel() {
  local got
  got="$("$x11" pixel "$window" "$1" "$2")" || fail "could not read the pixel at $1,$2"
  [ "$got" = "$3" ] || fail "the pixel at $1,$2 is $got, not $3 ($4)"
}

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
# A few frames, so that what shows is the level and not the first clear.
sleep 1
expect_pixel 320 200 "128 128 128" "the sky"
expect_pixel 320 440 "40 160 60" "the floor"
expect_pixel 320 475 "0 0 0" "below the floor"
close_game
echo "ok"
