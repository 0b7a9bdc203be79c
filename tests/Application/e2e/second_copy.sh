#!/usr/bin/env bash
# One copy of the game per data folder: a second copy says the game is
# already running and ends with status 1 before it touches a store; the
# first runs on undisturbed, and once it has ended the game starts again.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

stores() { find "$data" -name '*.db*' -printf '%p %s %T@\n' | sort; sha256sum "$data"/*.db*; }

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
first="$game_pid"
before="$(stores)"
for _ in 1 2; do
  status=0
  "$fenmoor" -fullscreen 0 -width 800 -height 600 >"$TMPDIR/second.out" 2>"$TMPDIR/second.err" || status=$?
  [ "$status" -eq 1 ] || { cat "$TMPDIR/second.out" "$TMPDIR/second.err"; fail "the second copy ended with status $status"; }
  [ "$(cat "$TMPDIR/second.err")" = "Fenmoor: The game is already running with the data folder $data." ] \
    || fail "the second copy said \"$(cat "$TMPDIR/second.err")\""
  ! grep -qiE "store|settings|SQLite" "$TMPDIR/second.out" || fail "the second copy opened a store"
done
[ "$(stores)" = "$before" ] || fail "the stores changed"
[ "$(xtry xdotool search --onlyvisible --name '^Fenmoor$' | wc -l)" -eq 1 ] || fail "more than one window"
kill -0 "$first" || fail "the first copy ended"
close_game

# The lock went with the first copy; a crash frees it just the same.
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
close_game

shopt -s nullglob
reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
[ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
echo "ok"
