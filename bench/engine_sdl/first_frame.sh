#!/usr/bin/env bash
# Time from exec to the first frame on screen, under Xvfb at 1080x1920: the game run for one
# frame (it quits right after presenting it) against a bare SDL window doing the same.
# Usage: bench/engine_sdl/first_frame.sh [BUILD_DIR]   (default build/default). Prints medians of 9 runs.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/default}"

if [ -z "${FIRST_FRAME_INSIDE:-}" ]; then
  FIRST_FRAME_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x2400x24" "$0" "$build"
fi

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
median_ms() {
  for _ in 1 2 3 4 5 6 7 8 9; do
    local start end
    start=$(date +%s%N)
    SDL_AUDIODRIVER=dummy "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(( (end - start) / 1000000 ))
  done | sort -n | sed -n 5p
}
echo "bare SDL window:       $(median_ms "$build/bench/engine_sdl/bench_bare_window" 1080 1920) ms"
echo "solitaire first frame: $(median_ms "$build/app/solitaire" --assets "$root/assets" --window 1080x1920 --frames 1 --data-dir "$data") ms"
