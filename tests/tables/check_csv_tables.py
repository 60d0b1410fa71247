#!/usr/bin/env python3
"""The CSV tables beside the report, as a data-frame user reads them.

Runs ruven --csv-bom on the example deck (design storms, an upstream inflow
under every hydrograph method) and on a small deck whose second point has two
measured storms, loads every table with pandas and checks the documented
columns and what their numbers must satisfy among themselves:

- each table starts with the UTF-8 byte-order mark and has exactly its
  documented columns; the numeric columns load as numbers;
- a rainfall is named by index, return period (empty for a measured storm)
  and label (empty for a design storm);
- method names carry no padding;
- every flood and unit hydrograph starts with a row at t = 0 holding 0, and
  its times step by the unit time;
- each hydrograph method's peak row is the maximum of its composed curve where
  the point has an upstream inflow (else of its own), at the time of the first
  maximum; the formula rows have no time or volume;
- composed = own + routed inflow, added in single precision.

    check_csv_tables.py RUVEN EXAMPLES_DIR DATA_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

import numpy as np
import pandas as pd

COLUMNS = {
    "peaks": ["point", "method", "rainfall_index", "return_period_yr", "rainfall_label", "peak_m3s",
              "time_of_peak_h", "volume_million_m3"],
    "hydrographs": ["point", "method", "rainfall_index", "return_period_yr", "rainfall_label", "kind", "time_h",
                    "discharge_m3s"],
    "rainfall": ["point", "rainfall_index", "return_period_yr", "rainfall_label", "step", "time_start_h",
                 "time_end_h", "rain_mm", "effective_mm"],
    "unit-hydrographs": ["point", "method", "time_h", "ordinate_m3s_per_mm"],
    "inflow": ["point", "method", "rainfall_index", "return_period_yr", "rainfall_label", "time_h", "upstream_m3s",
               "routed_m3s"],
    "warnings": ["point", "warning", "text"],
}
NUMERIC = {"rainfall_index", "return_period_yr", "peak_m3s", "time_of_peak_h", "volume_million_m3", "time_h",
           "discharge_m3s", "step", "time_start_h", "time_end_h", "rain_mm", "effective_mm", "ordinate_m3s_per_mm",
           "upstream_m3s", "routed_m3s"}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def load(folder, base):
    tables = {}
    for name, columns in COLUMNS.items():
        path = os.path.join(folder, f"{base}-{name}.csv")
        with open(path, "rb") as f:
            check(f.read(3) == b"\xef\xbb\xbf", f"{path}: starts with the UTF-8 byte-order mark")
        df = pd.read_csv(path, encoding="utf-8-sig", keep_default_na=False, na_values=[""])
        check(list(df.columns) == columns, f"{path}: columns {list(df.columns)}")
        for c in columns:
            if c in NUMERIC and len(df):
                check(pd.api.types.is_numeric_dtype(df[c]), f"{path}: {c} loads as numbers ({df[c].dtype})")
        tables[name] = df
    return tables


def check_curves(df, keys, time, value, dt_of_point, what):
    for key, g in df.groupby(keys, sort=False):
        t = g[time].to_numpy()
        v = g[value].to_numpy()
        check(t[0] == 0 and v[0] == 0, f"{what} {key}: starts with 0 at t = 0")
        dt = dt_of_point[key[0]]
        check(np.allclose(np.diff(t), dt), f"{what} {key}: times step by {dt} h")


def main():
    ruven, examples, data = sys.argv[1:4]
    work = tempfile.mkdtemp()
    try:
        shutil.copy(os.path.join(examples, "RIVER.DAT"), work)
        shutil.copy(os.path.join(data, "golden", "ONE.DAT"), work)
        env = dict(os.environ, LC_ALL="C", RUVEN_RUN_DATE="2026-12-17")
        run = subprocess.run([ruven, "--csv-bom", "RIVER", "ONE"], cwd=work, env=env, capture_output=True)
        check(run.returncode == 0, f"ruven exit status {run.returncode}: {run.stdout[-400:]!r}")

        for base in ("RIVER", "ONE"):
            t = load(work, base)
            peaks, hyd = t["peaks"], t["hydrographs"]
            check(not peaks["method"].str.contains("  ").any(), f"{base}: method names without padding")
            # the unit time of each point, from its rainfall steps
            dt = {p: float((g["time_end_h"] - g["time_start_h"]).iloc[0]) for p, g in t["rainfall"].groupby("point")}
            check_curves(hyd, ["point", "method", "rainfall_index", "kind"], "time_h", "discharge_m3s", dt,
                         f"{base} hydrograph")
            check_curves(t["unit-hydrographs"], ["point", "method"], "time_h", "ordinate_m3s_per_mm", dt,
                         f"{base} unit hydrograph")
            rain = t["rainfall"]
            check((rain["effective_mm"] <= rain["rain_mm"]).all(), f"{base}: effective rainfall within the rainfall")
            measured = rain["return_period_yr"].isna()
            check((rain["rainfall_label"].notna() == measured).all(),
                  f"{base}: a label exactly where the return period is empty")

            for (p, m, i), g in peaks.groupby(["point", "method", "rainfall_index"], sort=False):
                row = g.iloc[0]
                curves = hyd[(hyd.point == p) & (hyd.method == m) & (hyd.rainfall_index == i)]
                if curves.empty:
                    check(pd.isna(row.time_of_peak_h) and pd.isna(row.volume_million_m3),
                          f"{base} {p} {m} {i}: a formula's row has no time or volume")
                    continue
                kind = "composed" if (curves.kind == "composed").any() else "own"
                c = curves[curves.kind == kind]
                at = int(np.argmax(c.discharge_m3s.to_numpy()))
                check(row.peak_m3s == c.discharge_m3s.iloc[at], f"{base} {p} {m} {i}: peak is the {kind} maximum")
                check(row.time_of_peak_h == c.time_h.iloc[at], f"{base} {p} {m} {i}: time of the first maximum")

            inflow = t["inflow"]
            if base == "RIVER":
                check(len(inflow) > 0, "RIVER: the routed inflow of the first point is listed")
            for (p, m, i), g in inflow.groupby(["point", "method", "rainfall_index"], sort=False):
                sel = (hyd.point == p) & (hyd.method == m) & (hyd.rainfall_index == i) & (hyd.time_h > 0)
                own = hyd[sel & (hyd.kind == "own")].discharge_m3s.to_numpy(np.float32)
                comp = hyd[sel & (hyd.kind == "composed")].discharge_m3s.to_numpy(np.float32)
                routed = g.routed_m3s.to_numpy(np.float32)[: len(own)]
                check(len(comp) == len(own) and np.array_equal(own[: len(routed)] + routed, comp[: len(routed)]),
                      f"{base} {p} {m} {i}: composed = own + routed")

        one = load(work, "ONE")
        storms = one["rainfall"][one["rainfall"].point == "POINT-B"].drop_duplicates("rainfall_index")
        check(list(storms.rainfall_label) == ["STORM 1987", "STORM 1999"], "ONE: measured storms keep their labels")
        design = one["peaks"][one["peaks"].point == "POINT-A"]
        check(sorted(set(design.return_period_yr)) == [50, 100] and design.rainfall_label.isna().all(),
              "ONE: design storms by numeric return period, no label")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print("FAILED:", f)
    print(f"csv tables: {len(failures)} failed checks")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
