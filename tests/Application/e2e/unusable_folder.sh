#!/usr/bin/env bash
# A data or documents folder that cannot be created ends the game at once
# with one line on stderr naming the folder and the reason, status 1, no
# window and no crash report.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

printf 'not a folder' >"$TMPDIR/file"
mkdir -m 0555 "$TMPDIR/locked"
# Root creates folders anywhere but below /proc, and in a folder without
# write permission only without its permission capabilities.
game="$fenmoor"
locked_case=1
if make_as_user; then
  game="$as_user"
else
  echo "root here cannot give up its permission capabilities: the locked folder is not tried"
  locked_case=0
fi

# run_case EXPECTED-LINE ENV-ARGUMENTS...: starts the game with that
# environment and checks how it ends.
run_case() {
  local expected="$1" status=0
  shift
  env "$@" "$game" -fullscreen 0 >"$TMPDIR/out.log" 2>"$TMPDIR/err.log" || status=$?
  [ "$status" -eq 1 ] || { cat "$TMPDIR/err.log"; fail "$*: status $status"; }
  [ "$(wc -l <"$TMPDIR/err.log")" -eq 1 ] || { cat "$TMPDIR/err.log"; fail "$*: not one line on stderr"; }
  [ "$(cat "$TMPDIR/err.log")" = "$expected" ] || fail "$*: stderr was \"$(cat "$TMPDIR/err.log")\""
}

run_case "Fenmoor: Cannot create the data folder $TMPDIR/file/share/Fenmoor: $TMPDIR/file: Not a directory." \
  XDG_DATA_HOME="$TMPDIR/file/share"
run_case "Fenmoor: Cannot create the documents folder $TMPDIR/file/Documents/Fenmoor: $TMPDIR/file: Not a directory." \
  HOME="$TMPDIR/file"
run_case "Fenmoor: Cannot create the data folder /proc/fenmoor-home/.local/share/Fenmoor: /proc/fenmoor-home: No such file or directory." \
  -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME=/proc/fenmoor-home
[ "$locked_case" -eq 0 ] || run_case "Fenmoor: Cannot create the data folder $TMPDIR/locked/Fenmoor: Permission denied." \
  XDG_DATA_HOME="$TMPDIR/locked"

[ "$(cat "$TMPDIR/file")" = "not a folder" ] || fail "the file in the way was changed"
[ -z "$(ls -A "$TMPDIR/locked")" ] || fail "something was made in the locked folder"
shopt -s nullglob
reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
[ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
echo "ok"
