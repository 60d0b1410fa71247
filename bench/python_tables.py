#!/usr/bin/env python3
"""Time and peak memory of the Python module's hydrograph table.

    /usr/bin/python3 bench/python_tables.py BUILD_DIR [POINTS ...] [--limit-gb GB]

For each point count (default 100 and 1000) the maximal deck is generated
with BUILD_DIR/ruven-bench-deck, run with ruven.run_deck(write_files=False),
and its hydrographs() table built, each count in a fresh Python process so
that the peak resident set (ru_maxrss) is that of the one table. Printed per
count: the rows of the table, the time of hydrographs() alone, the peak RSS
before the call (the deck's results) and after it.

--limit-gb caps the address space of each process (RLIMIT_AS): a build whose
table needs more stops with MemoryError, reported as such, instead of taking
the machine's memory (default 8 GB).
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile

MEASURE = r"""
import gc, resource, sys, time
import pandas  # as a notebook has it: its import is not counted in the table's time and memory
import ruven
def peak_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024.0
limit = int(float(sys.argv[2]) * 2**30)
resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
r = ruven.run_deck(sys.argv[1], write_files=False, date="2026-12-17")
gc.collect()
before = peak_mb()
t0 = time.perf_counter()
try:
    table = r.hydrographs()
except MemoryError:
    print("MemoryError %.1f %.0f" % (time.perf_counter() - t0, before))
    sys.exit(0)
seconds = time.perf_counter() - t0
print("%d %.2f %.0f %.0f" % (len(table), seconds, before, peak_mb()))
"""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("points", nargs="*", type=int, default=[100, 1000])
    parser.add_argument("--limit-gb", type=float, default=8.0)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    env = dict(os.environ, PYTHONPATH=os.path.join(build, "python"))
    work = tempfile.mkdtemp(prefix="ruven-tables-")
    try:
        print("points  rows        hydrographs()  peak RSS before  after")
        for n in args.points:
            deck = os.path.join(work, "P%d" % n)  # a base name of at most six characters
            with open(deck + ".DAT", "wb") as f:
                subprocess.run([os.path.join(build, "ruven-bench-deck"), str(n)], stdout=f, check=True)
            out = subprocess.run([sys.executable, "-c", MEASURE, deck, str(args.limit_gb)], env=env, check=True,
                                 capture_output=True, text=True).stdout.split()
            if out[0] == "MemoryError":
                print("%-7d more than the limit of %.0f GB: MemoryError after %s s (results %s MB)" %
                      (n, args.limit_gb, out[1], out[2]))
            else:
                rows, seconds, before, after = out
                print("%-7d %-11s %-14s %-16s %s" % (n, rows, seconds + " s", before + " MB", after + " MB"))
            os.remove(deck + ".DAT")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
