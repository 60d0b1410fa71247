#!/usr/bin/env bash
# Remakes docs/RIVERAA.svg, the picture shown in the README: the flood
# drawing of rainfall 1 of the example deck, as ruven-view draws it from the
# script that ruven writes for examples/RIVER.DAT.
#
#   docs/render_example.sh [BUILD_DIR]      (default: build)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target ruven ruven-view -j"$(nproc)" >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$root/examples/RIVER.DAT" "$work/"
(cd "$work" && printf 'RIVER\nY\n\n' | RUVEN_RUN_DATE=2026-12-17 "$build/ruven" >/dev/null)
"$build/ruven-view" "$work/RIVER.SCR" >/dev/null
cp "$work/RIVERAA.svg" "$root/docs/RIVERAA.svg"
echo "docs/RIVERAA.svg"
