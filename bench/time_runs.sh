#!/usr/bin/env bash
# Times whole runs of the maximal deck with GNU time: for each point count,
# generates the deck, runs `ruven` on it RUNS times (output files included,
# written to a scratch directory) and prints the median wall time, the points
# per second and the largest peak resident memory.
#
#   bench/time_runs.sh BUILD_DIR [RUNS] [POINTS...]
#   bench/time_runs.sh build-bench 5 10 50 200
#
# Each run writes new files; with RUVEN_TIME_OVERWRITE=1 each run replaces
# the files of the run before it, and the time includes what the kernel does
# to write out and drop the old ones.
#
# The program runs on one core. To keep it on a chosen one (on a busy
# machine), set RUVEN_TIME_CPU to the core number: the runs then go through
# taskset.
set -euo pipefail
build=${1:?usage: time_runs.sh BUILD_DIR [RUNS] [POINTS...]}
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
points=("$@")
[ ${#points[@]} -gt 0 ] || points=(10 50 200)

build=$(cd "$build" && pwd)
[ -x "$build/ruven" ] && [ -x "$build/ruven-bench-deck" ] || {
  echo "time_runs: $build/ruven or $build/ruven-bench-deck is missing" >&2
  exit 2
}
[ -x /usr/bin/time ] || { echo "time_runs: GNU time is missing (scripts/setup bench)" >&2; exit 2; }
pin=()
if [ -n "${RUVEN_TIME_CPU:-}" ]; then pin=(taskset -c "$RUVEN_TIME_CPU"); fi

work=$(mktemp -d /tmp/ruven-time.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '%7s %10s %10s %12s %8s\n' points "wall(s)" "points/s" "peakRSS(kB)" "out(MB)"
for n in "${points[@]}"; do
  "$build/ruven-bench-deck" "$n" > MAX.DAT
  walls=()
  rss=0
  for ((r = 1; r <= runs; r++)); do
    # Every run writes its files anew, as each deck of a study does: the
    # files of the previous run are deleted first (outside the timing), so
    # the kernel's write-out of the old files is not charged to this run.
    # RUVEN_TIME_OVERWRITE=1 keeps them, to time reruns over earlier files.
    [ -n "${RUVEN_TIME_OVERWRITE:-}" ] || rm -f MAX.OUT MAX.SUM MAX.SCR
    # GNU time gives the peak memory; its wall clock shows only hundredths
    # of a second, so the wall time is taken around it in nanoseconds.
    t0=$(date +%s%N)
    RUVEN_RUN_DATE=2026-12-17 /usr/bin/time -v -o time.txt "${pin[@]}" "$build/ruven" MAX > /dev/null
    t1=$(date +%s%N)
    wall=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", (b - a) / 1e9 }')
    kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
    walls+=("$wall")
    ((kb > rss)) && rss=$kb
  done
  median=$(printf '%s\n' "${walls[@]}" | sort -g | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
  bytes=$(cat MAX.OUT MAX.SUM MAX.SCR | wc -c)
  awk -v n="$n" -v w="$median" -v rss="$rss" -v b="$bytes" \
    'BEGIN { printf "%7d %10.3f %10.1f %12d %8.1f\n", n, w, (w > 0 ? n / w : 0), rss, b / 1e6 }'
done
