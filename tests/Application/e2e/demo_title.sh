#!/usr/bin/env bash
# The demo's title screen answers the real mouse and keyboard: at 640 x 480
# (UI scale 1.5) the first level opens under its title with its buttons;
# the arrows and Return open How to play (its first page's dot lit), Escape
# there brings the start level back under its title, and a click on Play
# starts play (the buttons go).
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# The demo starts on its start-up level; this check begins in the first.
use_start_level 500

# Points in window pixels (y down): the screen's origin is the window's
# centre, 1.5 pixels a unit. Play's plate left of its label (Play stands at
# (0, 8)); the focus highlight's top-left arm over Play and over How to play
# (plates 176 x 36, 44 apart; the arm lies along the plate's top edge, its
# bend just outside the corner); How to play's first dot (at (-20, -38)).
play_x=215 play_y=228
focus_x=192 focus_play_y=199 focus_how_y=265
dot_x=290 dot_y=297
face="64 112 168"
focus="255 214 40"
dot="250 250 250"

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
wait_level_drawn "the level"
wait_pixel $play_x $play_y "$face" "Play on the title"

# Up from Play goes nowhere but shows the focus there (a first key may only
# show it); Down then moves it to How to play.
xdo key Up
wait_pixel $focus_x $focus_play_y "$focus" "the focus shown on Play"
xdo key Down
wait_pixel $focus_x $focus_how_y "$focus" "the focus on How to play"
xdo key Return
wait_pixel $dot_x $dot_y "$dot" "How to play on its first page"

xdo key Escape
wait_pixel $play_x $play_y "$face" "the title back over the start level"

not_play() { ! pixel_is $play_x $play_y "$face"; }
xdo mousemove --window "$window" 320 $play_y click 1
wait_for "a click on Play never started play" not_play
close_game
echo "ok"
