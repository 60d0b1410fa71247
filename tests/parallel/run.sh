#!/usr/bin/env bash
# Many decks at once, the ways README's "Many decks on many machines" shows:
# runs one of its blocks as it stands on a set of decks, each in a folder of
# its own, and compares every file each deck's folder ends up with (report,
# summary, script, console, the exchange files of a stop) and every exit
# status with serial runs of the same decks, one after the other, byte for
# byte.
#
#   tests/parallel/run.sh MODE RUVEN RUVEN_BENCH_DECK
#
#   shared    GNU parallel with the inventory's folder shared (sshlogin ':',
#             this machine, four runs at once)
#   transfer  GNU parallel copying each deck to a scratch folder of its own
#             on two "machines" and bringing its folder back: ssh is replaced
#             by a stand-in that runs the command here with a clean
#             environment in a home folder of each machine, as ssh would, so
#             the copies go through rsync and the environment must be handed
#             on as the README says
#   slurm     the job-array script, its tasks run one after another with
#             SLURM_ARRAY_TASK_ID set and two decks a task
#
# Exits 77 (skipped) when GNU parallel (shared, transfer) or rsync (transfer)
# is missing. `--jobs 1` in the README's commands is left out when this
# ruven does not know the option. KEEP=1 keeps the scratch folder
# (/tmp/ruven-parallel.*) for a look after a failure.
set -euo pipefail
mode=${1:?usage: run.sh shared|transfer|slurm RUVEN RUVEN_BENCH_DECK}
ruven=$(realpath "${2:?the ruven executable}")
bench_deck=$(realpath "${3:?the ruven-bench-deck executable}")
root=$(cd "$(dirname "$0")/../.." && pwd)

skip() { echo "SKIP: $*"; exit 77; }
case $mode in
  shared | transfer | slurm) ;;
  *) echo "run.sh: unknown mode '$mode'" >&2; exit 2 ;;
esac
if [ "$mode" != slurm ] && ! command -v parallel > /dev/null; then
  skip "GNU parallel is not installed (Debian package parallel)"
fi
if [ "$mode" = transfer ] && ! command -v rsync > /dev/null; then
  skip "rsync is not installed (Debian package rsync); parallel copies the decks with it"
fi

work=$(mktemp -d /tmp/ruven-parallel.XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
# parallel keeps its state (and the citation notice) under ~/.parallel.
export HOME=$work/home LC_ALL=C
mkdir -p "$HOME"
export PATH="$(dirname "$ruven"):$PATH"
# A date that is not today's: a run that did not get it shows.
date_iso=2001-10-15 date_head=2001/10/15

# The decks, each in its folder: the example deck and its twin with remarks
# (in a folder whose path with the deck's name is over 50 bytes: only the
# base name is typed), three maximal decks all named MAX, and two decks that
# stop, one inside its second point (it leaves an exchange file), one at a
# drawing.
runs=$work/decks/runs
mkdir -p "$runs"
place() { mkdir -p "$runs/$1" && cp "$2" "$runs/$1/"; }
place river "$root/examples/RIVER.DAT"
place remarks-on-every-record-of-the-example-deck "$root/examples/ANNOT.DAT"
for n in 1 2 3; do
  mkdir -p "$runs/max-$n"
  "$bench_deck" "$n" "$((40 + n))" > "$runs/max-$n/MAX.DAT"
done
place halt "$root/tests/data/golden/HALT.DAT"
place bad-drawing "$root/tests/data/golden/BADDRW.DAT"
decks=$(cd "$work/decks" && find runs -name '*.DAT' | sort)

# Serial runs: one deck after the other, each in its folder.
cp -r "$work/decks" "$work/serial"
: > "$work/serial-status.txt"
for deck in $decks; do
  status=0
  (cd "$work/serial/$(dirname "$deck")" &&
    RUVEN_RUN_DATE=$date_iso ruven "$(basename "$deck" .DAT)" > console.txt 2>&1) || status=$?
  echo "$status $(dirname "$deck")" >> "$work/serial-status.txt"
done

# The README's block for this mode, with the test's date.
block=$work/block.sh
awk -v marker="<!-- run by tests/parallel/run.sh $mode -->" '
  $0 == marker { found = 1; next }
  found && /^```/ { if (inside) exit; inside = 1; next }
  inside { print }' "$root/README.md" |
  sed "s/RUVEN_RUN_DATE=[0-9-]*/RUVEN_RUN_DATE=$date_iso/" > "$block"
[ -s "$block" ] || { echo "FAILED: README.md has no block marked for '$mode'"; exit 1; }
if ! ruven --jobs 1 --version > /dev/null 2>&1; then sed -i 's/ --jobs 1//' "$block"; fi
echo "--- the README's block, as run"
cat "$block"

cp -r "$work/decks" "$work/$mode"
cd "$work/$mode"
block_status=0
case $mode in
  shared)
    echo "4/:" > nodes.txt
    bash "$block" || block_status=$? ;;
  transfer)
    # ssh HOST COMMAND...: the command runs in HOST's home folder with only
    # the environment a login gives (the variables parallel hands on come
    # within the command).
    mkdir -p "$work/bin"
    cat > "$work/bin/ssh-here" << EOF
#!/bin/bash
while [ \$# -gt 0 ]; do
  case "\$1" in
    -l | -p | -o | -i | -F | -S | -O) shift 2 ;;
    -*) shift ;;
    *) host=\$1; shift; break ;;
  esac
done
[ "\${1:-}" = -- ] && shift
mkdir -p "$work/machines/\$host" && cd "$work/machines/\$host" || exit 255
exec env -i HOME="$work/machines/\$host" SHELL=/bin/bash PATH="$(dirname "$ruven"):/usr/bin:/bin" bash -c "\$*"
EOF
    chmod +x "$work/bin/ssh-here"
    printf '2/node1\n2/node2\n' > nodes.txt
    PARALLEL_SSH=$work/bin/ssh-here bash "$block" || block_status=$? ;;
  slurm)
    find runs -name '*.DAT' | sort > decks.txt
    tasks=$((($(wc -l < decks.txt) + 1) / 2))
    for ((t = 0; t < tasks; t++)); do
      CHUNK=2 SLURM_ARRAY_TASK_ID=$t bash "$block" || block_status=$?
    done ;;
esac

failed=0
fail() { echo "FAILED: $*"; failed=1; }

# The exit status of every deck, as the job log or the task files keep it.
case $mode in
  shared | transfer)
    awk -F'\t' 'NR > 1 { if (match($9, /^cd [^ ]+ /)) print $7, substr($9, 4, RLENGTH - 4) }' jobs.txt |
      sort -k2 > statuses.txt
    stopped=$(awk '$1 != 0' "$work/serial-status.txt" | wc -l)
    [ "$block_status" -eq "$stopped" ] ||
      fail "parallel exited with $block_status; $stopped decks stopped in the serial runs" ;;
  slurm)
    [ "$block_status" -eq 0 ] || fail "a task of the array exited with $block_status"
    cat status-*.txt | awk '{ n = split($2, p, "/"); d = p[1]; for (i = 2; i < n; i++) d = d "/" p[i]; print $1, d }' |
      sort -k2 > statuses.txt ;;
esac
sort -k2 "$work/serial-status.txt" > serial-statuses.txt
diff serial-statuses.txt statuses.txt > /dev/null ||
  fail "exit statuses (status folder), serial then $mode:$(printf '\n'; diff serial-statuses.txt statuses.txt)"
grep -q '^[1-9]' serial-statuses.txt || fail "no deck stopped in the serial runs: the stops are not checked"

# Every file of every deck's folder, byte for byte, and no file more or less.
diff -r -q "$work/serial/runs" runs || fail "the deck folders differ from the serial runs (above)"
for deck in $decks; do
  folder=$(dirname "$deck") base=$(basename "$deck" .DAT)
  for f in "$base.OUT" "$base.SUM" "$base.SCR" console.txt; do
    [ -s "$folder/$f" ] || fail "$folder/$f is missing or empty"
  done
  grep -q "RUN DATE : $date_head" "$folder/$base.OUT" || fail "$folder/$base.OUT is not dated $date_head"
done
[ -e runs/halt/TMP-RUVE.T1 ] || fail "the stop inside a point left no exchange file in runs/halt"

# The scratch folders on the machines are gone, with everything in them.
if [ "$mode" = transfer ]; then
  left=$(find "$work/machines" -type f | head -5)
  [ -z "$left" ] || fail "files left on the machines: $left"
fi

if [ "$failed" -ne 0 ]; then
  echo "reproduce: $root/tests/parallel/run.sh $mode $ruven $bench_deck"
  exit 1
fi
echo "$mode: $(echo "$decks" | wc -l) decks, every file and exit status as in the serial runs"
