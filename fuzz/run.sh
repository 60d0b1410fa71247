#!/usr/bin/env bash
# Fuzzes the whole program on arbitrary input decks, alone and four side by
# side, and the picture viewer on arbitrary drawing scripts and summaries,
# for a bounded time each.
#
#   fuzz/run.sh [SECONDS [SIDE_BY_SIDE_SECONDS]]
#
# SECONDS for each target (default 120), SIDE_BY_SIDE_SECONDS for
# fuzz_decks_side_by_side (default SECONDS). Builds the libFuzzer targets
# fuzz_deck, fuzz_decks_side_by_side and fuzz_view with clang
# (AddressSanitizer and UndefinedBehaviorSanitizer, `scripts/setup fuzz`
# installs what it needs) in build-fuzz (or $RUVEN_FUZZ_BUILD), and fuzzes
# each:
#   fuzz_deck  seeded with the example decks, the regression decks of
#              tests/data/hostile and the decks written in the tests;
#   fuzz_decks_side_by_side
#              four decks on four threads (the input cut at 0x1E), seeded
#              with the seeds of fuzz_deck and the example decks in UTF-8
#              with Korean texts (title, point names, remarks), alone and in
#              pairs: each deck's Korean texts are converted on its thread.
#              (ThreadSanitizer cannot see into the C library's converter,
#              so a converter shared by the threads shows here as a memory
#              fault.)
#   fuzz_view  seeded with the drawings of the example deck's script (each
#              with the deck's summary after the byte 0x1E, as the target
#              splits its input) and the scripts written in tests/view.
# Exits non-zero on any finding of any: a crash, a sanitizer report
# (every sanitizer aborts at its first report), an input that runs longer
# than 10 s, a leak, or more than 2 GB of memory. A finding is kept in
# build-fuzz/fuzz-findings (those of the decks side by side with the prefix
# side-, the viewer's with view-) with the command that replays it.
set -euo pipefail

seconds="${1:-120}"
side_by_side_seconds="${2:-$seconds}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${RUVEN_FUZZ_BUILD:-$root/build-fuzz}"
jobs="$(nproc)"

CXX=clang++ cmake -S "$root" -B "$build" -DRUVEN_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_deck fuzz_decks_side_by_side fuzz_view ruven -j"$jobs" >/dev/null

work="$(mktemp -d /tmp/ruven-fuzz-corpus-XXXXXX)"
trap 'rm -rf "$work"' EXIT
findings="$build/fuzz-findings"
mkdir -p "$findings"

# --- seeds of fuzz_deck -----------------------------------------------------
# The decks written as string literals in the tests are found by a small
# script; without Python only the deck files are used.
mkdir -p "$work/deck-seeds" "$work/deck-corpus"
if command -v python3 >/dev/null; then
  python3 "$root/fuzz/extract_seeds.py" "$work/deck-seeds" "$root"/examples/*.DAT "$root"/tests/data/hostile/*.DAT \
    "$root"/tests/*/*.cpp
else
  cp "$root"/examples/*.DAT "$root"/tests/data/hostile/*.DAT "$work/deck-seeds"/
fi

# --- seeds of fuzz_decks_side_by_side -----------------------------------------
# The deck seeds, and the example decks in UTF-8 with a Korean title, point
# names and remarks (the byte-order mark before one), each alone and the two
# as a pair of decks.
mkdir -p "$work/side-seeds" "$work/side-corpus"
cp "$work/deck-seeds"/* "$work/side-seeds"/
for deck in "$root"/examples/*.DAT; do
  sed -e '1s/^SAMPLE BASIN DESIGN FLOOD STUDY/한강 유역 설계홍수량 산정      /' -e 's/^SITE-/지점-/' \
    -e 's/remark/비고/g; s/point/지점/g; s/storm/호우/g; s/rainfall/강우/g' "$deck" \
    >"$work/side-seeds/korean-$(basename "$deck")"
done
korean=("$work/side-seeds"/korean-*.DAT)
{ printf '\357\273\277'; cat "${korean[0]}"; } >"$work/side-seeds/korean-mark.DAT"
{ cat "${korean[0]}"; printf '\036'; cat "${korean[-1]}"; } >"$work/side-seeds/korean-pair.DAT"

# --- seeds of fuzz_view -----------------------------------------------------
# The example deck run as the tests run it; its script cut into drawings
# ("1 NAME" to "SAVE NAME"), each followed by 0x1E and the summary.
mkdir -p "$work/view-seeds" "$work/view-corpus" "$work/example"
cp "$root"/examples/RIVER.DAT "$work/example/"
(cd "$work/example" && printf 'RIVER\nY\n\n' | RUVEN_RUN_DATE=2026-12-17 "$build/ruven" >/dev/null 2>&1) || true
if [ -s "$work/example/RIVER.SCR" ]; then
  awk -v out="$work/view-seeds/example-" '
    /^1 / { n++ } n > 0 { print > (out n) }' "$work/example/RIVER.SCR"
  for f in "$work/view-seeds"/example-*; do
    { cat "$f"; printf '\036'; cat "$work/example/RIVER.SUM"; } >"$f.with-summary"
  done
else
  echo "fuzz: the example deck wrote no script; the viewer is seeded from the tests alone" >&2
fi
# The scripts of tests/view: every brace list of string literals in them
# ({"LINE", "1,1", "2,2", ""}) is lines of a script, made a whole drawing.
if command -v python3 >/dev/null; then
  python3 - "$work/view-seeds" "$root"/tests/view/*.cpp <<'PY'
import hashlib, pathlib, re, sys
out = pathlib.Path(sys.argv[1])
literal = rb'"(?:[^"\\\n]|\\.)*"'
brace_list = re.compile(rb'\{\s*(' + literal + rb'(?:\s*,\s*' + literal + rb')*)\s*,?\s*\}')
escapes = {b'n': b'\n', b'r': b'\r', b't': b'\t', b'0': b'\0'}
def unescape(text):
    return re.sub(rb'\\x([0-9A-Fa-f]{1,2})|\\(.)',
                  lambda m: bytes([int(m.group(1), 16)]) if m.group(1) else escapes.get(m.group(2), m.group(2)),
                  text)
count = 0
for name in sys.argv[2:]:
    for m in brace_list.finditer(pathlib.Path(name).read_bytes()):
        lines = [unescape(l[1:-1]) for l in re.findall(literal, m.group(1))]
        data = b'\r\n'.join([b'1 T'] + lines + [b'SAVE T']) + b'\r\n'
        (out / ('test-' + hashlib.sha1(data).hexdigest())).write_bytes(data)
        count += 1
print(f'{count} view seeds from the tests')
PY
fi

# --- fuzzing ----------------------------------------------------------------
# The lines shown: the number of instrumented edges, the start, the pulses,
# the end with the coverage reached (cov: edges reached), the final
# statistics, and any report.
found=0
fuzz() {
  local target="$1" prefix="$2" dict="$3" max_len="$4" corpus="$5" seeds="$6" time="$7"
  local log="$work/$target.log"
  echo "fuzz: $target for $time s"
  set +e
  "$build/$target" -max_total_time="$time" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
    -dict="$dict" -artifact_prefix="$findings/$prefix" -print_final_stats=1 \
    "$corpus" "$seeds" 2>&1 | tee "$log" |
    grep --line-buffered -E 'inline 8-bit counters|^#[0-9]+[[:space:]]+(INITED|DONE|pulse)|^stat::|ERROR|SUMMARY: |Test unit written'
  local status="${PIPESTATUS[0]}"
  set -e
  if [ "$status" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error|SUMMARY: ' "$log"; then
    cp "$log" "$findings/$target.log"
    echo "fuzz: $target FINDING (exit status $status); the log and the input are in $findings" >&2
    for f in "$findings/$prefix"crash-* "$findings/$prefix"leak-* "$findings/$prefix"timeout-* \
      "$findings/$prefix"oom-*; do
      [ -e "$f" ] && echo "fuzz: replay with: $build/$target $f" >&2
    done
    found=1
  fi
}

fuzz fuzz_deck "" "$root/fuzz/deck.dict" 8192 "$work/deck-corpus" "$work/deck-seeds" "$seconds"
fuzz fuzz_decks_side_by_side side- "$root/fuzz/deck.dict" 16384 "$work/side-corpus" "$work/side-seeds" \
  "$side_by_side_seconds"
fuzz fuzz_view view- "$root/fuzz/view.dict" 16384 "$work/view-corpus" "$work/view-seeds" "$seconds"

if [ "$found" -ne 0 ]; then
  exit 1
fi
echo "fuzz: no finding in $seconds s per target ($side_by_side_seconds s of decks side by side)"
