#!/usr/bin/env bash
# Browser check of the deck page: runs ruven on the example deck, makes its
# HTML page with ruven-view, renders the page in headless Chromium to a PNG
# and checks the picture (check_png.py): one framed picture per drawing of
# the script, drawn pixels in every plot area, and the colours of the curves.
#
#   tests/browser/run.sh [BUILD_DIR]      (default: build; configured and built if needed)
#
# Installs what it needs when it is missing (scripts/setup browser: chromium,
# a Korean font, PIL). The rendered page is kept as BUILD_DIR/browser-page.png.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac

"$root/scripts/setup" browser

[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target ruven ruven-view -j"$(nproc)" >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/RIVER.DAT" "$work/"
(cd "$work" && printf 'RIVER\nY\n\n' | RUVEN_RUN_DATE=2026-12-17 "$build/ruven" >/dev/null)
"$build/ruven-view" --html "$work/RIVER.SCR" >/dev/null

# Tall enough for the title, the summary table and every drawing (each about
# 700 CSS pixels high in a 1100-pixel wide window).
drawings=$(grep -c '^1 ' "$work/RIVER.SCR" || true)
height=$((600 + drawings * 760))
if ! timeout 180 chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync --disable-dev-shm-usage \
  --hide-scrollbars --force-device-scale-factor=1 --user-data-dir="$work/profile" \
  --screenshot="$work/page.png" --window-size=1100,"$height" "file://$work/RIVER.html" >"$work/chromium.log" 2>&1 \
  || [ ! -s "$work/page.png" ]; then
  cat "$work/chromium.log"
  echo "browser: chromium made no screenshot"
  echo "browser: 0 passed, 1 failed"
  exit 1
fi
cp "$work/page.png" "$build/browser-page.png"
/usr/bin/python3 "$root/tests/browser/check_png.py" "$work/page.png" "$work/RIVER.SCR"
