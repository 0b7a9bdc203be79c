#!/usr/bin/env bash
# A restarted executable opens windowed: the demo, started full screen, goes
# through its start-up level to the menu; there Options, the Graphics tab,
# the window mode (one step on from full screen is "Window") and Apply
# rebuild the window with a border; Exit ends the game with status 0, and the
# next start opens the stored window, not full screen.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

desktop="$(desktop_size)"
width="${desktop%x*}" height="${desktop#*x}"
# The menu's screens are centred in the window and drawn at the interface
# scale of its smaller side: 2 up to 640 pixels, 1.5 below 600, otherwise
# whole steps of 320 pixels.
small=$((width < height ? width : height))
if [ "$small" -ge 480 ] && [ "$small" -lt 600 ]; then scale=1.5
elif [ "$small" -ge 600 ] && [ "$small" -le 640 ]; then scale=2
else scale=$((small / 320)); [ "$scale" -ge 1 ] || scale=1
fi
# at X Y: the window pixel (y down) of a point of a screen (units, y up).
at() { awk -v s="$scale" -v w="$width" -v h="$height" -v x="$1" -v y="$2" \
  'BEGIN { printf "%d %d\n", w / 2 + x * s, h / 2 - y * s }'; }

face="64 112 168"
face_on="72 150 88"
# Points on plates clear of their labels: the main screen's Play, Options
# and Exit; the Sound toggle (on) where Play is on the main screen, the
# Graphics tab, the window-mode button, Apply and Back.
read -r play_x play_y <<<"$(at -70 44)"
read -r options_x options_y <<<"$(at -70 -36)"
read -r exit_x exit_y <<<"$(at -70 -116)"
read -r graphics_x graphics_y <<<"$(at -86 118)"
read -r mode_x mode_y <<<"$(at -140 36)"
read -r apply_x apply_y <<<"$(at -70 -80)"
read -r back_x back_y <<<"$(at -70 -126)"

# click X Y: a left click there, waited for until the game has taken its
# release (the next click then falls in a later frame).
export FENMOOR_LOG_INPUT=1
releases() { grep -c "pointer released" "$game_log" || true; }
click() {
  local before
  before="$(releases)"
  xdo mousemove --window "$window" "$1" "$2" click 1
  released() { [ "$(releases)" -gt "$before" ]; }
  wait_for "the click at $1,$2 never reached the game" released
}

# click_until WHAT X Y CHECK...: a click there, again every few seconds
# until CHECK holds; fails with WHAT at the deadline. A screen that has just
# come in takes no press until it has settled (a press while it moves is
# dropped, as for a player), and on a slow machine the picture shows it
# before that.
click_until() {
  local what="$1" x="$2" y="$3" deadline=$((SECONDS + wait_seconds)) retry
  shift 3
  while :; do
    game_running || { "$@" && return 0; fail "$what: the game ended"; }
    click "$x" "$y"
    retry=$((SECONDS + 3))
    while [ "$SECONDS" -lt "$retry" ]; do
      "$@" && return 0
      sleep 0.1
    done
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited ${wait_seconds} s)"
  done
}

start_game -fullscreen 1 -vsync 0
grep -qF "Opened $desktop: desktop size full screen" "$game_log" || fail "the game did not open full screen"
wait_pixel "$play_x" "$play_y" "$face" "the menu after the start-up level"

click_until "the options (the Sound tab's toggle on) never showed" "$options_x" "$options_y" \
  pixel_is "$play_x" "$play_y" "$face_on"
click_until "the Graphics tab never came on" "$graphics_x" "$graphics_y" \
  pixel_is "$graphics_x" "$graphics_y" "$face_on"
wait_pixel "$mode_x" "$mode_y" "$face" "the Graphics tab's window mode"
click "$mode_x" "$mode_y"
click "$apply_x" "$apply_y"
wait_log "Opened $desktop: desktop size windowed with border"
current_window

# Back to the main screen, and Exit.
wait_pixel "$graphics_x" "$graphics_y" "$face_on" "the options in the rebuilt window"
click "$back_x" "$back_y"
wait_pixel "$play_x" "$play_y" "$face" "the main screen"
click_until "Exit never ended the game" "$exit_x" "$exit_y" game_ended
wait_end
[ "$status" -eq 0 ] || fail "Exit ended the game with status $status"
[ "$(stored_settings)" = "0 0 0 1 2 0" ] || fail "stored: $(stored_settings)"

start_game
grep -qF "Opened $desktop: desktop size windowed with border" "$game_log" \
  || fail "the restarted game did not open windowed"
wait_pixel "$play_x" "$play_y" "$face" "the menu at the next start"
close_game
echo "ok"
