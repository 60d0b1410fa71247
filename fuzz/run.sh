#!/usr/bin/env bash
# Fuzzes the whole program on arbitrary input decks for a bounded time.
#
#   fuzz/run.sh [SECONDS]      (default 120)
#
# Builds the libFuzzer target fuzz_deck with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer, `scripts/setup fuzz` installs what it needs) in
# build-fuzz (or $RUVEN_FUZZ_BUILD), seeds a corpus with the example deck, the
# regression decks of tests/data/hostile and the decks written in the tests,
# and fuzzes for SECONDS. Exits non-zero on any finding: a crash, a sanitizer
# report (every sanitizer aborts at its first report), an input that runs
# longer than 10 s, a leak, or more than 2 GB of memory. A finding is kept in
# build-fuzz/fuzz-findings with the command that replays it.
set -euo pipefail

seconds="${1:-120}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RUVEN_FUZZ_BUILD:-$root/build-fuzz}"
jobs="$(nproc)"

CXX=clang++ cmake -S "$root" -B "$build" -DRUVEN_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_deck -j"$jobs" >/dev/null

work="$(mktemp -d /tmp/ruven-fuzz-corpus-XXXXXX)"
trap 'rm -rf "$work"' EXIT
seeds="$work/seeds"
corpus="$work/corpus"
findings="$build/fuzz-findings"
mkdir -p "$seeds" "$corpus" "$findings"

# The decks written as string literals in the tests are found by a small
# script; without Python only the deck files are used.
if command -v python3 >/dev/null; then
  python3 "$root/fuzz/extract_seeds.py" "$seeds" "$root"/examples/*.DAT "$root"/tests/data/hostile/*.DAT \
    "$root"/tests/*/*.cpp
else
  cp "$root"/examples/*.DAT "$root"/tests/data/hostile/*.DAT "$seeds"/
fi

# The lines shown: the number of instrumented edges, the start, the pulses,
# the end with the coverage reached (cov: edges reached), the final
# statistics, and any report.
set +e
"$build/fuzz_deck" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
  -dict="$root/fuzz/deck.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
  "$corpus" "$seeds" 2>&1 | tee "$work/fuzz.log" |
  grep --line-buffered -E 'inline 8-bit counters|^#[0-9]+[[:space:]]+(INITED|DONE|pulse)|^stat::|ERROR|SUMMARY|Test unit written'
status="${PIPESTATUS[0]}"
set -e

if [ "$status" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error|SUMMARY: ' "$work/fuzz.log"; then
  cp "$work/fuzz.log" "$findings/fuzz.log"
  echo "fuzz: FINDING (exit status $status); the log and the input are in $findings" >&2
  for f in "$findings"/crash-* "$findings"/leak-* "$findings"/timeout-* "$findings"/oom-*; do
    [ -e "$f" ] && echo "fuzz: replay with: $build/fuzz_deck $f" >&2
  done
  exit 1
fi
echo "fuzz: no finding in $seconds s"
