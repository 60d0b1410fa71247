#!/usr/bin/env bash
# Whether the float elementary functions (src/core/fmath.h) give the same bits
# in the Windows build (MinGW-w64's C library, under Wine) as in the Linux
# build (glibc): builds tests/windows/fmath_probe.cpp for both, runs both and
# counts the differing results per function. Exits 1 when any differ.
# Not part of tests/windows/run.sh: the decks there compare whole outputs; this
# looks at the functions alone, far beyond the arguments of the golden decks.
set -euo pipefail
cd "$(dirname "$0")/../.."
work="$(mktemp -d)"
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
flags=(-std=c++20 -O2 -ffp-contract=off -fno-fast-math -Isrc)
g++ "${flags[@]}" tests/windows/fmath_probe.cpp -o "$work/probe"
x86_64-w64-mingw32-g++-posix "${flags[@]}" -static tests/windows/fmath_probe.cpp -o "$work/probe.exe"
"$work/probe" >"$work/linux.txt"
wine_bin="$(command -v wine64 || echo /usr/lib/wine/wine64)"
"$wine_bin" "$work/probe.exe" 2>/dev/null | tr -d '\r' >"$work/windows.txt"
# Line by line: the function's name, then whether the results differ.
paste -d '|' "$work/linux.txt" "$work/windows.txt" | awk -F'|' '
  { split($1, a, " "); n[a[1]]++; if ($1 != $2) d[a[1]]++ }
  END { bad = 0; for (f in n) { printf "%-7s %7d of %8d results differ\n", f, d[f], n[f]; if (d[f]) bad = 1 } exit bad }'
