#!/usr/bin/env bash
# Options that are unknown, out of range or without a value are named in a
# warning, change nothing else, and never keep the game from starting.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

desktop="$(desktop_size)"
# options | expected window | text the log must hold
cases=(
  "-fullscreen 0 -width 640 -height 480 -bogus 1|640x480|Unknown option \"-bogus\""
  "-fullscreen 0 -width abc -height 480 -width|$desktop|needs an unsigned whole number, not \"abc\""
  "-fullscreen 0 -width 100000 -height 100000|$desktop|Opened $desktop: desktop size windowed"
  "-fullscreen 0 -width 0 -height 480|$desktop|Opened $desktop: desktop size windowed"
  "-fullscreen 0 -width 320 -height 200 -smoothfps 5000 -vsync|320x200|is limited to 1 to 600; using 600"
  "-fullscreen 0 -width 320 -height 200 -fullscreen yes|320x200|needs a number (0 off, any other on), not \"yes\""
  "/FULLSCREEN 0 --Width 300 -HEIGHT 200 -lang|300x200|has no value and is ignored"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r options size text <<<"$entry"
  rm -rf "$data"
  # shellcheck disable=SC2086
  start_game $options
  grep -qF -- "$text" "$game_log" || fail "options \"$options\": no \"$text\""
  [ "$(window_size)" = "$size" ] || fail "options \"$options\": window is $(window_size), expected $size"
  close_game
done
echo "ok"
