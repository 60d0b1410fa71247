#!/usr/bin/env python3
"""Reads RIVER.xlsx, written by `ruven --xlsx --csv RIVER` from
examples/RIVER.DAT, beside RIVER.SUM and RIVER-peaks.csv: the workbook's peaks
are the summary file's (rounded as the summary prints them), its summary sheet
is the CSV table of peaks with a column more, one chart per rainfall of each point draws the curves
the peaks belong to, and at SITE-1 DAM, below an upstream inflow, Nakayasu's
50-year peak is its composed hydrograph's.

Written with `--durations=1-48 --depths=RIVER-depths.csv` (RIVER-critical.csv
beside it), the workbook also holds the sweep: the sweep sheet is
RIVER-critical.csv value for value, the sheet of critical durations names for
each method and return period the duration of the largest peak with the
summary's peak beside it, and each swept point charts its peaks against the
duration, one chart per return period.

Usage: check_river_workbook.py FOLDER   (exit status 0 when everything holds)
"""
import os
import re
import sys

import openpyxl
import pandas as pd
from openpyxl.utils import column_index_from_string

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def summary_file_peaks(path):
    """{(point, method, rainfall index): peak text} from the summary file; the
    method's padding dropped as the workbook drops it."""
    peaks = {}
    point = None
    with open(path, encoding="cp949") as f:
        for line in f:
            line = line.rstrip("\r\n")
            m = re.search(r"CAL\. POINT : (.*)$", line)
            if m:
                point = m.group(1).strip()
                continue
            m = re.fullmatch(r" {5}(\S.*?)((?:\s+-?\d+\.\d\d)+)\s*", line)
            if point and m and not m.group(1).startswith("<"):
                method = re.sub(" +", " ", m.group(1).strip())
                for k, value in enumerate(m.group(2).split()):
                    peaks[(point, method, k + 1)] = value
    return peaks


def cells_of(book, ref):
    m = re.fullmatch(r"'?(.*?)'?!\$([A-Z]+)\$(\d+):\$([A-Z]+)\$(\d+)", ref)
    ws = book[m.group(1).replace("''", "'")]
    col = column_index_from_string(m.group(2))
    return [ws.cell(row=r, column=col).value for r in range(int(m.group(3)), int(m.group(5)) + 1)]


def main(folder):
    book = openpyxl.load_workbook(f"{folder}/RIVER.xlsx")
    points = ["SITE-1 DAM", "SITE-2 BRIDGE", "SITE-3 WEIR", "SITE-4 INTAKE"]
    swept = os.path.exists(f"{folder}/RIVER-critical.csv")
    sweep_sheets = ["Critical durations", "Sweep"] if swept else []
    check(book.sheetnames == ["Summary"] + sweep_sheets + points, f"sheets {book.sheetnames}")

    expected = summary_file_peaks(f"{folder}/RIVER.SUM")
    check(len(expected) == 44, f"{len(expected)} peaks read from RIVER.SUM")
    ws = book["Summary"]
    got = {}
    for point, method, rainfall, _years, _label, peak, *_ in ws.iter_rows(min_row=2, values_only=True):
        check(isinstance(peak, float), f"{point} {method} {rainfall}: peak {peak!r} is no number")
        got[(point, method, rainfall)] = peak
    check(set(got) == set(expected), f"rows {sorted(set(got) ^ set(expected))}")
    for key, text in expected.items():
        if key in got:
            check(abs(got[key] - float(text)) <= 0.005 + 1e-9, f"{key}: {got[key]} against {text} in RIVER.SUM")

    # The summary sheet is BASE-peaks.csv, column for column and value for value.
    sheet = pd.read_excel(f"{folder}/RIVER.xlsx", sheet_name="Summary", usecols="A:H")
    table = pd.read_csv(f"{folder}/RIVER-peaks.csv")
    try:
        pd.testing.assert_frame_equal(sheet, table, check_dtype=False, check_exact=True)
    except AssertionError as e:
        check(False, f"the summary sheet and RIVER-peaks.csv differ: {e}")

    nakayasu = got.get(("SITE-1 DAM", "NAKAYASU", 1))
    check(nakayasu is not None and f"{nakayasu:.2f}" == expected[("SITE-1 DAM", "NAKAYASU", 1)] == "535.80",
          f"SITE-1 DAM, NAKAYASU, 50 yr: {nakayasu}")

    rainfalls = {"SITE-1 DAM": 3, "SITE-2 BRIDGE": 2, "SITE-3 WEIR": 2, "SITE-4 INTAKE": 2}
    # SITE-3 WEIR has measured storms: it is not swept.
    return_periods = {"SITE-1 DAM": [50, 100, 200], "SITE-2 BRIDGE": [80, 100], "SITE-3 WEIR": [],
                      "SITE-4 INTAKE": [30, 80]}
    for point in points:
        charts = book[point]._charts
        sweep_charts = len(return_periods[point]) if swept else 0
        check(len(charts) == rainfalls[point] + sweep_charts, f"{point}: {len(charts)} charts")
        for index, chart in enumerate(charts[:rainfalls[point]], start=1):
            for s in chart.series:
                method = s.tx.v
                ys = cells_of(book, s.yVal.numRef.f)
                check(ys[0] == 0 and max(ys) == got.get((point, method, index)),
                      f"{point}, {method}, rainfall {index}: chart peak {max(ys)}")
    # The Nakayasu curve of the 50-year chart at SITE-1 DAM is the composed one.
    ws = book["SITE-1 DAM"]
    ref = book["SITE-1 DAM"]._charts[0].series[0].yVal.numRef.f
    col = column_index_from_string(re.search(r"!\$([A-Z]+)\$", ref).group(1))
    header_row = int(re.search(r"\$(\d+):", ref).group(1)) - 1
    check(ws.cell(row=header_row, column=col).value == "NAKAYASU composed (m³/s)",
          f"the 50-year chart draws {ws.cell(row=header_row, column=col).value}")

    if swept:
        check_sweep(folder, book, return_periods)

    if failures:
        print("\n".join(failures))
        return 1
    return 0


def check_sweep(folder, book, return_periods):
    table = pd.read_csv(f"{folder}/RIVER-critical.csv")
    sheet = pd.read_excel(f"{folder}/RIVER.xlsx", sheet_name="Sweep")
    try:
        pd.testing.assert_frame_equal(sheet, table, check_dtype=False, check_exact=True)
    except AssertionError as e:
        check(False, f"the sweep sheet and RIVER-critical.csv differ: {e}")
    check(len(table) == 36 * 48, f"{len(table)} swept peaks")

    # The deck's peak is the summary sheet's of the same method and return period.
    summary = pd.read_excel(f"{folder}/RIVER.xlsx", sheet_name="Summary", usecols="A:H")
    deck_peaks = {(r.point, r.method, r.return_period_yr): r.peak_m3s for r in summary.itertuples()}
    critical = pd.read_excel(f"{folder}/RIVER.xlsx", sheet_name="Critical durations", usecols="A:G")
    check(len(critical) == 36, f"{len(critical)} critical rows")
    groups = table.groupby(["point", "method", "return_period_yr"], sort=False)
    for row in critical.itertuples():
        key = (row.point, row.method, row.return_period_yr)
        if key not in groups.groups:
            check(False, f"critical row {key} not swept")
            continue
        peaks = groups.get_group(key).set_index("duration_h")["peak_m3s"]
        # The largest peak as printed; among equal ones the deck's duration,
        # else the shortest.
        largest = max(round(p, 2) for p in peaks)
        tied = [d for d, p in peaks.items() if round(p, 2) == largest]
        want = row.deck_duration_h if row.deck_duration_h in tied else min(tied)
        check(row.critical_duration_h == want and row.peak_m3s == peaks[want],
              f"{key}: critical {row.critical_duration_h} h {row.peak_m3s}, the sweep's {want} h {peaks[want]}")
        deck = deck_peaks.get(key)
        check(row.deck_peak_m3s == deck, f"{key}: deck peak {row.deck_peak_m3s}, the summary sheet's {deck}")
    frozen = book["Critical durations"].freeze_panes
    check(frozen == "A2" and book["Sweep"].freeze_panes == "A2", "the sweep sheets' headers frozen")

    # The charts after the floods': one per return period, a curve per method
    # whose points are the sweep's.
    for point, periods in return_periods.items():
        charts = book[point]._charts[len(book[point]._charts) - len(periods):] if periods else []
        for years, chart in zip(periods, charts):
            check(title_text(chart.title) == f"{point}, {years} yr: peak against storm duration",
                  f"{point}: chart {title_text(chart.title)}")
            check(title_text(chart.x_axis.title) == "storm duration (h)", f"{point}, {years} yr: x axis")
            check(title_text(chart.y_axis.title) == "peak (m³/s)", f"{point}, {years} yr: y axis")
            rows = table[(table.point == point) & (table.return_period_yr == years)]
            check([s.tx.v for s in chart.series] == list(dict.fromkeys(rows.method)), f"{point}, {years} yr: series")
            for s in chart.series:
                mine = rows[rows.method == s.tx.v]
                xs = cells_of(book, s.xVal.numRef.f)
                ys = cells_of(book, s.yVal.numRef.f)
                check(xs == list(mine.duration_h) and ys == list(mine.peak_m3s),
                      f"{point}, {years} yr, {s.tx.v}: the curve is not the sweep's")


def title_text(title):
    if title is None or title.tx is None or title.tx.rich is None:
        return None
    return "".join(run.t for p in title.tx.rich.p for run in (p.r or []))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
