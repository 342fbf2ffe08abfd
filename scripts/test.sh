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
ctest --preset "$preset" -j "$jobs"
