#!/usr/bin/env bash
# A FIFO in the player's own folders, where the game keeps or looks for a
# file, never keeps the game from its first frame: a plain open() of it would
# wait for a writer for ever. Each in turn: the game shows its first frame
# and draws its start-up screen (read back from the window), one warning
# names the file and what it is, the game ends in order, and the
# FIFO and the stores beside it are as they were.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

config="$XDG_CONFIG_HOME"
mkdir -p "$config"

# Real stores first, so that the journals' FIFOs lie beside stores that hold
# something.
start_game
close_game
[ -f "$data/platform-data.db" ] && [ -f "$data/persistent-data.db" ] && [ -f "$data/achievements-data.db" ] \
  || fail "the first start made no stores"

# try FIFO WARNING [STORE]: the game with a FIFO at that path (in place of the
# file there: the lock file is made at every start); a store it leaves out
# is not touched.
try() {
  local fifo="$1" warning="$2" store="${3:-}" before=""
  rm -f "$fifo"
  mkfifo "$fifo"
  [ -z "$store" ] || before="$(sha256sum "$store")"
  start_game
  wait_level_drawn "$fifo: the start-up screen"
  log_has "$warning" || fail "$fifo: no warning \"$warning\""
  [ "$(grep -cF -- "$warning" "$game_log")" -eq 1 ] || fail "$fifo: not one warning"
  close_game
  [ -p "$fifo" ] || fail "$fifo is no longer a FIFO"
  [ -z "$store" ] || [ "$(sha256sum "$store")" = "$before" ] || fail "$fifo: $store changed"
  rm "$fifo"
}

what="is not a regular file (a FIFO)"
try "$data/instance.lock" \
  "Cannot take the lock that keeps one copy of the game running: $data/instance.lock $what."
try "$data/remote-options.txt" \
  "The remote options' cache is not used: $data/remote-options.txt $what."
try "$config/user-dirs.dirs" \
  "The desktop's list of user folders is not read: $config/user-dirs.dirs $what."
for journal in platform-data.db-journal persistent-data.db-wal achievements-data.db-shm; do
  try "$data/$journal" "Cannot use the store $data/${journal%-*}: $data/$journal $what." "$data/${journal%-*}"
done

# The settings store itself a FIFO the game may only read: SQLite, refused
# writing, opens it read-only, which waits for a writer.
if make_as_user; then
  mv "$data/platform-data.db" "$TMPDIR/platform-data.db"
  mkfifo -m 0444 "$data/platform-data.db"
  fenmoor="$as_user"
  start_game
  wait_level_drawn "a read-only FIFO in the store's place: the start-up screen"
  log_has "Cannot use the store $data/platform-data.db: $data/platform-data.db $what." \
    || fail "the read-only FIFO in the store's place is not named"
  log_has "[Window] No stored settings." || fail "settings were read from the FIFO"
  close_game
  [ -p "$data/platform-data.db" ] || fail "the FIFO in the store's place is gone"
else
  echo "root here cannot give up its permission capabilities: the read-only FIFO is not tried"
fi
echo "ok"
