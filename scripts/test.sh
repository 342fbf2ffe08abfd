#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With "asan" as the first argument the sanitizer build is used instead.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
bash scripts/install-deps.sh
cmake --preset "$preset" ${CASTRA_CMAKE_ARGS:-} >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset"
