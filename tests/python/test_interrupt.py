#!/usr/bin/env python3
"""Ctrl-C in a notebook while run_deck works: KeyboardInterrupt comes at
once, and the folder is left as it was before the run.

CTest runs this with PYTHONPATH at the built module, RUVEN_EXAMPLES
(examples/) and RUVEN_BENCH_DECK (the generator of maximal decks). Each run
goes in a child interpreter that the test interrupts with SIGINT, as Ctrl-C
does; the bound of two seconds on its answer is generous (a run looks for an
interrupt every 50 ms and between points), not a measure of speed.
"""
import fcntl
import hashlib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

EXAMPLES = os.environ["RUVEN_EXAMPLES"]
BENCH_DECK = os.environ["RUVEN_BENCH_DECK"]

CHILD = r"""
import os, sys
import ruven
os.chdir(sys.argv[1])
print("running", flush=True)
try:
    ruven.run_deck(sys.argv[2], csv=True, date="2026-12-17")
    print("ended", flush=True)
except KeyboardInterrupt:
    print("KeyboardInterrupt", flush=True)
except BaseException as e:
    print(type(e).__name__, e, flush=True)
"""


def snapshot(folder):
    """Every entry of the folder with a digest of its bytes."""
    out = {}
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name), "rb") as f:
            out[name] = hashlib.sha256(f.read()).hexdigest()
    return out


def earlier_outputs(folder, base):
    """Files of an earlier run under the names this run writes."""
    for ext in (".OUT", ".SUM", ".SCR", "-peaks.csv", "-hydrographs.csv", "-rainfall.csv"):
        with open(os.path.join(folder, base + ext), "wb") as f:
            f.write(b"an earlier run\r\n")


class Interrupt(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="ruven-interrupt-")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def interrupt(self, deck, ready):
        """Starts the child on `deck`, waits until ready(entries before) says the run is under way,
        sends SIGINT; returns the child's last line and the seconds from the signal to its end."""
        before = set(os.listdir(self.folder))
        child = subprocess.Popen([sys.executable, "-c", CHILD, self.folder, deck], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, text=True)
        try:
            self.assertEqual(child.stdout.readline().strip(), "running")
            deadline = time.monotonic() + 60
            while not ready(before):
                self.assertIsNone(child.poll(), "the run ended before it was interrupted")
                self.assertLess(time.monotonic(), deadline, "the run did not start")
                time.sleep(0.01)
            child.send_signal(signal.SIGINT)
            sent = time.monotonic()
            out, err = child.communicate(timeout=60)
            return (out.strip().splitlines() or [""])[-1], time.monotonic() - sent, err
        finally:
            if child.poll() is None:
                child.kill()
                child.wait()

    def test_ctrl_c_in_a_long_run_ends_it_at_once_and_puts_no_file_in_place(self):
        with open(os.path.join(self.folder, "BIG.DAT"), "wb") as f:
            subprocess.run([BENCH_DECK, "100"], stdout=f, check=True)
        earlier_outputs(self.folder, "BIG")
        files = snapshot(self.folder)

        def under_way(before):
            # The outputs are staged beside their names; once they hold a point's megabyte the
            # points are being written.
            new = [os.path.join(self.folder, n) for n in set(os.listdir(self.folder)) - before]
            return any(os.path.exists(n) and os.path.getsize(n) > 1 << 20 for n in new)

        last, seconds, err = self.interrupt("BIG", under_way)
        self.assertEqual(last, "KeyboardInterrupt", err)
        self.assertLess(seconds, 2.0)
        # Nothing staged is left, and the earlier run's files are as they were.
        self.assertEqual(snapshot(self.folder), files)

    def test_ctrl_c_while_the_folder_is_locked_by_another_run_raises_keyboard_interrupt(self):
        shutil.copy(os.path.join(EXAMPLES, "RIVER.DAT"), self.folder)
        earlier_outputs(self.folder, "RIVER")
        files = snapshot(self.folder)
        # Another run holds the folder: the run waits for it at the end of its first point.
        lock = os.open(self.folder, os.O_RDONLY)
        fcntl.flock(lock, fcntl.LOCK_EX)
        try:
            started = []

            def waiting(before):
                # The outputs are staged (the run is in its first point); a moment later it waits.
                if not started and set(os.listdir(self.folder)) - before:
                    started.append(time.monotonic())
                return started and time.monotonic() > started[0] + 0.5

            last, seconds, err = self.interrupt("RIVER", waiting)
        finally:
            os.close(lock)
        self.assertEqual(last, "KeyboardInterrupt", err)
        self.assertLess(seconds, 2.0)
        self.assertEqual(snapshot(self.folder), files)


if __name__ == "__main__":
    unittest.main(verbosity=2)
