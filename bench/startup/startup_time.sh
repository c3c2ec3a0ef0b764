#!/bin/sh
# Median time from exec to the table (loading done) of startup_probe over N runs, and its
# median peak RSS. Usage: bench/startup/startup_time.sh [BUILD_DIR] [RUNS]
set -eu
build=${1:-build/release}
runs=${2:-21}
probe="$build/bench/startup/startup_probe"
[ -x "$probe" ] || { echo "startup_time.sh: no $probe; build the target startup_probe first" >&2; exit 2; }
times=""
peaks=""
i=0
while [ "$i" -lt "$runs" ]; do
  start=$(date +%s%N)
  line=$("$probe")
  end=$(date +%s%N)
  times="$times $(( (end - start) / 1000 ))"
  peaks="$peaks $(echo "$line" | sed -n 's/.*peak RSS \([0-9]*\) kB.*/\1/p')"
  i=$((i + 1))
done
median() { printf '%s\n' $1 | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
echo "$line"
echo "exec to table: median $(median "$times") us over $runs runs"
echo "peak RSS: median $(median "$peaks") kB"
