#!/usr/bin/env python3
"""Reads the workbook written from swept_results() (workbook_test.cpp) back
with openpyxl: the sheet of critical durations and the sweep sheet (headers
frozen, filters, numbers as numbers equal to the single-precision inputs, a
peak formula without time and volume), and on the swept point's sheet the
peaks against the storm duration, the critical ones in bold, beside one chart
per return period. Every expected value here follows from that test's results.

Usage: check_sweep_workbook.py BOOK.xlsx   (exit status 0 when everything holds)
"""
import sys

import openpyxl

from check_workbook import cells_of, check, failures, find, row_values, same_row, title_text

RATIONAL = "합리식 f70"


def check_sheet(ws, header, rows, filter_ref):
    check(row_values(ws, 1, 1, len(header)) == header, f"{ws.title}: header {row_values(ws, 1, 1, len(header))}")
    check(ws.freeze_panes == "A2", f"{ws.title}: frozen at {ws.freeze_panes}")
    check(ws.auto_filter.ref == filter_ref, f"{ws.title}: filter {ws.auto_filter.ref}")
    check(ws.max_row == 1 + len(rows), f"{ws.title}: {ws.max_row - 1} rows")
    for k, expected in enumerate(rows):
        got = row_values(ws, 2 + k, 1, len(expected))
        # A cell left empty reads as None, as the expected None says.
        check(same_row(got, expected) and all((g is None) == (e is None) for g, e in zip(got, expected)),
              f"{ws.title}, row {k + 2}: {got} != {expected}")


def main(path):
    book = openpyxl.load_workbook(path)
    check(book.sheetnames == ["Summary", "Critical durations", "Sweep", "DAM", "WEIR", "sweep (2)"],
          f"sheet names {book.sheetnames}")

    ws = book["Critical durations"]
    check_sheet(ws, ["point", "method", "return_period_yr", "critical_duration_h", "peak_m3s", "deck_duration_h",
                     "deck_peak_m3s"],
                [("DAM", "NAKAYASU", 30, 18, 44.7, 12, 42.5),
                 ("DAM", "NAKAYASU", 80, 12, 73.25, 12, 73.25),
                 ("DAM", RATIONAL, 30, 12, 50.5, 12, 50.5),
                 ("DAM", RATIONAL, 80, 6, 88.0, 12, 80.0)], "A1:G5")
    check("largest peak" in str(ws["I1"].value), "the note on what is critical")

    ws = book["Sweep"]
    check_sheet(ws, ["point", "method", "return_period_yr", "duration_h", "peak_m3s", "time_of_peak_h",
                     "volume_million_m3"],
                [("DAM", "NAKAYASU", 30, 6, 40.25, 5.5, 0.5),
                 ("DAM", "NAKAYASU", 30, 12, 42.5, 8.0, 0.75),
                 ("DAM", "NAKAYASU", 30, 18, 44.7, 11.0, 0.1),
                 ("DAM", "NAKAYASU", 80, 6, 70.0, 4.0, 1.25),
                 ("DAM", "NAKAYASU", 80, 12, 73.25, 8.0, 1.5),
                 ("DAM", RATIONAL, 30, 6, 50.5, None, None),
                 ("DAM", RATIONAL, 30, 12, 50.5, None, None),
                 ("DAM", RATIONAL, 30, 18, 49.0, None, None),
                 ("DAM", RATIONAL, 80, 6, 88.0, None, None),
                 ("DAM", RATIONAL, 80, 12, 80.0, None, None),
                 ("DAM", RATIONAL, 80, 18, 75.5, None, None)], "A1:G12")
    check(ws["E2"].number_format == "0.00" and ws["G2"].number_format == "0.000", "sweep number formats")

    # The swept point: per return period the peaks against the duration (18 h
    # left out at 80 years for Nakayasu: an empty cell), the critical in bold.
    ws = book["DAM"]
    blocks = [("30 yr", 1, [(6, 40.25, 50.5), (12, 42.5, 50.5), (18, 44.7, 49.0)], [(18, 1), (12, 2)]),
              ("80 yr", 2, [(6, 70.0, 88.0), (12, 73.25, 80.0), (18, None, 75.5)], [(12, 1), (6, 2)])]
    charts = ws._charts
    check(len(charts) == 2, f"DAM: {len(charts)} charts")
    for (name, index, rows, critical), chart in zip(blocks, charts):
        heading = f"Peak against storm duration, rainfall {index}: {name} (the deck's duration 12 h)"
        at = find(ws, heading)
        check(at is not None, f"no heading {heading!r}")
        if at is None:
            continue
        head = at[0] + 2
        check(row_values(ws, head, 1, 3) == ["storm duration (h)", "NAKAYASU (m³/s)", f"{RATIONAL} (m³/s)"],
              f"{name}: header {row_values(ws, head, 1, 3)}")
        for k, expected in enumerate(rows):
            got = row_values(ws, head + 1 + k, 1, 3)
            check(same_row(got, expected) and (got[1] is None) == (expected[1] is None),
                  f"{name}, row {k}: {got} != {expected}")
        for r in range(len(rows)):
            for col in (2, 3):
                cell = ws.cell(row=head + 1 + r, column=col)
                bold = (rows[r][0], col - 1) in critical
                check(bool(cell.font.b) == bold and (cell.value is None or cell.number_format == "0.00"),
                      f"{name}: {cell.coordinate} bold {cell.font.b}, the critical durations {critical}")

        check(chart.tagname == "scatterChart" and chart.scatterStyle == "lineMarker",
              f"{name}: chart {chart.tagname} {chart.scatterStyle}")
        check(title_text(chart.title) == f"DAM, {name}: peak against storm duration",
              f"chart title {title_text(chart.title)}")
        check(title_text(chart.x_axis.title) == "storm duration (h)", "x axis title")
        check(title_text(chart.y_axis.title) == "peak (m³/s)", "y axis title")
        check(chart.legend is not None, "legend")
        check([s.tx.v for s in chart.series] == ["NAKAYASU", RATIONAL], f"{name}: series")
        for k, s in enumerate(chart.series):
            xs = cells_of(book, s.xVal.numRef.f)
            ys = cells_of(book, s.yVal.numRef.f)
            check(xs == [6, 12, 18], f"{name}, series {k}: durations {xs}")
            check(ys == [row[1 + k] for row in rows], f"{name}, series {k}: peaks {ys}")
            check(s.marker is not None and s.marker.symbol not in (None, "none"), f"{name}, series {k}: no markers")
        # Each curve its own colour and its own marker.
        colours = [str(getattr(s.spPr.ln.solidFill.srgbClr, "val", s.spPr.ln.solidFill.srgbClr)) for s in chart.series]
        symbols = [s.marker.symbol for s in chart.series]
        check(colours == ["0072B2", "D55E00"] and len(set(symbols)) == 2, f"{name}: {colours} {symbols}")

    for name in ["WEIR", "sweep (2)"]:
        check(len(book[name]._charts) == 0, f"{name}: not swept, no chart")

    if failures:
        print("\n".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
