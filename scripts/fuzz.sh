#!/usr/bin/env bash
# Builds the fuzz targets (the "fuzz" preset, clang) and runs each on its seeds for the given number
# of seconds (60 by default), all at once. New inputs go under build/fuzz/corpus/, findings under build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/install-deps.sh
# Warnings are the g++ builds' gate; clang only has to build the targets.
cmake --preset fuzz ${CASTRA_CMAKE_ARGS:-} -DCASTRA_WERROR=OFF >/dev/null
# CASTRA_BUILD_JOBS caps the build's jobs on a shared machine.
cmake --build --preset fuzz -j "${CASTRA_BUILD_JOBS:-$(nproc 2>/dev/null || echo 8)}"
# The targets run side by side, each into its own log, shown as it ends.
pids=() names=()
for seeds in fuzz/corpus/*/; do
  name="$(basename "$seeds")"
  target="build/fuzz/fuzz/$name"
  [ -x "$target" ] || { echo "fuzz: no target $name" >&2; exit 1; }
  mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
  echo "fuzz: $name for ${seconds}s"
  ASAN_OPTIONS="detect_leaks=0:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/findings/$name/" "build/fuzz/corpus/$name" "$seeds" \
    >"build/fuzz/$name.log" 2>&1 &
  pids+=($!) names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  name="${names[$i]}"
  if wait "${pids[$i]}"; then
    grep -E "^(Done|stat::)" "build/fuzz/$name.log" || true
    echo "fuzz: $name passed"
  else
    cat "build/fuzz/$name.log" >&2
    echo "fuzz: $name FAILED; the input is in build/fuzz/findings/$name/" >&2
    status=1
  fi
done
exit $status
