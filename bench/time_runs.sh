#!/usr/bin/env bash
# Times whole runs of the maximal deck with GNU time: for each point count,
# generates the deck, runs `ruven` on it RUNS times (output files included,
# written to a scratch directory) and prints the median wall time, the points
# per second and the largest peak resident memory. Beside each run it times
# the floor of writing the same bytes: `cat` of the run's report, summary and
# script into new files in the same folder, as many times, and prints the
# median and the ratio of the program's time to it.
#
#   bench/time_runs.sh BUILD_DIR [RUNS] [POINTS...]
#   bench/time_runs.sh build-bench 5 10 50 200 1000      (the default points)
#   RUVEN_TIME_JOBS="1 2 4 8" bench/time_runs.sh build-bench 5
#
# RUVEN_TIME_JOBS: job counts, each passed to ruven as `--jobs N`, one row
# per point count and job count; unset, no --jobs is passed (the program's
# own default; the column shows "-").
#
# Each run writes new files; with RUVEN_TIME_OVERWRITE=1 each run (and each
# cat) replaces the files of the one before it, and the time includes what
# the kernel does to write out and drop the old ones.
#
# To keep the runs on chosen cores of a busy machine, set RUVEN_TIME_CPU to a
# core number or list (`3`, `0-7`): the runs and the cats then go through
# taskset. The scratch folder is made under TMPDIR (default /tmp); 1000
# points write some 1.2 GB there, twice over (the run's files and cat's).
set -euo pipefail
build=${1:?usage: time_runs.sh BUILD_DIR [RUNS] [POINTS...]}
runs=${2:-5}
shift $(($# < 2 ? $# : 2))
points=("$@")
[ ${#points[@]} -gt 0 ] || points=(10 50 200 1000)
read -r -a job_counts <<< "${RUVEN_TIME_JOBS:-}"
[ ${#job_counts[@]} -gt 0 ] || job_counts=("")

build=$(cd "$build" && pwd)
[ -x "$build/ruven" ] && [ -x "$build/ruven-bench-deck" ] || {
  echo "time_runs: $build/ruven or $build/ruven-bench-deck is missing" >&2
  exit 2
}
[ -x /usr/bin/time ] || { echo "time_runs: GNU time is missing (scripts/setup bench)" >&2; exit 2; }
for j in "${job_counts[@]}"; do
  [ -z "$j" ] && continue
  [[ $j =~ ^[1-9][0-9]*$ ]] || { echo "time_runs: RUVEN_TIME_JOBS holds '$j', not a job count" >&2; exit 2; }
  "$build/ruven" --jobs "$j" --version > /dev/null 2>&1 || {
    echo "time_runs: this ruven takes no --jobs $j" >&2
    exit 2
  }
done
pin=()
if [ -n "${RUVEN_TIME_CPU:-}" ]; then pin=(taskset -c "$RUVEN_TIME_CPU"); fi

work=$(mktemp -d -t ruven-time.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

now() { date +%s%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'; }
median() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%7s %5s %10s %10s %12s %8s %9s %7s\n' \
  points jobs "wall(s)" "points/s" "peakRSS(kB)" "out(MB)" "cat(s)" "run/cat"
for n in "${points[@]}"; do
  "$build/ruven-bench-deck" "$n" > MAX.DAT
  for j in "${job_counts[@]}"; do
    jobs=()
    [ -z "$j" ] || jobs=(--jobs "$j")
    walls=()
    cats=()
    rss=0
    for ((r = 1; r <= runs; r++)); do
      # Every run writes its files anew, as each deck of a study does: the
      # files of the previous run are deleted first (outside the timing), so
      # the kernel's write-out of the old files is not charged to this run.
      # RUVEN_TIME_OVERWRITE=1 keeps them, to time reruns over earlier files.
      [ -n "${RUVEN_TIME_OVERWRITE:-}" ] || rm -f MAX.OUT MAX.SUM MAX.SCR
      # GNU time gives the peak memory; its wall clock shows only hundredths
      # of a second, so the wall time is taken around it in nanoseconds.
      t0=$(now)
      RUVEN_RUN_DATE=2026-12-17 /usr/bin/time -v -o time.txt "${pin[@]}" "$build/ruven" "${jobs[@]}" MAX > /dev/null
      t1=$(now)
      walls+=("$(seconds "$t0" "$t1")")
      kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.txt)
      ((kb > rss)) && rss=$kb
      # The floor: the same bytes written into new files of the same folder
      # by cat, right after the run, under the same rules.
      [ -n "${RUVEN_TIME_OVERWRITE:-}" ] || rm -f CAT.OUT CAT.SUM CAT.SCR
      t0=$(now)
      "${pin[@]}" cat MAX.OUT > CAT.OUT
      "${pin[@]}" cat MAX.SUM > CAT.SUM
      "${pin[@]}" cat MAX.SCR > CAT.SCR
      t1=$(now)
      cats+=("$(seconds "$t0" "$t1")")
    done
    wall=$(median "${walls[@]}")
    cat_wall=$(median "${cats[@]}")
    bytes=$(cat MAX.OUT MAX.SUM MAX.SCR | wc -c)
    awk -v n="$n" -v j="${j:--}" -v w="$wall" -v rss="$rss" -v b="$bytes" -v c="$cat_wall" \
      'BEGIN { printf "%7d %5s %10.3f %10.1f %12d %8.1f %9.4f %7.1f\n",
                      n, j, w, (w > 0 ? n / w : 0), rss, b / 1e6, c, (c > 0 ? w / c : 0) }'
  done
done
