#!/usr/bin/env bash
# Times the sweep of storm durations on the example deck: RUNS runs of
# `ruven RIVER` and of `ruven --durations=1-48 --depths=RIVER-depths.csv
# RIVER` (48 durations; three of its four points are swept) alternating, in a
# scratch directory, and prints the median wall time of each and the time
# per swept duration.
#
#   bench/time_sweep.sh BUILD_DIR [RUNS]
#
# RUVEN_TIME_CPU keeps the runs on one core, as for time_runs.sh.
set -euo pipefail
build=${1:?usage: time_sweep.sh BUILD_DIR [RUNS]}
runs=${2:-9}
build=$(cd "$build" && pwd)
examples=$(cd "$(dirname "$0")/../examples" && pwd)
[ -x "$build/ruven" ] || { echo "time_sweep: $build/ruven is missing" >&2; exit 2; }
pin=()
if [ -n "${RUVEN_TIME_CPU:-}" ]; then pin=(taskset -c "$RUVEN_TIME_CPU"); fi

work=$(mktemp -d /tmp/ruven-sweep.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$examples/RIVER.DAT" "$examples/RIVER-depths.csv" .

wall() {
  local t0 t1
  rm -f RIVER.OUT RIVER.SUM RIVER.SCR RIVER-critical.csv
  t0=$(date +%s%N)
  RUVEN_RUN_DATE=2026-12-17 "${pin[@]}" "$build/ruven" "$@" RIVER > /dev/null
  t1=$(date +%s%N)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f\n", (b - a) / 1e9 }'
}
median() { sort -g | awk '{v[NR] = $1} END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

plain=()
swept=()
for ((r = 1; r <= runs; r++)); do
  plain+=("$(wall)")
  swept+=("$(wall --durations=1-48 --depths=RIVER-depths.csv)")
done
p=$(printf '%s\n' "${plain[@]}" | median)
s=$(printf '%s\n' "${swept[@]}" | median)
printf '%-34s %8s s\n' "RIVER" "$p" "RIVER, 48 durations swept" "$s"
awk -v p="$p" -v s="$s" 'BEGIN { printf "%-34s %8.2f ms\n", "per swept duration (3 points)", (s - p) * 1000 / 48 }'
