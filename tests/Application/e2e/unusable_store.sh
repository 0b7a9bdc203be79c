#!/usr/bin/env bash
# A store path the game cannot use (a folder of that name, a read-only file,
# a data folder without write permission) never stops it: it starts without
# that store, with one warning naming the file and the reason, keeps the
# settings in memory, ends in order, and leaves everything on disk as it was.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

make_as_user || { echo "skipped: root here cannot give up its permission capabilities"; exit 0; }

# snapshot [NAME]: every entry below the data folder (or those called NAME)
# with its kind, mode and contents; not the lock file that keeps one copy of
# the game running, made at every start, nor the persistent dictionary, which
# a start creates when it is missing.
snapshot() {
  local name="${1:-*}"
  find "$data" -name "$name" ! -name instance.lock ! -name 'persistent-data.db*' -printf '%p %y %m\n' | sort
  find "$data" -type f -name "$name" ! -name instance.lock ! -name 'persistent-data.db*' -exec sha256sum {} + | sort
}

# expect_warning STORE REASON: one warning names the store and the reason.
expect_warning() {
  local count
  count="$(grep -cF "Cannot use the store $data/$1: " "$game_log" || true)"
  [ "$count" -eq 1 ] || fail "$count warnings for $1"
  grep -F "Cannot use the store $data/$1: " "$game_log" | grep -qF "$2" || fail "the warning for $1 gives no reason \"$2\""
}

no_report() {
  shopt -s nullglob
  local reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
  shopt -u nullglob
  [ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
}

# 1. Folders where the stores should be.
mkdir -p "$data/platform-data.db" "$data/achievements-data.db"
before="$(snapshot)"
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
expect_warning platform-data.db "platform-data.db is not a regular file (a folder)"
expect_warning achievements-data.db "achievements-data.db is not a regular file (a folder)"
close_game
[ "$(snapshot)" = "$before" ] || fail "the data folder changed"
rmdir "$data/platform-data.db" "$data/achievements-data.db"
no_report

# Real stores for the next cases.
start_game -fullscreen 0 -width 640 -height 480 -vsync 0
close_game

# 2. A read-only settings store.
chmod 0444 "$data/platform-data.db"
before="$(snapshot 'platform-data.db*')"
fenmoor="$as_user"
start_game -fullscreen 0 -width 800 -height 600 -vsync 0
expect_warning platform-data.db "attempt to write a readonly database"
close_game
[ "$(snapshot 'platform-data.db*')" = "$before" ] || fail "the read-only store changed"
chmod 0600 "$data/platform-data.db"
[ "$(stored_settings)" = "640 480 0 1 2 0" ] || fail "stored: $(stored_settings)"

# 3. A data folder without write permission: the stores open but cannot keep
# a change (no journal can be made).
chmod 0555 "$data"
before="$(snapshot)"
start_game -fullscreen 0 -width 800 -height 600 -vsync 0
expect_warning platform-data.db "cannot create files in $data: Permission denied"
close_game
[ "$(snapshot)" = "$before" ] || fail "the read-only data folder changed"
chmod 0700 "$data"
[ "$(stored_settings)" = "640 480 0 1 2 0" ] || fail "stored: $(stored_settings)"
no_report
echo "ok"
