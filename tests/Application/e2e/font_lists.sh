#!/usr/bin/env bash
# A string table may give a text a list of font faces. A list of faces the
# game does not have, however long, costs the text its font and the log one
# line for it: the demo's menu with its title font replaced by 2,000 missing
# faces, or by 5,000 commas, still writes a short log and ends in order.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

use_own_program program

# menu_with_title_faces WHAT LIST: the menu, its title's face list LIST.
menu_with_title_faces() {
  "$helpers/fenmoor-e2e-project" "$program/Media/project.pgame" startLevel=491 "string=TITLE=$2" \
    || fail "could not write the project"
  start_game -fullscreen 0 -width 640 -height 480 -vsync 0
  wait_log "cannot use 16 font faces"
  close_game
  local lines
  lines="$(wc -l <"$game_log")"
  echo "$1: $lines lines"
  [ "$lines" -lt 60 ] || fail "$1: the game wrote $lines lines"
  [ -z "$(grep "font faces" "$game_log" | sort | uniq -d)" ] || fail "$1: a text said so twice"
  awk 'length($0) > 1100 { exit 1 }' "$game_log" || fail "$1: a line longer than 1,100 bytes"
}

missing="NoFace0"
for i in $(seq 1 1999); do missing+=",NoFace$i"; done
menu_with_title_faces "2,000 missing faces" "$missing"
menu_with_title_faces "5,000 commas" "$(printf ',%.0s' $(seq 1 5000))"
echo "ok"
