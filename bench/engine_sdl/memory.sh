#!/usr/bin/env bash
# Private memory (RssAnon) of the desktop game on a dealt table: the real binary under Xvfb at
# 1080x1920 opens the game menu, deals, and at 5 s after exec its /proc status is read. The game
# itself logs where its memory goes at the same moment (SOLITAIRE_MEMORY_REPORT), and the
# mappings are summed by kind from /proc/<pid>/smaps.
# Usage: bench/engine_sdl/memory.sh [BUILD_DIR] [WIDTHxHEIGHT] [SECONDS]
#        (defaults: build/default 1080x1920 5). Prints the figures of 3 runs.
#        MEMORY_SCRIPT=none measures the table before any deal (another script file: its taps).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/default}"
size="${2:-1080x1920}"
at="${3:-5}"

if [ -z "${MEMORY_INSIDE:-}" ]; then
  MEMORY_INSIDE=1 exec xvfb-run -a -s "-screen 0 1600x2400x24" "$0" "$build" "$size" "$at"
fi

smaps_summary() {
  # Anonymous private bytes per mapping kind: heap (brk), other anonymous maps (mmap'd blocks,
  # thread arenas, stacks), and private copies in file maps (relocations, .data).
  awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "") ? "[anon]" : $6; if (name ~ /^\//) name = "[file]" }
    /^Anonymous:/ { kb[name] += $2 }
    END { for (n in kb) if (kb[n] > 0) printf "%s %d KiB; ", n, kb[n]; print "" }' "$1"
}

for run in 1 2 3; do
  data="$(mktemp -d)"
  log="$data/game.log"
  script=(--script "${MEMORY_SCRIPT:-$root/bench/engine_sdl/deal.script}")
  [ "${MEMORY_SCRIPT:-}" = none ] && script=()
  SDL_AUDIODRIVER=dummy SOLITAIRE_MEMORY_REPORT="$((at * 1000 - 200))" \
    "$build/app/solitaire" --assets "$root/assets" --window "$size" --data-dir "$data" \
    "${script[@]}" --log-file "$log" >/dev/null 2>&1 &
  pid=$!
  sleep "$at"
  rss=$(awk '/^RssAnon:/ { print $2 }' "/proc/$pid/status")
  maps=$(smaps_summary "/proc/$pid/smaps")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  printf 'run %d: RssAnon %d KiB (%.1f MiB)\n  maps: %s\n' "$run" "$rss" "$(echo "$rss / 1024" | bc -l)" "$maps"
  grep -h 'Memory:' "$log" | sed 's/^/  /' || true
  rm -rf "$data"
done
