#!/bin/bash
# Kills the real game with SIGKILL at random moments, again and again, each worker on its own
# data folder, and checks after every kill that nothing the player had was lost or half written:
# the database checks out, every record parses, a saved game can be restored, coins, wins and
# games played never go down, a recorded win is paid and its game no longer saved; the next run
# (the restart) must log no damaged record. Every third run starts one card from a win and taps it.
# Not part of CI: it takes about 20 minutes.
# Usage: bench/storage/kill9.sh [BUILD_DIR] [RUNS] [WORKERS]   (at most 4 workers, nice'd)
set -u
build=${1:-build/default}
runs=${2:-1000}
workers=${3:-4}
[ "$workers" -le 4 ] || workers=4
game="$build/app/solitaire"
here=$(cd "$(dirname "$0")" && pwd)
helper="$here/kill9.py"
[ -x "$game" ] || { echo "kill9.sh: no $game; build the target solitaire first" >&2; exit 2; }
out=$(mktemp -d /tmp/kill9-XXXXXX)
echo "kill9.sh: $runs runs on $workers workers; work in $out"

worker() {
  local id=$1 share=$2 dir="$out/w$1" i seeded before after status
  mkdir -p "$dir/data"
  # A first run to make the database, then the kills.
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$dir/data" --frames 60 --window 360x640 \
    >/dev/null 2>&1
  for ((i = 1; i <= share; i++)); do
    seeded=$(( (i % 3) == 0 ? 1 : 0 ))
    [ "$seeded" = 1 ] && python3 "$helper" seed "$dir/data/solitaire.db"
    before=$(python3 "$helper" figures "$dir/data/solitaire.db")
    python3 "$helper" script "$seeded" "$((id * 100000 + i))" > "$dir/script.txt"
    : > "$dir/log.txt"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --data-dir "$dir/data" --window 360x640 \
      --script "$dir/script.txt" --log-file "$dir/log.txt" >/dev/null 2>&1 &
    local pid=$!
    # Anywhere from the loading view to well into play.
    sleep "$(python3 -c "import random; random.seed($id * 100000 + $i); print(round(random.uniform(0.2, 6.0), 3))")"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    after=$(python3 "$helper" figures "$dir/data/solitaire.db")
    python3 "$helper" compare "$before" "$after" "$seeded" > "$dir/problems.txt"
    status=$?
    if [ "$status" = 1 ]; then
      echo "run $id.$i: $(tr '\n' ';' < "$dir/problems.txt")" >> "$out/problems"
    elif [ "$status" = 10 ]; then
      echo "$id.$i" >> "$out/wins"
    fi
    if grep -E "cannot be read|cannot be restored|cannot open" "$dir/log.txt" > "$dir/damage.txt"; then
      echo "run $id.$i: $(head -c 300 "$dir/damage.txt")" >> "$out/problems"
    fi
    echo "$id.$i" >> "$out/done"
  done
}

per=$(( (runs + workers - 1) / workers ))
start=$(date +%s)
for ((w = 1; w <= workers; w++)); do
  share=$per
  [ $(( w * per )) -gt "$runs" ] && share=$(( runs - (w - 1) * per ))
  nice -n 10 bash -c "$(declare -f worker); out=$out game=$game helper=$helper; worker $w $share" &
done
wait
end=$(date +%s)
count() { [ -f "$1" ] && wc -l < "$1" || echo 0; }
echo "runs killed: $(count "$out/done") in $((end - start)) s"
echo "runs in which a win was recorded before the kill: $(count "$out/wins")"
echo "runs with a problem: $(count "$out/problems")"
[ -f "$out/problems" ] && head -20 "$out/problems"
[ ! -f "$out/problems" ]
