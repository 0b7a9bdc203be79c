#!/usr/bin/env bash
# Every window that is not full screen is centred on the desktop, with and
# without a border, also when Ctrl+Enter rebuilds it; every window shows the
# game's icon from the data set.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

desktop="$(desktop_size)"
desktop_w="${desktop%x*}"
desktop_h="${desktop#*x}"

# expect_centred WIDTH HEIGHT: the current window has that size and sits in
# the middle of the desktop.
expect_centred() {
  local info x y w h
  info="$(xtry xwininfo -id "$window")"
  x="$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")"
  y="$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")"
  w="$(awk '/Width:/ {print $2}' <<<"$info")"
  h="$(awk '/Height:/ {print $2}' <<<"$info")"
  [ "${w}x${h}" = "$1x$2" ] || fail "window is ${w}x${h}, expected $1x$2"
  [ "$x,$y" = "$(( (desktop_w - $1) / 2 )),$(( (desktop_h - $2) / 2 ))" ] \
    || fail "a $1x$2 window sits at $x,$y on a $desktop desktop"
}

expect_icon() {
  local icon
  icon="$(xtry xprop -id "$window" _NET_WM_ICON)"
  grep -qF 'Icon (64 x 64)' <<<"$icon" || fail "the window shows no 64x64 icon: ${icon:0:80}"
}

export FENMOOR_LOG_INPUT=1
start_game -fullscreen 0 -width 640 -height 480 -vsync 0 -windowborder 0
expect_centred 640 480
expect_icon
close_game

start_game -fullscreen 0 -width 641 -height 481 -vsync 0 -windowborder 1
expect_centred 641 481
xdo mousemove --window "$window" 50 50
wait_log "[Input] pointer moved to 50,50"
xdo key ctrl+Return
wait_log "Opened 641x481: 641x481 windowed without border"
current_window
expect_centred 641 481
expect_icon
close_game
echo "ok"
