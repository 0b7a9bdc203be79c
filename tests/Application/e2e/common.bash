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
[ -x "$x11" ] && [ -x "$helpers/fenmoor-e2e-settings" ] || { echo "helpers missing in $helpers (build them)"; exit 1; }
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

# start_game [options...]: runs the game in the background, its output in
# $game_log; sets $game_pid and, once the window exists, $window.
start_game() {
  runs=$((runs + 1))
  game_log="$TMPDIR/game-$runs.log"
  "$fenmoor" "$@" >"$game_log" 2>&1 &
  game_pid=$!
  window=""
  for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window opened"
    window="$(xtry xdotool search --onlyvisible --name '^Fenmoor$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || fail "no window appeared"
  wait_log "First frame shown."
}

# wait_log TEXT: waits until a line of the game's output contains TEXT.
wait_log() {
  for _ in $(seq 100); do
    grep -qF -- "$1" "$game_log" && return 0
    sleep 0.1
  done
  fail "the game never wrote \"$1\""
}

# The game's current window (it is replaced when the game rebuilds it).
current_window() {
  for _ in $(seq 50); do
    window="$(xtry xdotool search --onlyvisible --name '^Fenmoor$' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "the window is gone"
}

# window_size: "WIDTHxHEIGHT" of the current window.
window_size() {
  xtry xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

# close_game: asks the window to close as a window manager would and expects
# an orderly end with status 0.
close_game() {
  "$x11" close "$window" || fail "could not ask the window to close"
  local status=0
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" -eq 0 ] || fail "the game ended with status $status"
  grep -qF "[Window] Closed." "$game_log" || fail "no orderly shut-down"
}

stored_settings() { "$helpers/fenmoor-e2e-settings" "$data"; }

# use_empty_project: from here on the game runs from a program folder of its
# own whose project has no levels, so every frame only clears the window.
use_empty_project() {
  local program="$TMPDIR/empty-program"
  mkdir -p "$program"
  cp "$fenmoor" "$program/Fenmoor"
  cp -r "$(dirname "$fenmoor")/Media" "$program/Media"
  "$(dirname "$fenmoor")/tools/fenmoor-databuild" --empty-project "$program/Media/project.pgame" \
    || fail "could not write the empty project"
  fenmoor="$program/Fenmoor"
}
