#!/usr/bin/env python3
"""The memory a hydrograph table takes while it is made: some 50,000 rows a
maximal point, so a deck of a thousand points gives fifty million rows, which
only a table made column by column, without an object per cell, can hold.

CTest runs this with PYTHONPATH at the built module and RUVEN_BENCH_DECK (the
generator of maximal decks). The table is made in a child interpreter, whose
peak resident memory (ru_maxrss) is that of the deck's results and the table
alone. The frame itself takes 56 bytes a row (four columns of references to
shared texts, two of int64, two of float32); the bound leaves room for what
is made on the way, and lies far below the 740 bytes a row of a table of
Python objects.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BENCH_DECK = os.environ["RUVEN_BENCH_DECK"]

MEASURE = r"""
import gc, resource, sys
import pandas  # as a notebook has it, before the table
import ruven
def peak():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss * 1024
r = ruven.run_deck(sys.argv[1], write_files=False, date="2026-12-17")
gc.collect()
before = peak()
table = r.hydrographs()
rows = sum(1 + len(f.own) + (1 + len(f.composed) if len(f.composed) else 0) for p in r.points for f in p.floods)
print(len(table), rows, (peak() - before) / len(table))
"""

BYTES_PER_ROW = 150


class TableMemory(unittest.TestCase):
    def test_the_hydrograph_table_of_maximal_points_is_made_in_little_memory(self):
        folder = tempfile.mkdtemp(prefix="ruven-memory-")
        try:
            with open(os.path.join(folder, "MAX.DAT"), "wb") as f:
                subprocess.run([BENCH_DECK, "10"], stdout=f, check=True)
            out = subprocess.run([sys.executable, "-c", MEASURE, os.path.join(folder, "MAX")], capture_output=True,
                                 text=True, check=True).stdout.split()
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        rows, expected, per_row = int(out[0]), int(out[1]), float(out[2])
        # One row per ordinate from t = 0 of every own and composed hydrograph.
        self.assertEqual(rows, expected)
        self.assertGreater(rows, 400000)
        self.assertLess(per_row, BYTES_PER_ROW)


if __name__ == "__main__":
    unittest.main(verbosity=2)
