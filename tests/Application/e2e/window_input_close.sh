#!/usr/bin/env bash
# The game opens the window its options ask for, shows what it draws, hands
# keys and mouse clicks to the engine, ends in order when the window is asked
# to close, and keeps the window settings for the next start.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# Black frames: a game without levels.
use_empty_project

export FENMOOR_LOG_INPUT=1
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
grep -qF "No stored settings." "$game_log" || fail "a fresh data folder has no settings"
[ "$(window_size)" = 640x480 ] || fail "window is $(window_size)"

# What it draws: an empty game clears to black.
for point in "1 1" "320 240" "638 478"; do
  # shellcheck disable=SC2086
  wait_pixel $point "0 0 0" "an empty game"
done

xdo mousemove --window "$window" 100 50
wait_log "[Input] pointer moved to 100,50"
xdo click 1
wait_log "[Input] pointer pressed 1 at 100,50"
wait_log "[Input] pointer released 1 at 100,50"
xdo mousemove --window "$window" 600 400 click 3
wait_log "[Input] pointer pressed 2 at 600,400"
xdo key a
wait_log "[Input] key pressed 97 (A)"
wait_log "[Input] key released 97 (A)"
xdo key Escape
wait_log "[Input] key pressed 6648675 (Escape)"

close_game
[ "$(stored_settings)" = "640 480 0 1 2 0" ] || fail "stored: $(stored_settings)"

# The next start without options opens the window that was kept.
unset FENMOOR_LOG_INPUT
start_game
grep -qF "Stored settings: 640x480 windowed with border, anti-aliasing 2, vertical sync off." "$game_log" \
  || fail "the stored settings were not loaded"
[ "$(window_size)" = 640x480 ] || fail "window is $(window_size)"
! grep -qF "[Input]" "$game_log" || fail "input is logged only when asked for"
close_game
echo "ok"
