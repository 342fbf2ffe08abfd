#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With "asan" as the first argument the sanitizer build is used instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$preset" ${CASTRA_CMAKE_ARGS:-} >/dev/null
# Every core the machine has, or CASTRA_BUILD_JOBS on a shared machine.
jobs="${CASTRA_BUILD_JOBS:-$(nproc 2>/dev/null || echo 8)}"
cmake --build --preset "$preset" -j "$jobs"
# A failing test's output is printed again at the end, where a log's tail shows it; the run still fails.
if ! ctest --preset "$preset" -j "$jobs"; then
    echo "Failed tests of the $preset build, run again one at a time:" >&2
    ctest --preset "$preset" --rerun-failed --output-on-failure -j 1 || true
    exit 8
fi
