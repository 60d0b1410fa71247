#!/usr/bin/env bash
# The Debian package as a user gets it: builds the programs, packs them with
# cpack, installs the package with apt-get, runs the installed ruven and
# ruven-view on the example decks it ships and compares every documented file
# and the console with those of the build tree's programs, checks the man
# page and the examples, and removes the package again, so the machine is
# left as it was.
#
#   tests/package/run.sh [BUILD_DIR]   (default: the release preset, build/release)
#
# Runs as root, or with sudo for apt-get. Refuses to start when a ruven
# package or a /usr/bin/ruven is already there (it would replace it and then
# remove it). Needs dpkg-dev (dpkg-shlibdeps finds the package's
# dependencies), ninja-build (the presets' generator) and man-db.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

passed=0
failed=0
check() {  # check NAME COMMAND...: runs the command, counts and names the outcome
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
    echo "ok      $name"
  else
    failed=$((failed + 1))
    echo "FAILED  $name"
  fi
}
finish() {
  echo "package: $passed passed, $failed failed"
  exit $((failed > 0))
}
installed() { dpkg-query -W -f='${Status}' ruven 2>/dev/null | grep -q "install ok installed"; }
not_installed() { ! installed; }

work="$(mktemp -d)"
package_installed_here=false
cleanup() {
  if $package_installed_here; then
    $SUDO apt-get -o DPkg::Lock::Timeout=600 remove -y -qq ruven >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The programs and the package; a step that fails shows its output.
quiet() {  # quiet LOG COMMAND...
  local log="$1"
  shift
  "$@" >"$log" 2>&1 && return
  cat "$log" >&2
  echo "FAILED  $*"
  failed=$((failed + 1))
  finish
}
if [ $# -ge 1 ]; then
  build="$1"
  case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
  [ -f "$build/CMakeCache.txt" ] || quiet "$work/configure.log" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release
else
  build="$root/build/release"
  quiet "$work/configure.log" cmake -S "$root" --preset release
fi
quiet "$work/build.log" cmake --build "$build" -j"$(nproc)" --target ruven ruven-view ruven_man_page
rm -f "$build"/ruven_*.deb
quiet "$work/cpack.log" cpack --config "$build/CPackConfig.cmake" -B "$build" -G DEB

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/ruven_${version}_$(dpkg --print-architecture).deb"
check "the package is named $(basename "$deb")" test -f "$deb"
[ -f "$deb" ] || finish
depends="$(dpkg-deb -f "$deb" Depends)"
check "dpkg-shlibdeps named the C and C++ libraries ($depends)" \
  grep -q 'libc6 (>=.*libstdc++6 (>=' <<<"$depends"
# The workbook library is loaded for --xlsx only: recommended, not required.
if grep -q '^RUVEN_XLSX:BOOL=ON' "$build/CMakeCache.txt" && grep -q '^XLSXWRITER_FOUND:INTERNAL=1' "$build/CMakeCache.txt"; then
  recommends="$(dpkg-deb -f "$deb" Recommends)"
  check "the package recommends the workbook library ($recommends)" grep -q 'libxlsxwriter4' <<<"$recommends"
fi

# Installed as a user installs it; removed on every way out.
if installed || [ -e /usr/bin/ruven ]; then
  echo "package: ruven is already installed here; remove it first (apt-get remove ruven)" >&2
  failed=$((failed + 1))
  finish
fi
package_installed_here=true
if ! $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" >"$work/install.log" 2>&1; then
  # A dependency not yet on the machine needs the package lists.
  $SUDO apt-get update -qq >/dev/null 2>&1
  $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y -qq "$deb" >"$work/install.log" 2>&1 || cat "$work/install.log" >&2
fi
check "apt-get installed the package" installed
[ -x /usr/bin/ruven ] || finish

check "the installed ruven has the build's version" \
  cmp -s <(/usr/bin/ruven --version) <("$build/ruven" --version)
check "the example decks are installed" \
  test -f /usr/share/doc/ruven/examples/ANNOT.DAT -a -f /usr/share/doc/ruven/examples/RIVER.DAT
check "the README is installed" test -f /usr/share/doc/ruven/README.md
check "man finds the page ($(man -w ruven 2>&1))" test "$(man -w ruven 2>/dev/null)" = /usr/share/man/man1/ruven.1.gz
check "the man page reads (its OPTIONS name --durations=LIST)" \
  bash -c 'MANWIDTH=80 man -P cat ruven 2>/dev/null | grep -q -- "--durations=LIST"'

# The installed programs on the installed decks, the build tree's on the
# source's: the same console, exit status, report, summary, script and
# pictures, byte for byte.
run_decks() {  # run_decks DIR RUVEN RUVEN-VIEW DECK-FOLDER
  mkdir -p "$1"
  cp "$4/ANNOT.DAT" "$4/RIVER.DAT" "$1/"
  (cd "$1" && RUVEN_RUN_DATE=2026-12-17 LC_ALL=C "$2" RIVER ANNOT >console.txt 2>&1; echo "exit $?" >>console.txt)
  (cd "$1" && "$3" RIVER ANNOT >view.txt 2>&1; echo "exit $?" >>view.txt)
}
run_decks "$work/installed" /usr/bin/ruven /usr/bin/ruven-view /usr/share/doc/ruven/examples
run_decks "$work/built" "$build/ruven" "$build/ruven-view" "$root/examples"
check "the decks ran to their end" grep -qx "exit 0" "$work/installed/console.txt"
for f in console.txt RIVER.OUT RIVER.SUM RIVER.SCR ANNOT.OUT ANNOT.SUM ANNOT.SCR; do
  check "$f of the installed ruven is the build tree's" cmp "$work/installed/$f" "$work/built/$f"
done
check "the pictures of the installed ruven-view are the build tree's ($(ls "$work/built"/*.svg | wc -l) SVG)" \
  diff -r "$work/installed" "$work/built"

# Removed: nothing of it is left.
package_installed_here=false
$SUDO apt-get -o DPkg::Lock::Timeout=600 remove -y -qq ruven >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
check "apt-get removed the package" not_installed
check "no installed file is left" test ! -e /usr/bin/ruven -a ! -e /usr/share/doc/ruven -a ! -e /usr/share/man/man1/ruven.1.gz
finish
