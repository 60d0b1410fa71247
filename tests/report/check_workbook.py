#!/usr/bin/env python3
"""Reads the workbook written from hand_built_results() (workbook_test.cpp)
back with openpyxl, as an engineer's spreadsheet would, and checks its sheets,
headers, cells (numbers as numbers, equal to the single-precision inputs),
the rows at t = 0, the governing marks and the charts. Every expected value
here follows from the results built in that test.

Usage: check_workbook.py BOOK.xlsx   (exit status 0 when everything holds)
"""
import datetime
import re
import struct
import sys

import openpyxl
from openpyxl.utils import column_index_from_string

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def same_number(cell_value, expected):
    """A numeric cell (not text, not a boolean) holding the float's shortest
    decimal, so it reads back as the very float the program computed."""
    if expected is None:
        return cell_value is None
    if isinstance(cell_value, bool) or not isinstance(cell_value, (int, float)):
        return False
    return cell_value == expected and f32(cell_value) == f32(expected)


def same_row(cells, expected):
    for value, want in zip(cells, expected):
        if isinstance(want, str):
            if value != want:
                return False
        elif not same_number(value, want):
            return False
    return len(cells) >= len(expected)


def find(ws, text):
    for row in ws.iter_rows():
        for cell in row:
            if cell.value == text:
                return cell.row, cell.column
    return None


def row_values(ws, row, col, count):
    return [ws.cell(row=row, column=col + k).value for k in range(count)]


def check_table(ws, anchor, rows, what):
    """The rows below the header cell `anchor` (its text), from its column."""
    at = find(ws, anchor)
    check(at is not None, f"{ws.title}: no header {anchor!r} ({what})")
    if at is None:
        return None
    r, c = at
    for k, expected in enumerate(rows):
        got = row_values(ws, r + 1 + k, c, len(expected))
        check(same_row(got, expected), f"{ws.title}: {what}, row {k}: {got} != {expected}")
    return at


def title_text(title):
    """The plain text of a chart or axis title."""
    if title is None or title.tx is None or title.tx.rich is None:
        return None
    return "".join(run.t for p in title.tx.rich.p for run in (p.r or []))


def cells_of(book, ref):
    """The values of a one-column range 'Sheet'!$D$10:$D$15."""
    m = re.fullmatch(r"'?(.*?)'?!\$([A-Z]+)\$(\d+):\$([A-Z]+)\$(\d+)", ref)
    sheet = m.group(1).replace("''", "'")
    col = column_index_from_string(m.group(2))
    ws = book[sheet]
    return [ws.cell(row=r, column=col).value for r in range(int(m.group(3)), int(m.group(5)) + 1)]


def main(path):
    book = openpyxl.load_workbook(path)
    ga31 = "가" * 31
    check(book.sheetnames == ["Summary", "SITE-1 DAM", "SITE-1 dam (2)", "A_B_C_D__E__F", "summary (2)", ga31],
          f"sheet names {book.sheetnames}")
    check(book.properties.created == datetime.datetime(2026, 12, 17), f"created {book.properties.created}")
    check(book.properties.title == "설계 홍수 검토", f"title {book.properties.title}")

    # The summary: one row per point, method and rainfall.
    ws = book["Summary"]
    header = row_values(ws, 1, 1, 9)
    check(header == ["point", "method", "rainfall_index", "return_period_yr", "rainfall_label", "peak_m3s",
                     "time_of_peak_h", "volume_million_m3", "governing"], f"summary header {header}")
    check(ws.freeze_panes == "A2", f"frozen at {ws.freeze_panes}")
    check(ws.auto_filter.ref == "A1:I11", f"autofilter {ws.auto_filter.ref}")
    check("largest peak" in str(ws.cell(row=1, column=11).value), "the note on what governs")
    rows = [
        ("SITE-1 DAM", "NAKAYASU", 1, 50, None, 30.5, 1.0, 0.123, None),
        ("SITE-1 DAM", "NAKAYASU", 2, None, "1987 STORM", 9.75, 1.0, 0.0456, "yes"),
        ("SITE-1 DAM", "합리식 f70", 1, 50, None, 31.5, None, None, None),
        ("SITE-1 DAM", "합리식 f70", 2, None, "1987 STORM", 7.25, None, None, None),
        ("SITE-1 DAM", "R.R.L f65", 1, 50, None, 32.5, 1.0, 0.1, "yes"),
        ("SITE-1 DAM", "R.R.L f65", 2, None, "1987 STORM", 6.5, 1.0, 0.03, None),
        ("SITE-1 DAM", "KAJIYAMA", 1, 50, None, 28.75, None, None, None),
        ("SITE-1 DAM", "KAJIYAMA", 2, None, "1987 STORM", 9.75, None, None, "yes"),
        ("SITE-1 dam", "CLARK", 1, 100, None, 212.5, 2.0, 1.234, "yes"),
        ("'A/B:C*D?[E]\\F'", "SCS", 1, 10, None, None, None, None, None),
    ]
    for k, expected in enumerate(rows):
        got = row_values(ws, 2 + k, 1, 9)
        ok = got[0:2] == list(expected[0:2]) and got[4] == expected[4] and got[8] == expected[8]
        ok = ok and all(same_number(got[i], expected[i]) for i in (2, 3, 5, 6, 7))
        check(ok, f"summary row {k + 2}: {got} != {expected}")
    check(ws.max_row == 11, f"summary rows {ws.max_row}")
    check(ws["F2"].number_format == "0.00" and ws["H2"].number_format == "0.000", "number formats")
    peaks = {(r[0], r[1], r[2]): r[5] for r in rows}

    # The first point: basin, warnings, rainfall, unit hydrographs, floods.
    ws = book["SITE-1 DAM"]
    check(row_values(ws, 1, 1, 2) == ["point", "SITE-1 DAM"], "point name")
    check(find(ws, "The run stopped within this point: this sheet holds what the report holds up to the stop.")
          is None, "a complete point says nothing of a stop")
    r, c = find(ws, "area")
    check(same_row(row_values(ws, r, c, 3), ["area", 12.34, "km²"]), "area")
    r, c = find(ws, "velocity")
    check(same_row(row_values(ws, r, c, 3), ["velocity", 1.04, "m/s"]), "velocity")
    check_table(ws, "travel time from (h)", [(0.0, 0.5, 4.1), (0.5, 1.0, 8.24)], "time-area diagram")
    r, c = find(ws, "time-area-sum")
    check(ws.cell(row=r, column=c + 1).value == "WARNING : POINT SITE-1 DAM : THE BANDS MISS THE AREA", "warning")
    r, c = check_table(ws, "step", [(1, 0.0, 0.5, 10.5, 2.5, 3.0, 0.5), (2, 0.5, 1.0, 20.1, 12.7, 6.0, 2.25),
                                    (3, 1.0, 1.5, 5.0, 4.0, None, None)], "rainfall")
    check(row_values(ws, r, c, 7) == ["step", "from (h)", "to (h)", "rain (mm)", "effective (mm)", "rain (mm)",
                                      "effective (mm)"], "rainfall header")
    check(ws.cell(row=r - 1, column=4).value == "50 yr" and ws.cell(row=r - 1, column=6).value == "1987 STORM",
          "rainfall names above their columns")
    r, c = find(ws, "NAKAYASU (m³/s/mm)")
    check(ws.cell(row=r, column=c + 1).value == "R.R.L f65 (m³/s/mm)", "unit hydrograph header")
    for k, expected in enumerate([(0.0, 0.0, 0.0), (0.5, 1.25, 2.5), (1.0, 3.5, 1.5), (1.5, 2.0, None),
                                  (2.0, 0.75, None)]):
        got = row_values(ws, r + 1 + k, c - 1, 3)
        check(same_row(got, expected), f"unit hydrographs, row {k}: {got}")
    for heading, expected in [
        ("Flood hydrographs, rainfall 1: 50 yr",
         [(0.0, 0.0, 0.0), (0.5, 3.125, 6.25), (1.0, 30.5, 32.5), (1.5, 22.75, 18.0), (2.0, 8.0, 3.0),
          (2.5, 1.5, None)]),
        ("Flood hydrographs, rainfall 2: 1987 STORM",
         [(0.0, 0.0, 0.0), (0.5, 0.625, 1.25), (1.0, 9.75, 6.5), (1.5, 4.5, 3.0)]),
    ]:
        at = find(ws, heading)
        check(at is not None, f"no heading {heading!r}")
        if at is None:
            continue
        r, c = at
        check(row_values(ws, r + 1, 1, 3) == ["time (h)", "NAKAYASU (m³/s)", "R.R.L f65 (m³/s)"],
              f"{heading}: header {row_values(ws, r + 1, 1, 3)}")
        for k, row in enumerate(expected):
            got = row_values(ws, r + 2 + k, 1, 3)
            check(same_row(got, row), f"{heading}, row {k}: {got} != {row}")
    check_charts(book, ws, [("50 yr", 1), ("1987 STORM", 2)], ["NAKAYASU", "R.R.L f65"], peaks, "SITE-1 DAM")

    # The routed point: own, routed inflow and composed, and the inflow as given
    # (which has no value at t = 0); the chart shows the composed curve.
    ws = book["SITE-1 dam (2)"]
    r, c = find(ws, "Flood hydrographs, rainfall 1: 100 yr")
    header = row_values(ws, r + 1, 1, 5)
    check(header == ["time (h)", "CLARK own (m³/s)", "CLARK routed inflow (m³/s)", "CLARK composed (m³/s)",
                     "upstream inflow as given (m³/s)"], f"routed header {header}")
    for k, row in enumerate([(0.0, 0.0, 0.0, 0.0, None), (1.0, 50.0, 0.0, 50.0, 10.0),
                             (2.0, 200.0, 12.5, 212.5, 30.0), (3.0, 150.0, 25.25, 175.25, 20.0),
                             (4.0, 40.0, 15.0, 55.0, 5.0)]):
        got = row_values(ws, r + 2 + k, 1, 5)
        check(same_row(got, row), f"routed flood, row {k}: {got} != {row}")
    check_charts(book, ws, [("100 yr", 1)], ["CLARK"], peaks, "SITE-1 dam")
    chart = ws._charts[0]
    check(chart.series[0].yVal.numRef.f.startswith("'SITE-1 dam (2)'!$D$"), "the chart draws the composed column")

    # The point the run stopped in.
    ws = book["A_B_C_D__E__F"]
    check(find(ws, "The run stopped within this point: this sheet holds what the report holds up to the stop.")
          is not None, "the stop is said")
    check(find(ws, "The run stopped before the basin was computed.") is not None, "no basin")
    check(len(ws._charts) == 1, "the stopped point's chart")
    check("The run stopped within point 'A/B:C*D?[E]\\F'" in str(book["Summary"]["K2"].value),
          "the summary names the point the run stopped in")

    for name in ["summary (2)", ga31]:
        check(len(book[name]._charts) == 0, f"{name}: no floods, no chart")

    if failures:
        print("\n".join(failures))
        return 1
    return 0


def check_charts(book, ws, rainfalls, methods, peaks, point):
    """One scatter chart per rainfall, titled by point and rainfall, with axis
    titles, a legend and one curve per method whose largest value is the
    summary's peak."""
    charts = ws._charts
    check(len(charts) == len(rainfalls), f"{ws.title}: {len(charts)} charts")
    for chart, (rain_name, index) in zip(charts, rainfalls):
        check(chart.tagname == "scatterChart", f"{ws.title}: chart type {chart.tagname}")
        check(title_text(chart.title) == f"{point}, {rain_name}: flood hydrographs", f"chart title {title_text(chart.title)}")
        check(title_text(chart.x_axis.title) == "time (h)", "x axis title")
        check(title_text(chart.y_axis.title) == "discharge (m³/s)", "y axis title")
        check(chart.legend is not None, "legend")
        names = [s.tx.v for s in chart.series]
        check(names == methods, f"{ws.title}: series {names}")
        for s, method in zip(chart.series, methods):
            xs = cells_of(book, s.xVal.numRef.f)
            ys = cells_of(book, s.yVal.numRef.f)
            check(xs[0] == 0 and ys[0] == 0, f"{method}: the curve starts at t = 0 with 0")
            check(max(ys) == peaks[(point, method, index)], f"{method}, {rain_name}: chart peak {max(ys)}")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
