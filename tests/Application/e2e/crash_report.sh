#!/usr/bin/env bash
# A crash of the running game leaves exactly one crash report, readable only
# by the user, in the temporary folder, and the process still ends by the
# signal.
set -euo pipefail
fenmoor="$1"
: "${DISPLAY:?this test needs an X display (run it under xvfb-run)}"
: "${TMPDIR:?run through tests/support/isolate.sh}"
ulimit -c 0  # no core file in the build folder

cd "$TMPDIR"
"$fenmoor" &
pid=$!
trap 'kill -KILL "$pid" 2>/dev/null || true' EXIT

# The handlers are installed before the window opens: wait for the window
# (polled, for up to a minute on a loaded machine).
deadline=$((SECONDS + ${FENMOOR_E2E_WAIT:-60}))
until xdotool search --onlyvisible --name '^Fenmoor$' >/dev/null 2>&1; do
  kill -0 "$pid" 2>/dev/null || { echo "Fenmoor ended before its window opened"; exit 1; }
  [ "$SECONDS" -lt "$deadline" ] || { echo "no window appeared"; exit 1; }
  sleep 0.2
done

kill -SEGV "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq $((128 + 11)) ] || { echo "ended with status $status, expected SIGSEGV"; exit 1; }

shopt -s nullglob
reports=("$TMPDIR"/Fenmoor_MiniDump_*.dmp)
[ "${#reports[@]}" -eq 1 ] || { echo "expected one report, found ${#reports[@]}"; ls -la "$TMPDIR"; exit 1; }
report="${reports[0]}"
[[ "$(basename "$report")" =~ ^Fenmoor_MiniDump_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{3}\.dmp$ ]] \
  || { echo "unexpected name $(basename "$report")"; exit 1; }
[ "$(stat -c %a "$report")" = 600 ] || { echo "mode $(stat -c %a "$report")"; exit 1; }
grep -q '^Signal: 11 (SIGSEGV)$' "$report"
grep -q "^Sent by process: $$\$" "$report"   # kill is a builtin: this shell sent it
grep -q '^Backtrace:$' "$report"
grep -q "$(basename "$fenmoor")" "$report"   # the backtrace and map name the executable
echo "crash report: $(basename "$report")"
