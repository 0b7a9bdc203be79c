# Shared by the end-to-end scripts (sourced; not a test itself). The game's
# path is the script's first argument; the helper programs are built into the
# build tree's tests folder beside it.
set -euo pipefail
fenmoor="$1"
: "${DISPLAY:?this test needs an X display (run it under xvfb-run)}"
: "${TMPDIR:?run through tests/support/isolate.sh}"
: "${XDG_DATA_HOME:?run through tests/support/isolate.sh}"
ulimit -c 0
helpers="$(dirname "$fenmoor")/tests"
x11="$helpers/fenmoor-e2e-x11"
databuild="$(dirname "$fenmoor")/tools/fenmoor-databuild"
[ -x "$x11" ] && [ -x "$helpers/fenmoor-e2e-settings" ] && [ -x "$helpers/fenmoor-e2e-project" ] || { echo "helpers missing in $helpers (build them)"; exit 1; }
data="$XDG_DATA_HOME/Fenmoor"
game_pid=""
game_log=""
runs=0

# xtry COMMAND...: runs an X client, again when the server refused its
# connection for a moment (a loaded server does that now and then).
xtry() {
  local attempt err="$TMPDIR/xclient.err"
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    "$@" 2>"$err" && return 0
    grep -qi "open display" "$err" || { cat "$err" >&2; return 1; }
    sleep 0.1
  done
  cat "$err" >&2
  return 1
}
xdo() { xtry xdotool "$@"; }
desktop_size() { xtry xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'; }

fail() { echo "FAIL: $*"; [ -z "$game_log" ] || { echo "--- game log"; cat "$game_log"; }; exit 1; }

stop_game() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid" 2>/dev/null || true; fi
}
trap stop_game EXIT

# Every wait polls what it waits for until it holds, and gives up only after
# this many seconds: on a loaded machine a sanitizer build takes many seconds
# for a step that takes a fraction of one when it is idle.
wait_seconds="${FENMOOR_E2E_WAIT:-60}"

# wait_for WHAT COMMAND...: runs COMMAND until it succeeds; fails with WHAT
# once the deadline has passed.
wait_for() {
  local what="$1" deadline=$((SECONDS + wait_seconds))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "$what (waited ${wait_seconds} s)"
    sleep 0.1
  done
}

game_running() { [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; }

# The game's visible window, in $window; fails at once when the game ended.
window_shown() {
  game_running || fail "the game ended before its window opened"
  window="$(xtry xdotool search --onlyvisible --name '^Fenmoor$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ]
}

# start_game [options...]: runs the game in the background, its output in
# $game_log; sets $game_pid and, once the window exists, $window.
start_game() {
  runs=$((runs + 1))
  game_log="$TMPDIR/game-$runs.log"
  "$fenmoor" "$@" >"$game_log" 2>&1 &
  game_pid=$!
  window=""
  wait_for "no window appeared" window_shown
  wait_log "First frame shown."
}

# log_has TEXT: a line of the game's output contains TEXT; fails at once when
# the game ended without writing it.
log_has() {
  grep -qF -- "$1" "$game_log" && return 0
  game_running && return 1
  grep -qF -- "$1" "$game_log" || fail "the game ended without writing \"$1\""
}

# wait_log TEXT: waits until a line of the game's output contains TEXT.
wait_log() { wait_for "the game never wrote \"$1\"" log_has "$1"; }

# pixel_is X Y "R G B": the window shows that colour there; the colour seen
# last is in $pixel.
pixel_is() {
  pixel="$("$x11" pixel "$window" "$1" "$2")" || fail "could not read the pixel at $1,$2"
  [ "$pixel" = "$3" ]
}

# wait_pixel X Y "R G B" WHAT: waits until the window shows that colour there
# (the game draws what the test expects only after some frames).
wait_pixel() {
  local pixel=""
  local deadline=$((SECONDS + wait_seconds))
  until pixel_is "$1" "$2" "$3"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the pixel at $1,$2 is $pixel, not $3 ($4; waited ${wait_seconds} s)"
    sleep 0.1
  done
}

# level_drawn: the window holds a drawn level, not a cleared one: its
# picture holds many colours (a window only cleared holds one).
level_drawn() {
  colours="$("$x11" png "$window" "$TMPDIR/shot.png" 2>/dev/null)" || colours=0
  [ "$colours" -ge 24 ]
}

# wait_level_drawn WHAT: waits until the window shows a drawn level.
wait_level_drawn() { wait_for "$1 never showed" level_drawn; }

# The game's current window (it is replaced when the game rebuilds it).
current_window() {
  window=""
  wait_for "the window is gone" window_shown
}

# window_size: "WIDTHxHEIGHT" of the current window.
window_size() {
  xtry xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# game_ended: the game's process is gone (its status is collected by wait).
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# wait_end: waits for the game to end; its exit status in $status.
wait_end() {
  wait_for "the game did not end" game_ended
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
}

# close_game: asks the window to close as a window manager would and expects
# an orderly end with status 0.
close_game() {
  "$x11" close "$window" || fail "could not ask the window to close"
  local status
  wait_end
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  grep -qF "[Window] Closed." "$game_log" || fail "no orderly shut-down"
}

stored_settings() { "$helpers/fenmoor-e2e-settings" "$data"; }

# use_own_program NAME [GAME]: from here on the game runs from a program
# folder of its own, $program (TMPDIR/NAME, made anew): a copy of the game
# as it runs now (or of GAME) and of its data, which a test may change.
use_own_program() {
  local from="${2:-$fenmoor}"
  program="$TMPDIR/$1"
  rm -rf "$program"
  mkdir -p "$program"
  cp "$from" "$program/Fenmoor"
  cp -r "$(dirname "$from")/Media" "$program/Media"
  fenmoor="$program/Fenmoor"
}

# use_empty_project: from here on the game runs from a program folder of its
# own whose project's one level is empty, so every frame only clears the
# window.
use_empty_project() {
  use_own_program empty-program
  "$databuild" --empty-project "$program/Media/project.pgame" || fail "could not write the empty project"
}

# use_start_level ID: from here on the game runs from a program folder of its
# own whose demo project starts on the level of that id (the demo itself
# starts on its start-up level, which leads to the menu).
use_start_level() {
  use_own_program "start-$1-program"
  "$databuild" --start-level "$1" "$program/Media/project.pgame" \
    || fail "could not write a project starting on level $1"
}

# make_as_user: writes $as_user, a program that runs the game (as it runs
# now) the way a user's process meets file permissions: root ignores them;
# without these capabilities (setpriv lowers them for the game alone) it
# obeys them. Fails when root here cannot give them up.
make_as_user() {
  as_user="$TMPDIR/as-user"
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --bounding-set -dac_override,-dac_read_search,-fowner true || return 1
    printf '#!/bin/sh\nexec setpriv --bounding-set -dac_override,-dac_read_search,-fowner "%s" "$@"\n' "$fenmoor" >"$as_user"
  else
    printf '#!/bin/sh\nexec "%s" "$@"\n' "$fenmoor" >"$as_user"
  fi
  chmod +x "$as_user"
}
