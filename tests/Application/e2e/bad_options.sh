#!/usr/bin/env bash
# Bad options reach the game's log as warnings and never keep it from
# starting; the good ones beside them still shape the window. (Each option's
# messages are the option parser's own tests.)
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

desktop="$(desktop_size)"
# options | expected window | texts the log must hold (;-separated)
cases=(
  "-fullscreen 0 -width 320 -height 200 -bogus 1 -smoothfps 5000 -vsync|320x200|Unknown option \"-bogus\";is limited to 1 to 600; using 600"
  "/FULLSCREEN 0 --Width abc -HEIGHT 480 -lang|$desktop|needs an unsigned whole number, not \"abc\";Opened $desktop: desktop size windowed"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r options size texts <<<"$entry"
  rm -rf "$data"
  # shellcheck disable=SC2086
  start_game $options
  IFS=';' read -ra wanted <<<"$texts"
  for text in "${wanted[@]}"; do
    grep -qF -- "$text" "$game_log" || fail "options \"$options\": no \"$text\""
  done
  [ "$(window_size)" = "$size" ] || fail "options \"$options\": window is $(window_size), expected $size"
  close_game
done
echo "ok"
