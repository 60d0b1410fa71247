#!/usr/bin/env python3
"""Decks run on several threads of one interpreter at once, with the files
beside the report, as a notebook that runs a study's decks in a thread pool
does.

CTest runs this with PYTHONPATH at the built module and RUVEN_EXAMPLES
(examples/). The runs go in a child interpreter: one that dies (a signal) is
a failure that names the signal, not a lost test run.
"""
import os
import signal
import subprocess
import sys
import unittest

EXAMPLES = os.environ["RUVEN_EXAMPLES"]

# Eight threads run the example deck twenty times each, every run in a folder
# of the thread's own and writing every file the module writes (the tables,
# the report page, the workbook where its library is installed, the sweep's
# table); each run's files and tables must be those of a run on one thread.
# The Korean texts of the deck go through conversions in every one of them.
MANY_THREADS = r"""
import hashlib, os, shutil, sys, tempfile, threading
import pandas as pd
import ruven

examples, threads, rounds = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# A path longer than a typed deck name: the run works in the deck's folder
# under the name RIVER, so the drawing script does not name the folder.
LONG = "a-folder-name-that-makes-the-path-longer-than-fifty-bytes"
root = tempfile.mkdtemp(prefix="ruven-threads-")

def folder(name):
    path = os.path.join(root, name, LONG)
    os.makedirs(path)
    for f in ("RIVER.DAT", "RIVER-depths.csv"):
        shutil.copy(os.path.join(examples, f), path)
    return path

def run(path, xlsx):
    r = ruven.run_deck(os.path.join(path, "RIVER"), date="2026-12-17", csv=True, report=True, xlsx=xlsx,
                       durations=range(1, 49), depths=os.path.join(path, "RIVER-depths.csv"))
    files = {}
    for name in sorted(os.listdir(path)):
        if name not in ("RIVER.DAT", "RIVER-depths.csv"):
            with open(os.path.join(path, name), "rb") as f:
                files[name] = hashlib.sha256(f.read()).hexdigest()
            os.remove(os.path.join(path, name))
    return files, (r.peaks(), r.hydrographs(), r.rainfall(), r.critical()), r.console

try:
    xlsx = True
    try:
        alone = run(folder("alone"), True)
    except ruven.DeckStopped:
        xlsx = False  # the workbook library is not installed
        alone = run(folder("alone"), False)
    assert not xlsx or "RIVER.xlsx" in alone[0], sorted(alone[0])
    failures = []

    def work(i):
        path = folder("thread-%d" % i)
        try:
            for n in range(rounds):
                files, frames, console = run(path, xlsx)
                if files != alone[0]:
                    failures.append("thread %d round %d: files %s" % (
                        i, n, sorted(k for k in set(files) | set(alone[0]) if files.get(k) != alone[0].get(k))))
                if console != alone[2]:
                    failures.append("thread %d round %d: console" % (i, n))
                for a, b in zip(alone[1], frames):
                    pd.testing.assert_frame_equal(a, b)
        except Exception as e:  # noqa: BLE001 - reported below
            failures.append("thread %d: %r" % (i, e))

    workers = [threading.Thread(target=work, args=(i,)) for i in range(threads)]
    for t in workers:
        t.start()
    for t in workers:
        t.join()
    print("files:", " ".join(sorted(alone[0])))
    print("\n".join(failures[:10]) if failures else "same")
finally:
    shutil.rmtree(root, ignore_errors=True)
"""

# A run that waits for the lock on its folder, held here, on a thread of its
# own: the main thread runs on meanwhile only when the run has let go of the
# interpreter (its GIL); were the GIL held, the child would hang and be
# killed at the timeout.
GIL_RELEASED = r"""
import fcntl, os, shutil, sys, tempfile, threading, time
import ruven

examples = sys.argv[1]
root = tempfile.mkdtemp(prefix="ruven-gil-")
folder = os.path.join(root, "a-folder-name-that-makes-the-path-longer-than-fifty-bytes")
os.makedirs(folder)
shutil.copy(os.path.join(examples, "RIVER.DAT"), folder)
lock = os.open(folder, os.O_RDONLY)
fcntl.flock(lock, fcntl.LOCK_EX)
outcome = []
run = threading.Thread(target=lambda: outcome.append(ruven.run_deck(os.path.join(folder, "RIVER"), date="2026-12-17")))
run.start()
ticks = 0
end = time.monotonic() + 0.5
while time.monotonic() < end:
    ticks += 1
waiting = run.is_alive() and not os.path.exists(os.path.join(folder, "RIVER.OUT"))
fcntl.flock(lock, fcntl.LOCK_UN)
run.join()
print("waiting" if waiting else "not waiting", "ticks" if ticks > 100 else "no ticks", outcome[0].complete)
shutil.rmtree(root, ignore_errors=True)
"""


def child(script, *args, timeout):
    """Runs `script` in a new interpreter; its output, or a failure naming what
    ended it."""
    try:
        p = subprocess.run([sys.executable, "-c", script, *args], capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as e:
        raise AssertionError("the child did not end within %d s: %s%s" % (timeout, e.stdout or "", e.stderr or ""))
    if p.returncode < 0:
        raise AssertionError("the interpreter died of %s\n%s" % (signal.Signals(-p.returncode).name, p.stderr[-3000:]))
    if p.returncode != 0:
        raise AssertionError("the child failed (%d)\n%s%s" % (p.returncode, p.stdout, p.stderr[-3000:]))
    return p.stdout


class Threads(unittest.TestCase):
    def test_eight_threads_with_files_beside_give_what_one_thread_gives(self):
        out = child(MANY_THREADS, EXAMPLES, "8", "20", timeout=900)
        lines = out.splitlines()
        # Every file the module writes was compared, the CSV tables, the page and the sweep's table at least.
        self.assertIn("RIVER-hydrographs.csv", lines[0])
        self.assertIn("RIVER.html", lines[0])
        self.assertIn("RIVER-critical.csv", lines[0])
        self.assertEqual(lines[1:], ["same"])

    def test_a_deck_runs_with_the_interpreter_free_for_other_threads(self):
        self.assertEqual(child(GIL_RELEASED, EXAMPLES, timeout=120).split(), ["waiting", "ticks", "True"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
