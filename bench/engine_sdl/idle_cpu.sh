#!/usr/bin/env bash
# CPU time the desktop game spends on a dealt table that nothing moves: the real binary under
# Xvfb at 1080x1920 opens the game menu and deals (deal.script), settles, and then its user and
# system time (/proc/<pid>/stat) are read across a quiet stretch.
# Usage: bench/engine_sdl/idle_cpu.sh [BUILD_DIR] [SETTLE_SECONDS] [IDLE_SECONDS]
#        (defaults: build/default 6 10). Prints the CPU seconds of 3 runs.
#        IDLE_SCRIPT=<file> plays other taps first (e.g. a few moves, so the game clock runs).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/default}"
settle="${2:-6}"
idle="${3:-10}"

if [ -z "${IDLE_INSIDE:-}" ]; then
  IDLE_INSIDE=1 exec xvfb-run -a -s "-screen 0 1600x2400x24" "$0" "$build" "$settle" "$idle"
fi

ticks=$(getconf CLK_TCK)
# utime + stime in clock ticks; the command name in field 2 may hold spaces, so count from its ')'.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

for run in 1 2 3; do
  data="$(mktemp -d)"
  SDL_AUDIODRIVER=dummy "$build/app/solitaire" --assets "$root/assets" --window 1080x1920 --data-dir "$data" \
    --script "${IDLE_SCRIPT:-$root/bench/engine_sdl/deal.script}" --log-file "$data/game.log" >/dev/null 2>&1 &
  pid=$!
  sleep "$settle"
  before=$(cpu_ticks "$pid")
  sleep "$idle"
  after=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  printf 'run %d: %s s of CPU in %d s idle\n' "$run" "$(echo "scale=2; ($after - $before) / $ticks" | bc)" "$idle"
  rm -rf "$data"
done
