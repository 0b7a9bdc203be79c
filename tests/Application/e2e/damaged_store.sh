#!/usr/bin/env bash
# Stores damaged after their first page (truncated to half, a few bytes of
# page 2 changed) never stop the game: each is set aside beside itself, byte
# for byte, with a warning naming the new file; the game starts with its
# defaults and the options, and keeps its settings in a new store.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

# damage FILE: the second half gone, and four bytes of page 2 changed.
damage() {
  local size
  size="$(stat -c %s "$1")"
  [ "$size" -ge 2048 ] || fail "$1 has only $size bytes"
  truncate -s $((size / 2)) "$1"
  printf '\x13\x37\xc0\xde' | dd of="$1" bs=1 seek=$((1024 + 200)) conv=notrunc status=none
}

start_game -fullscreen 0 -width 640 -height 480 -vsync 0
close_game
[ "$(stored_settings)" = "640 480 0 1 2 0" ] || fail "stored: $(stored_settings)"

stores=(platform-data.db achievements-data.db)
declare -A sums
for store in "${stores[@]}"; do
  damage "$data/$store"
  sums[$store]="$(sha256sum <"$data/$store")"
done

for start in 1 2; do
  start_game -fullscreen 0 -width 800 -height 600 -vsync 0
  if [ "$start" -eq 1 ]; then
    grep -qF "No stored settings." "$game_log" || fail "the damaged settings were read"
    for store in "${stores[@]}"; do
      shopt -s nullglob
      asides=("$data/$store".corrupt-*)
      shopt -u nullglob
      [ "${#asides[@]}" -eq 1 ] || fail "$store: ${#asides[@]} files set aside"
      [ "$(sha256sum <"${asides[0]}")" = "${sums[$store]}" ] || fail "$store was changed when set aside"
      grep -qF "moved it aside to ${asides[0]}" "$game_log" || fail "no warning names ${asides[0]}"
    done
  else
    # The new stores serve the next start without any warning.
    grep -qF "Stored settings: 800x600 windowed" "$game_log" || fail "the new store lost the settings"
    ! grep -qiE "damaged|Cannot use" "$game_log" || fail "the new stores were not clean"
  fi
  close_game
done
[ "$(stored_settings)" = "800 600 0 1 2 0" ] || fail "stored: $(stored_settings)"

shopt -s nullglob
reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
[ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
echo "ok"
