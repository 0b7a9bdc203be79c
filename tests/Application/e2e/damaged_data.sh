#!/usr/bin/env bash
# The demo from its first level. A start level or project file that
# cannot be read ends the game in order: one error line in the log saying
# why, the message on stderr, status 1 and no crash report. So does a menu
# that the start-up level cannot go on to.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"
# The demo's first level as the start level (the demo starts on its start-up
# level, which holds nothing to damage), from a program folder of our own, so
# that its data can be damaged.
use_start_level 500

no_report() {
  shopt -s nullglob
  local reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
  shopt -u nullglob
  [ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
}

# 1. The whole demo: it starts and ends in order.
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
grep -qF "was not started" "$game_log" && fail "the demo did not start"
close_game
no_report

# expect_refused FILE TEXT...: with FILE damaged the game ends at start, its
# message saying each TEXT.
expect_refused() {
  local file="$program/Media/$1" saved="$TMPDIR/saved"
  cp "$file" "$saved"
  head -c 40 /dev/urandom | gzip >"$file"
  local out="$TMPDIR/refused.out" err="$TMPDIR/refused.err" status=0
  timeout 60 "$fenmoor" -fullscreen 0 -width 640 -height 480 -vsync 0 >"$out" 2>"$err" || status=$?
  game_log="$out"
  [ "$status" -eq 1 ] || fail "damaged $1: status $status"
  grep -qF "Fenmoor: The project was not started" "$err" || { cat "$err"; fail "damaged $1: no message on stderr"; }
  local text
  for text in "${@:2}"; do
    grep -qF "$text" "$err" || { cat "$err"; fail "damaged $1: the message does not say \"$text\""; }
  done
  [ "$(grep -cF "The project was not started" "$out" "$err" | awk -F: '{s += $NF} END {print s}')" -ge 1 ] \
    || fail "damaged $1: nothing logged"
  no_report
  cp "$saved" "$file"
}

expect_refused Levels/Demo.plevel "Demo.plevel"
expect_refused project.pgame "Cannot read the project file $program/Media/project.pgame: " "not a project"

# Repaired, the demo starts again.
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
close_game

# The demo's own start, with its menu damaged: the start-up level has no
# other way on, so the game ends in order with the reason rather than go
# back to the start-up level and try again every few seconds for ever. So does
# a menu whose texture group is a FIFO.
use_own_program startup-program "$1"
head -c 40 /dev/urandom | gzip >"$program/Media/Levels/Menu.plevel"
out="$TMPDIR/menu.out" err="$TMPDIR/menu.err" status=0
timeout 60 "$fenmoor" -fullscreen 0 -width 640 -height 480 -vsync 0 >"$out" 2>"$err" || status=$?
game_log="$out"
[ "$status" -eq 1 ] || { cat "$err"; fail "damaged menu: status $status"; }
grep -qF "Menu.plevel that the loading screen leads to cannot be loaded" "$err" \
  || { cat "$err"; fail "damaged menu: the message does not say why"; }
no_report

# The menu's texture group a FIFO: the loading screen once showed
# "Loading ..." for ever, waiting in open(). The menu cannot be built without
# it: the game ends in order, naming the group.
use_own_program startup-program "$1"
rm "$program/Media/Texture Groups/Menu"
mkfifo "$program/Media/Texture Groups/Menu"
out="$TMPDIR/menu-fifo.out" err="$TMPDIR/menu-fifo.err" status=0
timeout 60 "$fenmoor" -fullscreen 0 -width 640 -height 480 -vsync 0 >"$out" 2>"$err" || status=$?
game_log="$out"
[ "$status" -ne 124 ] || fail "menu texture group a FIFO: the game neither showed the menu nor ended (waited 60 s)"
[ "$status" -eq 1 ] || { cat "$err"; fail "menu texture group a FIFO: status $status"; }
grep -qF "Texture Groups/Menu is not a regular file (a FIFO)" "$err" \
  || { cat "$err"; fail "menu texture group a FIFO: the message does not name it"; }
no_report
echo "ok"
