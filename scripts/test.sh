#!/usr/bin/env bash
# Installs what is missing, builds Fenmoor once with clang's AddressSanitizer
# and UndefinedBehaviorSanitizer (the engine's objects also carry libFuzzer's
# coverage, so tests, benchmarks and fuzz targets link the same objects),
# runs each fuzz target for a bounded time, then every test and a brief run
# of every benchmark on a virtual X display with Mesa's software OpenGL.
# Prints each phase's time and ends with CTest's summary.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

phases=()
phase_start=$SECONDS
# end_phase NAME: records how long the phase since the last one took.
end_phase() {
  local s=$((SECONDS - phase_start))
  phases+=("$(printf '%-8s %3d:%02d' "$1" $((s / 60)) $((s % 60)))")
  phase_start=$SECONDS
}
print_phases() {
  echo "---- time per phase (min:s)"
  printf '%s\n' "${phases[@]}"
  local s=$SECONDS
  printf '%-8s %3d:%02d\n' total $((s / 60)) $((s % 60))
}

bash scripts/install-deps.sh
end_phase install

jobs="$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
end_phase build

if [ "${FENMOOR_SKIP_FUZZ:-0}" != "1" ]; then
  if ! bash scripts/run-fuzzers.sh build/sanitize ${FENMOOR_FUZZ_SECONDS:+"$FENMOOR_FUZZ_SECONDS"}; then
    end_phase fuzz
    print_phases
    echo "test.sh: a fuzz target failed"
    exit 1
  fi
fi
end_phase fuzz

# One virtual display for the whole run. Each test program runs as one
# process (a long one as a few, each a share of its tests), its tests
# shuffled, with its own HOME, XDG folders and TMPDIR
# (tests/support/isolate.sh); a test that needs a process of its own runs
# alone. Every benchmark runs once too, briefly (label "bench"): that it
# ends without a fault is checked, not its figures. The display is
# promised: a GL test that cannot reach it fails instead of skipping.
export FENMOOR_DISPLAY_REQUIRED=1
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" \
  ctest --test-dir build/sanitize -j "$jobs" --output-on-failure --timeout 600 2>&1 | tee "$log" || status=$?
end_phase ctest

# CTest's summary stays last: it is what CI reads.
print_phases
summary="$(grep -n 'tests passed, ' "$log" | tail -n 1 | cut -d: -f1 || true)"
if [ -n "$summary" ]; then
  echo
  tail -n "+$summary" "$log"
fi
exit "$status"
