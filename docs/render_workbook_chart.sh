#!/usr/bin/env bash
# Remakes docs/workbook-chart.png, the picture of the workbook in the README:
# the chart of the 50-year floods at SITE-1 DAM in the workbook ruven writes
# for examples/RIVER.DAT, as a spreadsheet program draws it. LibreOffice Calc
# prints each sheet of the workbook on one PDF page; the chart, framed by its
# grey border, is cut out of the page of SITE-1 DAM.
#
# Needs libreoffice-calc-nogui, poppler-utils and python3-pil (a documentation
# step, not one of the tests).
#
#   docs/render_workbook_chart.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target ruven -j6 >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/RIVER.DAT" "$work/"
(cd "$work" && RUVEN_RUN_DATE=2026-12-17 "$build/ruven" --xlsx RIVER >/dev/null)
# A profile of its own, so a LibreOffice that is open elsewhere is not disturbed.
HOME="$work" soffice --headless \
  --convert-to 'pdf:calc_pdf_Export:{"SinglePageSheets":{"type":"boolean","value":"true"}}' \
  --outdir "$work" "$work/RIVER.xlsx" >/dev/null 2>&1
# Page 2: the sheet of SITE-1 DAM (the summary is page 1).
pdftoppm -r 150 -png -f 2 -l 2 -singlefile "$work/RIVER.pdf" "$work/site1"
/usr/bin/python3 - "$work/site1.png" "$root/docs/workbook-chart.png" <<'EOF'
import sys
from PIL import Image

BORDER = (217, 217, 217)  # the chart area's frame as LibreOffice draws it
page = Image.open(sys.argv[1]).convert("RGB")
w, h = page.size
px = page.load()


def frame_line(first_row, x_from=0, x_to=None):
    """The first row from `first_row` on with a run of frame pixels as long as
    a chart is wide: (row, first and last column of the run)."""
    x_to = w if x_to is None else x_to
    for y in range(first_row, h):
        run = 0
        for x in range(x_from, x_to):
            run = run + 1 if px[x, y] == BORDER else 0
            if run >= 600:
                end = x
                while end + 1 < w and px[end + 1, y] == BORDER:
                    end += 1
                return y, x - run + 1, end
    sys.exit("no chart frame found on the page")


top, left, right = frame_line(0)
# The frame's lower edge: the next such line below the upper one (a line is
# a few pixels thick).
y = top
while px[(left + right) // 2, y] == BORDER:
    y += 1
bottom, _, _ = frame_line(y, left, right + 1)
page.crop((left - 8, top - 8, right + 9, bottom + 9)).save(sys.argv[2], optimize=True)
EOF
echo "docs/workbook-chart.png"
