#!/usr/bin/env bash
# Installs what is missing, builds the game as it ships and starts it in a window.
#   bash scripts/play.sh [game options]         the release build: no developer tools
#   bash scripts/play.sh --dev [game options]   the developer build (console, test scenes, the
#                                               desktop SDK's F1-F6 panel); CASTRA_DEV=1 does the same
set -euo pipefail
cd "$(dirname "$0")/.."
dev="${CASTRA_DEV:-0}"
if [[ "${1:-}" == "--dev" ]]; then
    dev=1
    shift
fi
case "$dev" in
    0 | "") preset=release ;;
    1) preset=default ;;
    *) echo "play.sh: CASTRA_DEV is 0 or 1, not '$dev'" >&2; exit 2 ;;
esac
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target castra
exec "./build/$preset/castra" "$@"
