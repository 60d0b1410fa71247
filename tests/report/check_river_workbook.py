#!/usr/bin/env python3
"""Reads RIVER.xlsx, written by `ruven --xlsx --csv RIVER` from
examples/RIVER.DAT, beside RIVER.SUM and RIVER-peaks.csv: the workbook's peaks
are the summary file's (rounded as the summary prints them), its summary sheet
is the CSV table of peaks with a column more, one chart per rainfall of each point draws the curves
the peaks belong to, and at SITE-1 DAM, below an upstream inflow, Nakayasu's
50-year peak is its composed hydrograph's.

Usage: check_river_workbook.py FOLDER   (exit status 0 when everything holds)
"""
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
    check(book.sheetnames == ["Summary"] + points, f"sheets {book.sheetnames}")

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
    for point in points:
        charts = book[point]._charts
        check(len(charts) == rainfalls[point], f"{point}: {len(charts)} charts")
        for index, chart in enumerate(charts, start=1):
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

    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
