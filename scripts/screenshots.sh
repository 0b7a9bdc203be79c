#!/usr/bin/env bash
# Takes a screenshot of each of the demo's levels, as the game draws it, at
# 4:3 (800 x 600) and 16:9 (1280 x 720): the release build of the game runs
# on a virtual display (Xvfb), once per level and size, from a program folder
# of its own whose project starts at that level. The pictures are written as
# PNG files to the folder given (default build/screenshots), named
# <level file>-<width>x<height>.png. FENMOOR_PRESET names another build
# (default release); FENMOOR_SHOT_SIZES other window sizes (up to
# 2560x1440), say "1280x1024 1280x800 2560x1080" for 5:4, 16:10 and 21:9.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [ "${1:-}" != "--on-virtual-display" ]; then
  out="$(realpath -m "${1:-build/screenshots}")"
  preset="${FENMOOR_PRESET:-release}"
  [ -f "build/$preset/build.ninja" ] || cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "${FENMOOR_JOBS:-4}" --target Fenmoor fenmoor-databuild fenmoor-e2e-x11 >/dev/null
  exec xvfb-run -a -s "-screen 0 2560x1440x24 -nolisten tcp -noreset" "$0" --on-virtual-display "$out"
fi
out="$2"
mkdir -p "$out"

build="$PWD/build/${FENMOOR_PRESET:-release}"
x11="$build/tests/fenmoor-e2e-x11"
work="$(mktemp -d)"
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The game keeps its settings and progress apart from the user's, and plays
# its sounds to no device.
export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" ALSOFT_DRIVERS=null
mkdir -p "$HOME" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"

fail() { echo "screenshots: $*" >&2; [ -z "${log:-}" ] || cat "$log" >&2; exit 1; }

# deadline SECONDS: the time by which a wait gives up.
deadline() { echo $(($(date +%s) + $1)); }

shoot() { # level id, level file, width, height
  local id="$1" name="${2%.plevel}" width="$3" height="$4"
  local program="$work/program-$id"
  if [ ! -d "$program" ]; then
    mkdir -p "$program"
    cp "$build/Fenmoor" "$program/Fenmoor"
    cp -r "$build/Media" "$program/Media"
    "$build/tools/fenmoor-databuild" --start-level "$id" "$program/Media/project.pgame"
  fi
  log="$work/$name-$width.log"
  "$program/Fenmoor" -fullscreen 0 -width "$width" -height "$height" -vsync 0 >"$log" 2>&1 &
  game_pid=$!

  local until window=""
  until="$(deadline 30)"
  while [ -z "$window" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened"
    [ "$(date +%s)" -lt "$until" ] || fail "no window appeared"
    window="$(xdotool search --onlyvisible --name '^Fenmoor$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] || sleep 0.1
  done

  # The start level shows at once, without a fade: it is on the screen
  # once the picture holds many colours (a window only cleared holds one).
  # The picture kept is the third such in a row, when the characters have
  # stood on the ground for a moment and show their standing pose.
  local file="$out/$name-${width}x${height}.png" colours=0 shown=0
  until="$(deadline 30)"
  while [ "$shown" -lt 3 ]; do
    [ "$(date +%s)" -lt "$until" ] || fail "the level never showed ($colours colours; $(cat "$work/x11.err"))"
    # A window not yet mapped cannot be read: try again.
    colours="$("$x11" png "$window" "$file" 2>"$work/x11.err")" || colours=0
    if [ "$colours" -ge 24 ]; then shown=$((shown + 1)); else shown=0; fi
  done
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  echo "$file"
}

for size in ${FENMOOR_SHOT_SIZES:-800x600 1280x720}; do
  for level in 490:Startup.plevel 491:Menu.plevel 500:Demo.plevel 501:Demo2.plevel 502:Demo3.plevel 503:Demo4.plevel 599:End.plevel; do
    shoot "${level%%:*}" "${level#*:}" "${size%x*}" "${size#*x}"
  done
done
