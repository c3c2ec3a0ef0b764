#!/usr/bin/env bash
# Time from exec to the first frame on screen, under Xvfb at 1080x1920: the game against a bare
# SDL window with the same renderer settings (software renderer into the window surface). Each
# program writes the wall-clock time its first frame was presented (SOLITAIRE_FIRST_FRAME_FILE);
# the time is taken from just before exec, so what either does after that frame (the game's
# loading, tearing down) does not count.
# Usage: bench/engine_sdl/first_frame.sh [BUILD_DIR] [RUNS]   (defaults: build/default 15).
#        Prints the median of each and their ratio.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/default}"
runs="${2:-15}"

if [ -z "${FIRST_FRAME_INSIDE:-}" ]; then
  FIRST_FRAME_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x2400x24" "$0" "$build" "$runs"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SOLITAIRE_FIRST_FRAME_FILE="$work/mark"

# Microseconds from exec to the first presented frame, one line per run.
first_frame_us() {
  for _ in $(seq "$runs"); do
    rm -f "$work/mark"
    local start=${EPOCHREALTIME/./}  # no fork, unlike date
    "$@" >/dev/null 2>&1
    [ -s "$work/mark" ] || { echo "first_frame.sh: $1 presented no frame" >&2; exit 1; }
    echo $(( $(cat "$work/mark") / 1000 - start ))
  done
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

bare=$(first_frame_us "$build/bench/engine_sdl/bench_bare_window" 1080 1920 | median)
game=$(first_frame_us "$build/app/solitaire" --assets "$root/assets" --window 1080x1920 --frames 1 \
  --data-dir "$work/data" | median)
echo "bare SDL window, exec to first frame:  $(( bare / 1000 )).$(( bare % 1000 / 100 )) ms"
echo "solitaire, exec to first frame:        $(( game / 1000 )).$(( game % 1000 / 100 )) ms"
echo "ratio: $(echo "scale=2; $game / $bare" | bc)"
