#!/usr/bin/env bash
# Alt+Enter toggles full screen and Ctrl+Enter the window's border; the
# rebuilt window is what is kept, also for the next start.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# Black frames: a game without levels.
use_empty_project

desktop="$(desktop_size)"
export FENMOOR_LOG_INPUT=1
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
xdo mousemove --window "$window" 50 50
wait_log "[Input] pointer moved to 50,50"

xdo key alt+Return
wait_log "Opened $desktop: desktop size full screen"
current_window
[ "$(window_size)" = "$desktop" ] || fail "full-screen window is $(window_size), desktop $desktop"
wait_pixel 10 10 "0 0 0" "the rebuilt window"
! grep -qF "key pressed 7497076" "$game_log" || fail "Alt+Enter reached the game"

# In full screen Ctrl+Enter is an ordinary Enter for the game.
xdo key ctrl+Return
wait_log "[Input] key pressed 7497076"
close_game
[ "$(stored_settings)" = "0 0 1 1 2 0" ] || fail "stored: $(stored_settings)"

start_game
grep -qF "Stored settings: desktop size full screen" "$game_log" || fail "full screen was not kept"
[ "$(window_size)" = "$desktop" ] || fail "window is $(window_size)"
xdo mousemove --window "$window" 50 50
wait_log "[Input] pointer moved to 50,50"
xdo key alt+Return
wait_log "Opened $desktop: desktop size windowed with border"
current_window
xdo mousemove --window "$window" 60 60
wait_log "[Input] pointer moved to 60,60"
xdo key ctrl+Return
wait_log "Opened $desktop: desktop size windowed without border"
current_window
close_game
[ "$(stored_settings)" = "0 0 0 0 2 0" ] || fail "stored: $(stored_settings)"
echo "ok"
