#!/usr/bin/env bash
# Runs one test process with its own HOME, XDG folders and TMPDIR, so no test
# touches the user's files or another test's. Audio goes to OpenAL Soft's null
# output unless the test sets up something else.
set -u
root="$(mktemp -d "${TMPDIR:-/tmp}/fenmoor-test.XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/state" "$root/runtime" "$root/tmp"
chmod 0700 "$root/runtime"
export HOME="$root/home"
export XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state" XDG_RUNTIME_DIR="$root/runtime"
export TMPDIR="$root/tmp"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
"$@"
