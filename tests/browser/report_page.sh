#!/usr/bin/env bash
# Browser check of the report page: runs ruven --report on the example deck,
# its storm durations swept over 1 to 48 h, and checks the page in headless
# Chromium on screen and at A4 print size (check_report.py): text sizes,
# overlapping texts, the drawn peaks and critical durations against the
# tables and the curve colours.
#
#   tests/browser/report_page.sh [BUILD_DIR]   (default: build; configured and built if needed)
#
# Installs what it needs when it is missing (scripts/setup browser: chromium,
# a Korean font, PIL, poppler's pdftoppm for the printed pages). The
# screenshot and the printed pages are kept in BUILD_DIR/report-page/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

"$root/scripts/setup" browser

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target ruven -j"$(nproc)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/RIVER.DAT" "$root/examples/RIVER-depths.csv" "$work/"
if ! (cd "$work" && RUVEN_RUN_DATE=2026-12-17 "$build/ruven" --durations=1-48 --depths=RIVER-depths.csv --report RIVER \
        >/dev/null) || [ ! -s "$work/RIVER.html" ]; then
  echo "browser: ruven --durations=1-48 --depths=RIVER-depths.csv --report RIVER wrote no page"
  echo "browser: 0 passed, 1 failed"
  exit 1
fi
keep="$build/report-page"
rm -rf "$keep"
mkdir -p "$keep"
cp "$work/RIVER.html" "$keep/"
/usr/bin/python3 "$root/tests/browser/check_report.py" "$work/RIVER.html" "$work" "$keep"
