#!/usr/bin/env bash
# Runs one test process with its own HOME, XDG folders and TMPDIR, so no test
# touches the user's files or another test's. Audio goes to OpenAL Soft's null
# output unless the test sets up something else.
set -u
outer_tmp="${TMPDIR:-/tmp}"
root="$(mktemp -d "$outer_tmp/fenmoor-test.XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/state" "$root/runtime" "$root/tmp"
chmod 0700 "$root/runtime"
export HOME="$root/home"
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"
export TMPDIR="$root/tmp"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

output="$root/output.log"
"$@" 2>&1 | tee "$output"
status=${PIPESTATUS[0]}
# LeakSanitizer's own stop-the-world tracer now and then crashes while it
# checks for leaks at exit ("Tracer caught signal 11"), with Mesa's threads
# about: that is neither a leak report nor a test's failure. When that is the
# only thing wrong, the program runs once more, in folders of its own; a
# second failure of any kind stands. Only a program whose own result says
# that all it ran passed is run again: a GoogleTest program's summary
# "[  PASSED  ] N tests." with no "[  FAILED  ]" line. Anything else (a test
# script, a benchmark, a program stopped before its summary) gives no such
# result, and its failure stands: a second run could hide a real one.
all_passed() {
  grep -qE '^\[  PASSED  \] [0-9]+ tests?\.$' "$output" && ! grep -qF "[  FAILED  ]" "$output"
}
if [ "$status" -ne 0 ] && [ -z "${FENMOOR_ISOLATE_AGAIN:-}" ] &&
  grep -q "^Tracer caught signal" "$output" &&
  grep -q "LeakSanitizer has encountered a fatal error" "$output" &&
  all_passed; then
  echo "isolate.sh: LeakSanitizer's tracer crashed at exit (no leak report, every test passed): running the program once more"
  rm -rf "$root"
  TMPDIR="$outer_tmp" FENMOOR_ISOLATE_AGAIN=1 exec "$0" "$@"
fi
exit "$status"
