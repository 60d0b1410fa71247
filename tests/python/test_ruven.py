#!/usr/bin/env python3
"""The Python module ruven as a notebook uses it, with Debian's Python.

CTest runs this with PYTHONPATH at the built module and these variables:
RUVEN_EXE (the program), RUVEN_TEST_DATA (tests/data), RUVEN_EXAMPLES
(examples/). Every deck runs in a temporary folder with RUVEN_RUN_DATE fixed,
as the golden files were made.
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

import numpy as np
import pandas as pd

import ruven

EXE = os.environ["RUVEN_EXE"]
DATA = os.environ["RUVEN_TEST_DATA"]
EXAMPLES = os.environ["RUVEN_EXAMPLES"]
GOLDEN = os.path.join(DATA, "golden")
DATE = "2026-12-17"


def summary_peaks(path):
    """The peaks of a .SUM by its fixed columns: per point, per method line
    (label in bytes 6 to 16, EUC-KR), the F10.2 fields after it."""
    peaks = {}
    point = None
    with open(path, "rb") as f:
        for raw in f.read().split(b"\r\n"):
            if b"CAL. POINT : " in raw:
                point = raw.split(b"CAL. POINT : ")[1].decode("cp949").strip()
                peaks[point] = []
            elif point and raw.startswith(b"     ") and not raw.startswith(b"     AREA") and raw.strip():
                label = raw[5:16].decode("cp949")
                values = [float(raw[i:i + 10]) for i in range(16, len(raw.rstrip()), 10)]
                peaks[point].append((" ".join(label.split()), values))
    return peaks


class Folder:
    """A temporary folder holding copies of files."""

    def __init__(self, *files, name=None):
        self.path = tempfile.mkdtemp(prefix="ruven-py-")
        if name:
            self.path = os.path.join(self.path, name)
            os.makedirs(self.path)
        for f in files:
            shutil.copy(f, self.path)

    def __enter__(self):
        return self.path

    def __exit__(self, *exc):
        shutil.rmtree(self.path, ignore_errors=True)


def river():
    return os.path.join(GOLDEN, "RIVER.DAT")


class RunDeck(unittest.TestCase):
    def test_peaks_are_those_of_the_summary_and_the_files_are_the_programs(self):
        with Folder(river()) as d:
            r = ruven.run_deck(os.path.join(d, "RIVER"), date=DATE)
            self.assertTrue(r.complete)
            # The files the run wrote are those of the program, byte for byte.
            for ext in ("OUT", "SUM", "SCR"):
                with open(os.path.join(d, "RIVER." + ext), "rb") as a, open(os.path.join(GOLDEN, "RIVER." + ext), "rb") as b:
                    if ext == "SCR":
                        continue  # the drawings are named after the typed path, which is the folder here
                    self.assertEqual(a.read(), b.read(), ext)
            expected = summary_peaks(os.path.join(d, "RIVER.SUM"))
        peaks = r.peaks()
        self.assertEqual(list(expected), list(dict.fromkeys(peaks.point)))
        n = 0
        for point, lines in expected.items():
            rows = peaks[peaks.point == point]
            for method, values in lines:
                got = rows[rows.method == method].peak_m3s.to_numpy()
                self.assertEqual(len(got), len(values), (point, method))
                for g, v in zip(got, values):
                    # F10.2 of the float32 value.
                    self.assertLessEqual(abs(float(g) - v), 0.005 + 1e-6, (point, method, g, v))
                    n += 1
        self.assertEqual(n, len(peaks))

    def test_no_files_leaves_every_folder_as_it_was(self):
        with Folder(river()) as d, Folder() as tmp:
            old_tmp = os.environ.get("TMPDIR")
            os.environ["TMPDIR"] = tmp
            try:
                r = ruven.run_deck(os.path.join(d, "RIVER"), write_files=False, date=DATE)
                with self.assertRaises(ruven.DeckStopped):
                    ruven.run_deck(os.path.join(GOLDEN, "HALT"), write_files=False, date=DATE)
            finally:
                if old_tmp is None:
                    del os.environ["TMPDIR"]
                else:
                    os.environ["TMPDIR"] = old_tmp
            self.assertEqual(os.listdir(d), ["RIVER.DAT"])
            self.assertEqual(os.listdir(tmp), [])
            self.assertEqual(len(r.points), 4)

    def test_control_bytes_of_point_names_are_blanks_and_every_point_stays_apart(self):
        # Two names that differ only after a NUL: a C string would make them one.
        with open(river(), "rb") as f:
            deck = f.read().replace(b"SITE-1 DAM", b"SITE\0ONE\x1b\x01", 1).replace(b"SITE-2 BRIDGE", b"SITE\0TWO\x0b\x1f", 1)
        with Folder() as d:
            with open(os.path.join(d, "RIVER.DAT"), "wb") as f:
                f.write(deck)
            r = ruven.run_deck(os.path.join(d, "RIVER"), write_files=False, date=DATE)
            names = [p.name for p in r.points]
            self.assertEqual(names, ["SITE ONE", "SITE TWO", "SITE-3 WEIR", "SITE-4 INTAKE"])
            self.assertEqual(sorted(set(r.peaks().point)), names)

    def test_a_path_longer_than_a_typed_name_runs_in_the_decks_folder(self):
        with Folder(river(), name="a-folder-name-that-makes-the-path-longer-than-fifty-bytes") as d:
            self.assertGreater(len(os.path.join(d, "RIVER")), 50)
            here = os.getcwd()
            r = ruven.run_deck(os.path.join(d, "RIVER"), date=DATE)
            self.assertEqual(os.getcwd(), here)
            self.assertEqual(r.deck, "RIVER.DAT")
            # As `ruven RIVER` run in that folder: the same files.
            for ext in ("OUT", "SUM", "SCR"):
                with open(os.path.join(d, "RIVER." + ext), "rb") as a, open(os.path.join(GOLDEN, "RIVER." + ext), "rb") as b:
                    self.assertEqual(a.read(), b.read(), ext)

    def test_a_stop_raises_with_its_message_and_the_results_before_it(self):
        with self.assertRaises(ruven.DeckStopped) as caught:
            ruven.run_deck(os.path.join(GOLDEN, "HALT"), write_files=False, date=DATE)
        e = caught.exception
        # The console's lines, as golden/HALT.console shows them.
        self.assertEqual(e.lines, ["  INPUT ERROR : RIVER NO. IS 1 TO 3 !", "  BUT INPUT DATA IS   4"])
        self.assertEqual(str(e), "  INPUT ERROR : RIVER NO. IS 1 TO 3 !\n  BUT INPUT DATA IS   4")
        self.assertEqual(e.exit_status, 1)
        self.assertFalse(e.results.complete)
        self.assertEqual([p.complete for p in e.results.points], [True, False])
        # What the summary holds (golden/HALT.SUM): the peak of the second point's first method too.
        peaks = e.results.peaks()
        self.assertEqual(list(zip(peaks.point, peaks.method)), [("WHOLE POINT", "NAKAYASU"), ("HALTED POINT", "NAKAYASU")])
        self.assertEqual([round(float(v), 2) for v in peaks.peak_m3s], [22.33, 48.22])
        self.assertTrue(e.console.endswith("Stop - Program terminated.\n"))

    def test_stops_before_the_deck_name_their_fault(self):
        cases = [
            # (deck path, write_files, the first line of the message)
            ("NOSUCH", False, "INPUT FILE NOT FOUND OR NOT READABLE : NOSUCH.DAT (No such file or directory)"),
            ("NOSUCH", True, "INPUT FILE NOT FOUND OR NOT READABLE : NOSUCH.DAT (No such file or directory)"),
        ]
        with Folder() as d:
            for path, write, first in cases:
                with self.subTest(path=path, write=write):
                    here = os.getcwd()
                    os.chdir(d)
                    try:
                        with self.assertRaises(ruven.DeckStopped) as caught:
                            ruven.run_deck(path, write_files=write, date=DATE)
                    finally:
                        os.chdir(here)
                    self.assertEqual(caught.exception.lines[0], first)
                    self.assertIsNone(caught.exception.results)
        # A base name of more than six characters: the program's own refusal.
        with self.assertRaises(ruven.DeckStopped) as caught:
            ruven.run_deck("SEVENCH", write_files=False, date=DATE)
        self.assertTrue(caught.exception.lines)
        with self.assertRaisesRegex(ValueError, "new OR old"):
            ruven.run_deck(river(), cad_version="14")

    def test_arguments_a_run_cannot_take_are_refused_before_it(self):
        class BytesPath:
            def __fspath__(self):
                return b"RIVER"

        depths = os.path.join(EXAMPLES, "RIVER-depths.csv")
        cases = [
            # (path, keyword arguments, exception, message). A blank name would end the program's
            # dialogue without a deck; a NUL would cut a name short where the system takes it; bytes
            # are not decoded by a guess; a duration is a whole number of hours, as --durations takes.
            ("", {}, ValueError, r"^path IS EMPTY OR BLANK"),
            ("   ", {}, ValueError, r"^path IS EMPTY OR BLANK"),
            (b"R", {}, TypeError, r"^path MUST BE A str OR AN os.PathLike, NOT bytes"),
            (BytesPath(), {}, TypeError, r"^path MUST BE A str OR AN os.PathLike GIVING A str, NOT bytes"),
            (7, {}, TypeError, r"^path MUST BE A str OR AN os.PathLike, NOT int"),
            (river() + "\0OTHER", {}, ValueError, r"^path HOLDS A NUL CHARACTER AT INDEX %d" % len(river())),
            (river(), dict(durations=[1, 2], depths=depths + "\0OTHER.csv"), ValueError, r"^depths HOLDS A NUL"),
            (river(), dict(durations=[1, 2], depths=""), ValueError, r"^depths IS EMPTY OR BLANK"),
            (river(), dict(durations="1-48\0"), ValueError, r"^durations HOLDS A NUL"),
            (river(), dict(durations=b"1-48"), TypeError, r"^durations MUST BE A str OR AN ITERABLE OF WHOLE HOURS"),
            (river(), dict(durations=[1.5]), ValueError, r"^--durations takes whole hours .*; not 1.5$"),
            (river(), dict(durations=[2.0]), ValueError, r"; not 2.0$"),
            (river(), dict(durations=[6, 0]), ValueError, r"; not 0$"),
            (river(), dict(durations=[10 ** 30]), ValueError, r"; not 10{30}$"),
            (river(), dict(date="2026-12-17\0junk"), ValueError, r"^date HOLDS A NUL CHARACTER AT INDEX 10"),
            (river(), dict(date=b"2026-12-17"), TypeError, r"^date MUST BE A datetime.date OR A str"),
            (river(), dict(cad_version=b"new"), TypeError, r"^cad_version MUST BE A str, NOT bytes"),
        ]
        for path, kwargs, kind, text in cases:
            with self.subTest(path=path, kwargs=kwargs):
                with self.assertRaisesRegex(kind, text):
                    ruven.run_deck(path, write_files=False, **kwargs)
        # A path-like object and whole hours of any integer type are taken.
        r = ruven.run_deck(pathlib.Path(river()), write_files=False, date=DATE, durations=np.arange(1, 4),
                           depths=pathlib.Path(depths))
        self.assertEqual([s.peaks[-1].duration for s in r.points[0].sweeps][:1], [3])

    def test_strict_stops_at_the_first_warning(self):
        with self.assertRaises(ruven.DeckStopped) as caught:
            ruven.run_deck(river(), write_files=False, strict=True, date=DATE)
        self.assertEqual(caught.exception.exit_status, 3)
        self.assertEqual(len(caught.exception.results.points[0].warnings), 1)


def plain(x):
    """A cell with pandas' missing values as None."""
    return None if x is None or x is pd.NA or (isinstance(x, float) and np.isnan(x)) else x


class Tables(unittest.TestCase):
    """The data frames against the CSV tables the program writes (--csv)."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="ruven-py-")
        for f in ("RIVER.DAT", "RIVER-depths.csv"):
            shutil.copy(os.path.join(EXAMPLES, f), cls.folder)
        env = dict(os.environ, RUVEN_RUN_DATE=DATE)
        subprocess.run([EXE, "--csv", "--durations=1-48", "--depths=RIVER-depths.csv", "RIVER"], cwd=cls.folder,
                       env=env, check=True, stdout=subprocess.DEVNULL)
        cls.results = ruven.run_deck(os.path.join(cls.folder, "RIVER"), write_files=False, date=DATE,
                                     durations=range(1, 49), depths=os.path.join(cls.folder, "RIVER-depths.csv"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def test_every_table_has_the_rows_and_values_of_its_csv(self):
        for table in ("peaks", "hydrographs", "rainfall", "unit-hydrographs", "inflow", "warnings", "critical"):
            with self.subTest(table=table):
                csv = pd.read_csv(os.path.join(self.folder, "RIVER-%s.csv" % table), keep_default_na=False,
                                  na_values=[""])
                frame = getattr(self.results, table.replace("-", "_"))()
                self.assertIsInstance(frame, pd.DataFrame)
                self.assertEqual(list(frame.columns), list(csv.columns))
                self.assertEqual(len(frame), len(csv))
                for column in csv.columns:
                    a, b = frame[column], csv[column]
                    if a.dtype == np.float32:
                        # The CSV's shortest decimal reads back as the same float32.
                        self.assertTrue(np.array_equal(a.to_numpy(), b.to_numpy(dtype=np.float32), equal_nan=True),
                                        column)
                    elif column in ("return_period_yr",):
                        self.assertEqual(a.astype("Float64").fillna(-1).tolist(), b.fillna(-1).tolist(), column)
                    else:
                        # Texts: the CSV's apostrophe before a text that starts like a formula is not part of it.
                        got = [plain(x) for x in a.tolist()]
                        want = [x[1:] if isinstance(x, str) and x[:2] in ("'-", "'=", "'+", "'@") else x
                                for x in map(plain, b.tolist())]
                        self.assertEqual(got, want, column)

    def test_the_critical_durations_are_the_consoles(self):
        c = self.results.critical_durations()
        row = c[(c.point == "SITE-4 INTAKE") & (c.method == "NAKAYASU") & (c.return_period_yr == 30)].iloc[0]
        # The console's line: NAKAYASU 30 YR 15 44.24 12 42.90
        self.assertEqual((row.critical_duration_h, row.deck_duration_h), (15, 12))
        self.assertEqual((round(float(row.peak_m3s), 2), round(float(row.deck_peak_m3s), 2)), (44.24, 42.90))

    def test_without_pandas_or_numpy_the_tables_are_columns_of_plain_values(self):
        saved = {m: sys.modules.get(m) for m in ("pandas", "numpy")}
        try:
            sys.modules["pandas"] = None  # import pandas now fails
            peaks = self.results.peaks()
            self.assertIsInstance(peaks, dict)
            self.assertIsInstance(peaks["peak_m3s"], np.ndarray)
            self.assertEqual(peaks["peak_m3s"].dtype, np.float32)
            csv = pd.read_csv(os.path.join(self.folder, "RIVER-peaks.csv")).peak_m3s.tolist()
            sys.modules["numpy"] = None
            peaks = self.results.peaks()
            self.assertIsInstance(peaks["peak_m3s"], list)
            # The shortest decimal of each float32, as the CSV writes it.
            self.assertEqual(peaks["peak_m3s"], csv)
            self.assertIsNone(peaks["time_of_peak_h"][0])
            self.assertIsInstance(self.results.points[0].floods[0].own, list)
        finally:
            for m, v in saved.items():
                sys.modules[m] = v


class Threads(unittest.TestCase):
    def test_decks_run_at_once_give_what_they_give_one_after_the_other(self):
        decks = [river(), os.path.join(EXAMPLES, "ANNOT.DAT"), os.path.join(GOLDEN, "SYN.DAT"),
                 os.path.join(GOLDEN, "UH.DAT")]

        def frames(r):
            return r.peaks(), r.hydrographs(), r.rainfall()

        alone = [frames(ruven.run_deck(d, write_files=False, date=DATE)) for d in decks]
        for _ in range(3):
            together = [None] * len(decks)
            failures = []

            def work(i):
                try:
                    together[i] = ruven.run_deck(decks[i], write_files=False, date=DATE)
                except Exception as e:  # noqa: BLE001 - reported below
                    failures.append(e)

            threads = [threading.Thread(target=work, args=(i,)) for i in range(len(decks))]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            self.assertEqual(failures, [])
            for a, r in zip(alone, together):
                for x, y in zip(a, frames(r)):
                    pd.testing.assert_frame_equal(x, y)


class SingleMethods(unittest.TestCase):
    """Each single computation against the example deck's own points (the
    numbers its report is written from) and against a computation by hand."""

    @classmethod
    def setUpClass(cls):
        cls.deck = ruven.run_deck(river(), write_files=False, date=DATE)
        cls.points = {p.name: p for p in cls.deck.points}

    def unit(self, point, method):
        return next(u.ordinates for u in self.points[point].unit_hydrographs if u.method == method)

    def test_unit_hydrographs_are_the_decks(self):
        p = self.points["SITE-1 DAM"]
        # SITE-1 DAM: NAKA 41 1 1.0, CLAR 31 3 0.5 1.0, SCSU 21 5 1.0, RRL 11 2 0.65.
        cases = [
            ("NAKAYASU", dict(method="NAKA", area=p.area, length=p.channel_length)),
            ("SCS-UNIT", dict(method="SCSU", area=p.area, travel_time=p.travel_time)),
            ("CLARK", dict(method="CLAR", time_area=p.time_area, travel_time=p.travel_time, storage_ratio=0.5)),
            ("R.R.L f65", dict(method="RRL", time_area=p.time_area)),
        ]
        for name, args in cases:
            with self.subTest(method=name):
                got = ruven.unit_hydrograph(dt=p.unit_time, **args)
                self.assertEqual(got.dtype, np.float32)
                np.testing.assert_array_equal(got, self.unit("SITE-1 DAM", name))

    def test_rrl_ordinates_are_the_bands_as_discharge(self):
        # Ordinate k: a(k) / 3.6 / dt (m3/s for 1 mm over band k in one unit time), then a closing 0.
        bands = np.array([2.0, 5.0, 3.0], dtype=np.float32)
        got = ruven.unit_hydrograph("RRL", time_area=bands, dt=2.0)
        want = np.append(bands / np.float32(3.6) / np.float32(2.0), np.float32(0.0))
        np.testing.assert_allclose(got, want, rtol=1e-6)

    def test_design_storm_is_the_decks(self):
        p = self.points["SITE-1 DAM"]
        # MONO: 24 h, exponent 0.6667, peak at 12 h; 50 yr 245 mm; CN 75.
        rain, effective = ruven.design_storm("MONO", depth=245.0, duration=24, dt=p.unit_time,
                                             curve_number=p.curve_number, exponent=0.6667, peak_time=12.0)
        np.testing.assert_array_equal(rain, p.rainfalls[0].rain)
        np.testing.assert_array_equal(effective, p.rainfalls[0].effective)
        # By hand: the increments add up to the depth, and the largest falls at the peak step (13th, 12-13 h).
        self.assertAlmostEqual(float(rain.sum(dtype=np.float64)), 245.0, places=3)
        self.assertEqual(int(np.argmax(rain)), 12)

    def test_muskingum_routing_by_hand(self):
        inflow = [0.0, 10.0, 20.0, 10.0, 0.0]
        k, x, dt = np.float32(2.0), np.float32(0.2), np.float32(1.0)
        d = np.float32(0.5) * dt
        den = k * (np.float32(1.0) - x) + d
        c0, c1 = (d - k * x) / den, (k * x + d) / den
        c2 = np.float32(1.0) - c0 - c1
        i = np.zeros(200, dtype=np.float32)
        i[:len(inflow)] = inflow
        want = np.zeros(200, dtype=np.float32)
        for n in range(1, 200):
            want[n] = max(np.float32(0.0), c0 * i[n] + c1 * i[n - 1] + c2 * want[n - 1])
        got = ruven.route_muskingum(inflow, k=2.0, x=0.2, dt=1.0)
        np.testing.assert_array_equal(got, want)
        self.assertAlmostEqual(float(got[1]), 0.1 / 2.1 * 10.0, places=5)

    def test_flood_hydrograph_by_hand(self):
        u = np.array([1.0, 3.0, 2.0], dtype=np.float32)
        e = np.array([10.0, 5.0], dtype=np.float32)
        f = ruven.flood_hydrograph(u, e, dt=1.0)
        # q(n) = sum of u(m) e(n - m): 10, 35, 35, 10.
        np.testing.assert_array_equal(f["discharge"], np.array([10.0, 35.0, 35.0, 10.0], dtype=np.float32))
        self.assertEqual((f["peak"], f["time_of_peak"]), (35.0, 2.0))
        self.assertAlmostEqual(f["volume"], 90.0 * 3600.0 / 1e6, places=6)

    def test_refused_values_raise_with_the_catalogues_message(self):
        cases = [
            (lambda: ruven.unit_hydrograph("NAKY", area=1.0, length=1.0, dt=1.0), ValueError, "NO UNIT HYDROGRAPH METHOD NAKY"),
            (lambda: ruven.unit_hydrograph("NAKA", area=1.0, dt=1.0), ValueError, "NEEDS THE VALUE length"),
            (lambda: ruven.unit_hydrograph("SCSU", area=1.0, travel_time=1.0, dt=0.0), ValueError, "dt = 0"),
            (lambda: ruven.design_storm("MONO", depth=1.0, duration=500, dt=1.0, curve_number=70.0, exponent=0.5,
                                        peak_time=1.0), ValueError, "HAS 500 STEPS"),
            (lambda: ruven.route_muskingum([1.0] * 201, k=1.0, x=0.2, dt=1.0), ValueError, "AT MOST 200"),
            # The stage's own stop: K (1 - X) + dt / 2 = 0 makes no coefficients (both terms below the
            # smallest float).
            (lambda: ruven.route_muskingum([1.0], k=1e-45, x=0.5, dt=1e-45), ruven.Error, "NO ROUTING IS POSSIBLE"),
        ]
        for call, kind, text in cases:
            with self.subTest(text=text):
                with self.assertRaisesRegex(kind, text):
                    call()

    def test_values_out_of_bounds_or_of_the_wrong_type_are_refused_naming_them(self):
        nan, inf = float("nan"), float("inf")
        naka = dict(method="NAKA", area=10.0, length=5.0, dt=1.0)
        mono = dict(depth=100.0, duration=24, dt=1.0, curve_number=70.0, exponent=0.6667, peak_time=12.0)
        cases = [
            # (call, exception, message): a value the computation would turn into NaN or infinity, or
            # one beyond the bounds a deck's values are held to, never reaches it.
            (lambda: ruven.unit_hydrograph(**dict(naka, area=nan)), ValueError, r"^area = nan : IT MUST BE A FINITE"),
            (lambda: ruven.unit_hydrograph(**dict(naka, area=-1.0)), ValueError, r"^area = -1 : IT MUST BE A POSITIVE"),
            (lambda: ruven.unit_hydrograph(**dict(naka, length=1e39)), ValueError,
             r"^length = 1e\+39 : IT MUST BE AT MOST"),
            (lambda: ruven.unit_hydrograph(**dict(naka, dt=inf)), ValueError, r"^dt = inf "),
            (lambda: ruven.unit_hydrograph(**dict(naka, dt=1e60)), ValueError, r"^dt = 1e\+60 : IT MUST BE AT MOST"),
            (lambda: ruven.unit_hydrograph(**dict(naka, factor=nan)), ValueError, r"^factor = nan "),
            (lambda: ruven.unit_hydrograph("CLAR", time_area=[1.0, -2.0], travel_time=2.0, storage_ratio=0.5, dt=1.0),
             ValueError, r"^time_area\[1\] = -2 : IT MUST BE 0 OR MORE"),
            (lambda: ruven.unit_hydrograph("CLAR", time_area=[1.0], travel_time=1.0, storage_ratio=-0.5, dt=1.0),
             ValueError, r"^storage_ratio = -0.5 "),
            (lambda: ruven.unit_hydrograph(**dict(naka, area="10")), TypeError, r"^area MUST BE A NUMBER, NOT str"),
            (lambda: ruven.unit_hydrograph(**dict(naka, method=b"NAKA")), TypeError,
             r"^method MUST BE A str, NOT bytes"),
            (lambda: ruven.unit_hydrograph(**dict(naka, method="NAKA\0SCSU")), ValueError, r"^method HOLDS A NUL"),
            (lambda: ruven.route_muskingum([nan] * 10, k=1e-30, x=0.5, dt=1e30), ValueError, r"^inflow\[0\] = nan "),
            (lambda: ruven.route_muskingum([1.0], k=0.0, x=0.2, dt=1.0), ValueError, r"^k = 0 : IT MUST BE A POSITIVE"),
            (lambda: ruven.route_muskingum([1.0], k=1.0, x=0.6, dt=1.0), ValueError, r"^x = 0.6 : IT MUST BE 0 TO 0.5"),
            (lambda: ruven.route_muskingum([1.0], k=1.0, x=-0.1, dt=1.0), ValueError, r"^x = -0.1 "),
            (lambda: ruven.route_muskingum([1.0], k=1.0, x=0.2, dt=inf), ValueError, r"^dt = inf "),
            # A result beyond single precision from values within it.
            (lambda: ruven.route_muskingum([3e38] * 10, k=1e-30, x=0.5, dt=1e30), ValueError,
             r"^outflow\[1\] = inf : THE VALUES GIVEN ARE TOO LARGE"),
            (lambda: ruven.flood_hydrograph([3e38, 3e38], [1.0, 1.0], dt=1.0), ValueError, r"^discharge\[1\] = inf "),
            (lambda: ruven.flood_hydrograph([1.0, nan], [1.0], dt=1.0), ValueError, r"^unit\[1\] = nan "),
            (lambda: ruven.design_storm("MONO", **dict(mono, curve_number=101.0)), ValueError,
             r"^curve_number = 101 : IT MUST BE 0 TO 100"),
            (lambda: ruven.design_storm("MONO", **dict(mono, depth=nan)), ValueError, r"^depth = nan "),
            (lambda: ruven.design_storm("MONO", **dict(mono, peak_time=inf)), ValueError, r"^peak_time = inf "),
            (lambda: ruven.design_storm("MONO", **dict(mono, duration=24.5)), TypeError, r"^duration MUST BE A WHOLE"),
            (lambda: ruven.design_storm("HUFF", depth=10.0, duration=2, dt=1.0, curve_number=70.0, huff=[0.0, 0.0]),
             ValueError, r"^sum\(huff\) = 0 : IT MUST BE OTHER THAN 0"),
        ]
        for call, kind, text in cases:
            with self.subTest(text=text):
                with self.assertRaisesRegex(kind, text):
                    call()


if __name__ == "__main__":
    unittest.main(verbosity=2)
