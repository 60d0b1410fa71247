#!/usr/bin/env python3
"""The example deck in a notebook's steps, as a plain script.

Runs examples/RIVER.DAT without writing a file, prints the table of peaks
(point and return period against method), sweeps the Nakayasu unit
hydrograph of the first point over its unit time, and saves the 100-year
flood hydrographs of SITE-1 DAM as a picture where matplotlib is installed.

    PYTHONPATH=build/python /usr/bin/python3 examples/notebook.py [--deck PATH] [--plot FILE.png]
"""
import argparse
import os

import ruven

here = os.path.dirname(os.path.abspath(__file__))
parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
parser.add_argument("--deck", default=os.path.join(here, "RIVER"))
parser.add_argument("--plot", default="RIVER-floods.png")
args = parser.parse_args()

results = ruven.run_deck(args.deck, write_files=False)
print(results.title, "-", len(results.points), "points")

peaks = results.peaks()
try:
    import pandas as pd  # peaks is a data frame with pandas

    pd.set_option("display.float_format", "{:.2f}".format)
    pd.set_option("display.width", 250)
    pd.set_option("display.max_columns", None)
    print(peaks.pivot_table(index=["point", "return_period_yr"], columns="method", values="peak_m3s"))
except ImportError:
    for row in zip(peaks["point"], peaks["method"], peaks["return_period_yr"], peaks["peak_m3s"]):
        print(*row)

# A parameter sweep: the peak of the Nakayasu unit hydrograph of the first
# point for several unit times.
dam = results.points[0]
for dt in (0.5, 1.0, 2.0):
    u = ruven.unit_hydrograph("NAKA", area=dam.area, length=dam.channel_length, dt=dt)
    print("Nakayasu unit hydrograph of %s at dt = %.1f h: peak %.2f m3/s per mm" % (dam.name, dt, max(u)))

try:
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib import font_manager
except ImportError:
    print("matplotlib is not installed (Debian: python3-matplotlib): no plot")
else:
    # The Korean method names need a Korean font (Debian: fonts-nanum).
    if any(f.name == "NanumGothic" for f in font_manager.fontManager.ttflist):
        plt.rcParams["font.family"] = "NanumGothic"
    h = results.hydrographs()
    floods = h[(h.point == dam.name) & (h.return_period_yr == 100)]
    fig, ax = plt.subplots(figsize=(8, 4.5))
    for (method, kind), curve in floods.groupby(["method", "kind"], sort=False):
        if kind == "own" and (floods[(floods.method == method) & (floods.kind == "composed")]).size:
            continue  # below the upstream inflow the composed flood is the point's
        ax.plot(curve.time_h, curve.discharge_m3s, label=method)
    ax.set_xlabel("time from the start of the storm (h)")
    ax.set_ylabel("discharge (m³/s)")
    ax.set_title("%s: 100-year flood hydrographs" % dam.name)
    ax.legend(fontsize=8)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(args.plot, dpi=120)
    print("saved", args.plot)
