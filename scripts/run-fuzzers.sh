#!/usr/bin/env bash
# run-fuzzers.sh BUILD_DIR [SECONDS]
# Runs every libFuzzer target in BUILD_DIR/fuzz for SECONDS each, one per
# processor at a time, starting from the committed seed inputs in
# fuzz/corpus/<target>. Without SECONDS the run shares a wall-clock budget
# (FENMOOR_FUZZ_BUDGET, 120 s) among the targets, 15 to 60 s each, so that
# more targets cost little more time on a small machine.
set -euo pipefail
build="$(cd "$1" && pwd)"; seconds="${2:-}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mapfile -t targets < <(find "$build/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' | sort)
if [ "${#targets[@]}" -eq 0 ]; then
  echo "run-fuzzers: no fuzz targets built"
  exit 0
fi

jobs="$(nproc)"
if [ -z "$seconds" ]; then
  budget="${FENMOOR_FUZZ_BUDGET:-120}"
  seconds=$(( budget * jobs / ${#targets[@]} ))
  [ "$seconds" -ge 15 ] || seconds=15
  [ "$seconds" -le 60 ] || seconds=60
fi
echo "run-fuzzers: ${#targets[@]} targets, ${seconds} s each, ${jobs} at a time"
failed=0
pids=()
names=()
run_one() {
  local exe="$1" name corpus
  name="$(basename "$exe")"
  corpus="$work/$name"
  mkdir -p "$corpus"
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$corpus/"
  (cd "$work" && "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$work/$name-" "$corpus" >"$work/$name.log" 2>&1)
}
for exe in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$exe" & pids+=($!); names+=("$(basename "$exe")")
done
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "run-fuzzers: ${names[$i]}: clean ($(grep -Eo 'Done [0-9]+ runs' "$work/${names[$i]}.log" | tail -n1))"
  else
    echo "run-fuzzers: ${names[$i]}: FAILED"; tail -n 60 "$work/${names[$i]}.log"; failed=1
  fi
done
exit "$failed"
