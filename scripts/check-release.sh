#!/usr/bin/env bash
# Fails when the given game binary holds any developer tool: the console, its commands, the test
# scenes, the keyboard cheat or the bridge's data-wiping key. Run on the release build by CI.
set -euo pipefail
binary="${1:?usage: check-release.sh PATH-TO-GAME-BINARY}"
[[ -f "$binary" ]] || { echo "check-release: no such file: $binary" >&2; exit 2; }
markers=("DebugCommanderBehaviour" "CMD_" "RunTests" "手动删除数据" "game::test::Fun")
symbols="$(nm -C "$binary" 2>/dev/null || true)"
found=0
for marker in "${markers[@]}"; do
    if grep -qF -- "$marker" <<<"$symbols" || grep -qaF -- "$marker" "$binary"; then
        echo "check-release: developer marker found in $binary: $marker" >&2
        found=1
    fi
done
if [[ $found -ne 0 ]]; then exit 1; fi
echo "check-release: no developer markers in $binary"
