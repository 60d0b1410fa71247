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

# The programs and the package.
if [ $# -ge 1 ]; then
  build="$1"
  case "$build" in /*) ;; *) build="$PWD/$build" ;; esac
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
else
  build="$root/build/release"
  (cd "$root" && cmake --preset release >/dev/null) || exit 1
fi
cmake --build "$build" -j"$(nproc)" --target ruven ruven-view ruven_man_page >/dev/null || exit 1
rm -f "$build"/ruven_*.deb
(cd "$build" && cpack -G DEB >/dev/null) || exit 1

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/ruven_${version}_$(dpkg --print-architecture).deb"
check "the package is named $(basename "$deb")" test -f "$deb"
[ -f "$deb" ] || finish
depends="$(dpkg-deb -f "$deb" Depends)"
check "dpkg-shlibdeps named the C and C++ libraries ($depends)" \
  grep -q 'libc6 (>=.*libstdc++6 (>=' <<<"$depends"

# Installed as a user installs it; removed on every way out.
if installed || [ -e /usr/bin/ruven ]; then
  echo "package: ruven is already installed here; remove it first (apt-get remove ruven)" >&2
  failed=$((failed + 1))
  finish
fi
work="$(mktemp -d)"
remove_package() {
  $SUDO apt-get remove -y -qq ruven >"$work/remove.log" 2>&1 || cat "$work/remove.log" >&2
  rm -rf "$work"
}
trap remove_package EXIT
if ! $SUDO apt-get install -y -qq "$deb" >"$work/install.log" 2>&1; then
  # A dependency not yet on the machine needs the package lists.
  $SUDO apt-get update -qq >/dev/null 2>&1
  $SUDO apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 || cat "$work/install.log" >&2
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
for f in console.txt RIVER.OUT RIVER.SUM RIVER.SCR ANNOT.OUT ANNOT.SUM ANNOT.SCR view.txt RIVERAA.svg; do
  check "$f of the installed programs is the build tree's" cmp "$work/installed/$f" "$work/built/$f"
done

# Removed: nothing of it is left.
trap - EXIT
remove_package
check "apt-get removed the package" not_installed
check "no installed file is left" test ! -e /usr/bin/ruven -a ! -e /usr/share/doc/ruven -a ! -e /usr/share/man/man1/ruven.1.gz
finish
