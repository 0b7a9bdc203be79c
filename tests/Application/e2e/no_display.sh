#!/usr/bin/env bash
# Without a reachable X server the game says so and ends with status 1:
# no window library abort, no crash report.
source "$(dirname "${BASH_SOURCE[0]}")/common.bash"

for display in ":4711" ""; do
  status=0
  DISPLAY="$display" "$fenmoor" -fullscreen 0 >"$TMPDIR/out.log" 2>"$TMPDIR/err.log" || status=$?
  [ "$status" -eq 1 ] || { cat "$TMPDIR/err.log"; fail "DISPLAY=\"$display\": status $status"; }
  grep -qF "The game needs a running X server." "$TMPDIR/err.log" \
    || { cat "$TMPDIR/err.log"; fail "DISPLAY=\"$display\": no message"; }
done
shopt -s nullglob
reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
[ "${#reports[@]}" -eq 0 ] || fail "a crash report was written"
echo "ok"
