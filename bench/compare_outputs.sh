#!/usr/bin/env bash
# Compares everything two builds of ruven write for the same decks, byte for
# byte: the maximal deck at 10 and 50 points with two seeds, the example decks
# and every deck under tests/data. Each deck runs through the dialogue (its
# name, "Y" and an empty line on standard input, the run date fixed), in a
# fresh folder per build; the folders (.OUT .SUM .SCR, side tables) and the
# consoles must be the same. The example deck also runs once more with the
# sweep of storm durations and the CSV tables.
#
#   bench/compare_outputs.sh BUILD_BEFORE BUILD_AFTER
#   bench/compare_outputs.sh /tmp/base/build-bench build-bench
#
# Prints one line per run and ends with status 1 when any output differs.
set -euo pipefail
before=$(cd "${1:?usage: compare_outputs.sh BUILD_BEFORE BUILD_AFTER}" && pwd)
after=$(cd "${2:?usage: compare_outputs.sh BUILD_BEFORE BUILD_AFTER}" && pwd)
repo=$(cd "$(dirname "$0")/.." && pwd)
for b in "$before" "$after"; do
  [ -x "$b/ruven" ] || { echo "compare_outputs: $b/ruven is missing" >&2; exit 2; }
done
deck_tool="$after/ruven-bench-deck"
[ -x "$deck_tool" ] || deck_tool="$before/ruven-bench-deck"
[ -x "$deck_tool" ] || { echo "compare_outputs: no ruven-bench-deck in either build" >&2; exit 2; }

work=$(mktemp -d /tmp/ruven-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir "$work/decks"

# The decks: NAME.DAT files, with any side file (NAME-depths.csv) beside them.
for n in 10 50; do
  for seed in 1 7; do
    name="M${n}S${seed}"
    "$deck_tool" "$n" "$seed" > "$work/decks/$name.DAT"
  done
done
for f in "$repo"/examples/* "$repo"/tests/data/golden/*.DAT "$repo"/tests/data/hostile/*.DAT; do
  case "$f" in
    *.DAT | *.csv) cp "$f" "$work/decks/" ;;
  esac
done

# run BUILD FOLDER NAME [OPTION...]: one run through the dialogue.
run() {
  local build=$1 dir=$2 name=$3
  shift 3
  mkdir -p "$dir"
  cp "$work/decks/$name.DAT" "$dir/"
  [ ! -f "$work/decks/$name-depths.csv" ] || cp "$work/decks/$name-depths.csv" "$dir/"
  local code=0
  (cd "$dir" && printf '%s\nY\n\n' "$name" | RUVEN_RUN_DATE=2026-12-17 "$build/ruven" "$@" > console.txt 2>&1) || code=$?
  echo "exit status $code" >> "$dir/console.txt"
}

status=0
compare() {
  local label=$1
  shift
  run "$before" "$work/before/$label" "$@"
  run "$after" "$work/after/$label" "$@"
  if diff -r -q "$work/before/$label" "$work/after/$label" > "$work/diff.txt"; then
    printf 'same       %s (%s bytes)\n' "$label" "$(cat "$work/after/$label"/* | wc -c)"
  else
    printf 'DIFFERENT  %s\n' "$label"
    sed 's/^/           /' "$work/diff.txt"
    status=1
  fi
}

for f in "$work"/decks/*.DAT; do
  name=$(basename "$f" .DAT)
  compare "$name" "$name"
done
compare "RIVER-sweep" RIVER --csv --durations=1-48 --depths=RIVER-depths.csv
exit $status
