#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset: clang with libFuzzer and the sanitizers) and runs every
# one of them for the given number of seconds each (default 30), each on a copy of its seed corpus
# from fuzz/corpus/<name>/. Fails when any target crashes; the crashing input is kept beside the log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
bash scripts/install-deps.sh clang-14 libclang-rt-14-dev llvm-14
cmake --preset fuzz ${CASTRA_CMAKE_ARGS:-} >/dev/null
cmake --build --preset fuzz

out="build/fuzz/runs"
rm -rf "$out"
mkdir -p "$out"
failed=()
ran=0
for target in build/fuzz/fuzzers/*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$out/$name/corpus"
  mkdir -p "$corpus" "$out/$name/crashes"
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  echo "fuzz: $name for ${seconds}s"
  if ASAN_OPTIONS="detect_leaks=1" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$out/$name/crashes/" -print_final_stats=1 "$corpus" >"$out/$name/log.txt" 2>&1; then
    echo "fuzz: $name passed ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/$name/log.txt" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz: $name FAILED; see $out/$name/log.txt"
    tail -n 40 "$out/$name/log.txt"
    failed+=("$name")
  fi
  ran=$((ran + 1))
done
if [ "$ran" -eq 0 ]; then
  echo "fuzz: no fuzz target was built"
  exit 1
fi
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: ${#failed[@]} of $ran targets failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all $ran targets passed"
