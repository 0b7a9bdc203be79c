#!/usr/bin/env bash
# Installs what is missing, builds Fenmoor with AddressSanitizer and
# UndefinedBehaviorSanitizer, runs each fuzz target for a bounded time, then
# runs every test on a virtual X display with Mesa's software OpenGL.
# Ends with CTest's summary line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/install-deps.sh

jobs="$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if [ "${FENMOOR_SKIP_FUZZ:-0}" != "1" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz --target fuzzers -j "$jobs"
  bash scripts/run-fuzzers.sh build/fuzz "${FENMOOR_FUZZ_SECONDS:-45}"
fi

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"

# One virtual display for the whole run; every test process still gets its
# own HOME, XDG folders and TMPDIR (tests/support/isolate.sh).
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 600
