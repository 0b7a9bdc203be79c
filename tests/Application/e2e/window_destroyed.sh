#!/usr/bin/env bash
# A window destroyed by another program (xdotool's windowclose, unlike a
# window manager's close button) ends the game as a close request does: the
# X errors that follow are logged, the game shuts down in order with status
# 0, and its settings are kept.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
xdo windowclose "$window"
wait_end
[ "$status" -eq 0 ] || fail "the game ended with status $status"
grep -qF "[X] X error: " "$game_log" || fail "the X error was not logged"
grep -qF "The window was destroyed by another program; closing." "$game_log" || fail "the loss was not noticed"
grep -qF "[Window] Closed." "$game_log" || fail "no orderly shut-down"
[ "$(stored_settings)" = "640 480 0 1 2 0" ] || fail "stored: $(stored_settings)"
echo "ok"
