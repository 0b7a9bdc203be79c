#!/usr/bin/env bash
# The game starts in the demo's first level and draws it: its grey sky above
# its green floor, seen through the level's camera. At 640 x 480 the UI scale
# is 1.5, so the camera at (256, 150) sees x 43 to 469 and y -10 to 310 of
# the level: the floor (y 0 to 32) shows from 417 to 465 pixels below the
# window's top, the sky above it.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
# The first frames show the clear colour: what shows once the level is drawn.
wait_pixel 320 200 "128 128 128" "the sky"
wait_pixel 320 440 "40 160 60" "the floor"
wait_pixel 320 475 "0 0 0" "below the floor"
close_game
echo "ok"
