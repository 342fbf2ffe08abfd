#!/usr/bin/env bash
# What the game costs while nobody plays: the processor time (in % of one core) and the resident memory
# of the start screen, the camp and the map, each held idle for a while in SDL's offscreen window.
#   bash scripts/idle-figures.sh [options] BINARY [BINARY ...]
#     --seconds S    how long each screen is measured (30)
#     --rounds N     how many times the binaries are run, in turn, A B A B ... (1)
#     --pin CPU      run the game on that processor alone (taskset)
# Each run gets a fresh data folder with a store past the tutorial (made once by the developer build's
# auto-player), so the start button leads to a camp that waits, and the camp's Map button to the map.
# The game is led there by clicks pushed into SDL's event queue (scripts/idle-clicks.c, preloaded):
# the real binary, its real input, whatever build it is. The load of the machine is printed with the
# figures; compare builds from one call, whose runs alternate. IDLE_SHOTS names a folder to keep each
# run's last frame in. IDLE_SMAPS names a folder to keep each screen's memory map in (/proc/PID/smaps,
# taken at the end of its measure) and prints under each run what its resident memory is made of.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=30
rounds=1
pin=""
binaries=()
while (($#)); do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        --pin) pin="$2"; shift 2 ;;
        -h | --help) sed -n '2,/^set -euo/p' "$0" | sed '$d' | cut -c3-; exit 0 ;;
        -*) echo "idle-figures: unknown option $1" >&2; exit 2 ;;
        *) binaries+=("$(realpath "$1")"); shift ;;
    esac
done
((${#binaries[@]})) || { echo "idle-figures: name at least one game binary" >&2; exit 2; }
[[ "$seconds" =~ ^[0-9]+$ && "$seconds" -ge 5 ]] || { echo "idle-figures: --seconds needs 5 or more" >&2; exit 2; }
[[ "$rounds" =~ ^[0-9]+$ && "$rounds" -ge 1 ]] || { echo "idle-figures: --rounds needs 1 or more" >&2; exit 2; }

work="$(mktemp -d "${TMPDIR:-/tmp}/idle-figures.XXXXXX")"
game_pid=""
cleanup() {
    if [[ -n "$game_pid" ]]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The click shim, built against the SDL the game runs with.
gcc -shared -fPIC -O2 $(sdl2-config --cflags) -o "$work/idle-clicks.so" scripts/idle-clicks.c -ldl

# A store past the tutorial: three waves played by the auto-player, the tutorial's steps marked done.
autoplayer="${IDLE_AUTOPLAYER:-build/default/castra_autoplayer}"
[[ -x "$autoplayer" ]] || { echo "idle-figures: no auto-player at $autoplayer (build the default preset)" >&2; exit 1; }
mkdir -p "$work/seed"
"$autoplayer" --waves 3 --simulate --quiet --data-dir "$work/seed" >/dev/null
# (Written with a few lines against the SQLite library the game builds with: no sqlite3 shell needed.)
gcc -O1 -x c -o "$work/mark-steps" - -lsqlite3 <<'C'
#include <sqlite3.h>
#include <stdio.h>
int main(int argc, char** argv) {
    sqlite3* db;
    char* error = NULL;
    if (argc != 2 || sqlite3_open(argv[1], &db) != SQLITE_OK) return 1;
    const char* sql = "WITH RECURSIVE s(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM s WHERE n < 27) "
                      "INSERT OR REPLACE INTO prefs SELECT 'tutorialStep_' || n, 0, 1 FROM s";
    int rc = sqlite3_exec(db, sql, NULL, NULL, &error);
    if (rc != SQLITE_OK) fprintf(stderr, "idle-figures: %s\n", error ? error : "the store cannot be written");
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 1;
}
C
"$work/mark-steps" "$work/seed/prefs.sqlite"

# The last frame of each run is kept here (the map, when the clicks landed).
shots="${IDLE_SHOTS:-$work/shots}"
mkdir -p "$shots"
runs=0
clk=$(getconf CLK_TCK)
# The process's processor time so far, in clock ticks (user + system, every thread).
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }

# Holds the screen for `seconds` and prints "cpu% rssMB"; keeps its memory map as $2 when IDLE_SMAPS is set.
measure() {
    local pid=$1 t0 t1 s0 s1
    t0=$(ticks "$pid")
    s0=$(date +%s.%N)
    sleep "$seconds"
    if [[ -n "${IDLE_SMAPS:-}" ]]; then cat "/proc/$pid/smaps" >"$2" 2>/dev/null || true; fi
    t1=$(ticks "$pid")
    s1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" -v s="$s0" -v e="$s1" -v k="$clk" 'BEGIN { printf "%.1f", 100 * (b - a) / k / (e - s) }'
    printf ' %s\n' "$(rss_mb "$pid")"
}

# Timings from the game's start: the start button shows within about 12 s (the location service
# gives up after 10 s), a scene takes a few seconds to load and settle.
settle=12
start_at=$((settle + seconds + 1))
camp_from=$((start_at + 10))
map_at=$((camp_from + seconds + 1))
map_from=$((map_at + 10))

run() {
    local bin=$1 data="$work/run.$((++runs))"
    mkdir -p "$data"
    cp "$work/seed/prefs.sqlite" "$work/seed/device-id" "$data/"
    local pinning=()
    [[ -n "$pin" ]] && pinning=(taskset -c "$pin")
    CASTRA_DATA_DIR="$data" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        LD_PRELOAD="$work/idle-clicks.so" IDLE_CLICKS="$start_at:640,506 $map_at:1010,525" \
        "${pinning[@]}" "$bin" --size 1280x720 --screenshot "$shots/$(basename "$data").png" >"$data/out.txt" 2>&1 &
    game_pid=$!
    local began
    began=$(date +%s.%N)
    wait_until() { sleep "$(awk -v b="$began" -v t="$1" -v n="$(date +%s.%N)" 'BEGIN { d = b + t - n; print (d > 0 ? d : 0) }')"; }
    wait_until "$settle"
    local start camp map maps="${IDLE_SMAPS:-$work}/$(basename "$data")"
    if [[ -n "${IDLE_SMAPS:-}" ]]; then mkdir -p "$IDLE_SMAPS"; fi
    start=$(measure "$game_pid" "$maps.start.smaps")
    wait_until "$camp_from"
    camp=$(measure "$game_pid" "$maps.camp.smaps")
    wait_until "$map_from"
    map=$(measure "$game_pid" "$maps.map.smaps")
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=""
    # A click that missed leaves the game on the screen before: say so rather than print its figures.
    printf '%-50s %6s %6s   %6s %6s   %6s %6s   %s\n' "$bin" $start $camp $map "$(uptime | sed 's/.*load average: //')"
    # The map is entered from the camp: a run that reached it had both. The last frame shows where it ended.
    grep -q 'Scene_Enter_Map' "$data/log.txt" ||
        echo "  (the map was not reached: the camp's and the map's figures may be another screen's; see $shots/$(basename "$data").png)"
    if [[ -n "${IDLE_SMAPS:-}" ]]; then
        for screen in start camp map; do
            if [[ -s "$maps.$screen.smaps" ]]; then
                printf '  %-6s %s\n' "$screen" "$(resident_parts "$maps.$screen.smaps" "$bin")"
            fi
        done
    fi
}

# Resident MB of a memory map by kind: the main heap, other anonymous memory (threads' heaps, large
# blocks, pictures), the binary, the libraries.
resident_parts() {
    awk -v bin="$2" '
        /^[0-9a-f]+-[0-9a-f]+ / { name = $6 }
        /^Rss:/ {
            if (name == "[heap]") heap += $2
            else if (name == "" || name ~ /^\[/) anon += $2
            else if (name == bin) own += $2
            else libs += $2
        }
        END { printf "heap %.1f, other anonymous %.1f, binary %.1f, libraries %.1f MB", heap / 1024, anon / 1024, own / 1024, libs / 1024 }
    ' "$1"
}

echo "idle over ${seconds}s a screen, ${rounds} round(s), pinned to ${pin:-no processor}; load before: $(uptime | sed 's/.*load average: //')"
printf '%-50s %13s   %13s   %13s   %s\n' "binary" "start cpu% MB" "camp cpu% MB" "map cpu% MB" "load after"
for ((r = 0; r < rounds; ++r)); do
    for bin in "${binaries[@]}"; do run "$bin"; done
done
