#!/usr/bin/env bash
# The Windows executables under Wine: builds ruven.exe and ruven-view.exe with
# MinGW-w64 (cmake/mingw-w64-x86_64.cmake) into BUILD_DIR (build/windows),
# then runs, each in a fresh folder as the Linux golden tier does (the
# dialogue answered "NAME", "Y" and an empty line, the run date fixed to
# 2026-12-17, the C locale):
#   - every deck of tests/data/golden: NAME.OUT, NAME.SUM, NAME.SCR and the
#     console must be byte for byte the expected files beside NAME.DAT, the
#     exit status 1 for a deck that stops and 0 otherwise, nothing on the
#     standard error;
#   - the example deck examples/RIVER.DAT: its files must be those the Linux
#     build writes (LINUX_BUILD_DIR, default build; built here if needed);
#   - the example deck with a Korean title and point name, in EUC-KR and in
#     UTF-8, run with --csv and --utf8 and its script viewed: every file and
#     the console as the Linux build writes them (the Korean code conversions
#     of each system);
#   - three golden decks run at once in one folder: the folder lock keeps
#     their exchange files apart, so each writes its expected report,
#     summary and script (the console of a run that waited says so);
#   - ruven-view.exe --html on the golden RIVER.SCR: the pictures, the page and
#     the list of written files must be those of the Linux viewer.
# Prints "windows: N passed, M failed" and exits non-zero on any failure.
# Needs g++-mingw-w64-x86-64 and wine (scripts/setup windows). Wine runs in a
# temporary prefix of its own, removed at the end; its first start (creating
# the prefix) takes most of the time.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$PWD"
build="${1:-build/windows}"
linux_build="${LINUX_BUILD_DIR:-build}"
jobs="${JOBS:-6}"

for tool in x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-objdump wine; do
  command -v "$tool" >/dev/null || { echo "windows: $tool not found (scripts/setup windows)" >&2; exit 2; }
done

# build/windows is the folder of the windows preset (its generator and build
# type); another folder is configured with the toolchain file alone.
if [[ "$(realpath -m "$build")" == "$root/build/windows" ]]; then
  cmake --preset windows >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
cmake --build "$build" -j"$jobs" --target ruven ruven-view >/dev/null
cmake -S . -B "$linux_build" >/dev/null
cmake --build "$linux_build" -j"$jobs" --target ruven ruven-view >/dev/null
ruven_exe="$(cd "$build" && pwd)/ruven.exe"
view_exe="$(cd "$build" && pwd)/ruven-view.exe"
ruven_linux="$(cd "$linux_build" && pwd)/ruven"
view_linux="$(cd "$linux_build" && pwd)/ruven-view"
# Windows executables ("MZ"), linked statically: they load no DLL of the
# compiler (libstdc++-6.dll, libgcc_s_seh-1.dll, libwinpthread-1.dll), which
# a user's machine does not have.
for f in "$ruven_exe" "$view_exe"; do
  [[ "$(head -c 2 "$f")" == MZ ]] || { echo "windows: $f is no Windows executable" >&2; exit 1; }
  if x86_64-w64-mingw32-objdump -p "$f" | grep -i "DLL Name: *lib"; then
    echo "windows: $f needs the compiler's DLLs above" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
export WINEPREFIX="$work/prefix"
export WINEDEBUG=-all
# No downloads of Mono or Gecko when the prefix is made: the program needs neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
# The 64-bit loader itself: the wine launcher warns on standard error when the
# 32-bit half is not installed, which the checks of standard error would take
# for the program's.
wine_bin="$(command -v wine64 || true)"
[[ -n "$wine_bin" ]] || wine_bin=/usr/lib/wine/wine64
[[ -x "$wine_bin" ]] || wine_bin="$(command -v wine)"
cleanup() {
  WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
"$wine_bin" wineboot --init >/dev/null 2>&1 || true
wineserver -w 2>/dev/null || true

passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAIL: $*"
}

# Runs the deck NAME.DAT in folder DIR with executable EXE (through Wine when
# the second argument is "wine"); NAME.console, .err and .status land there.
run_deck() {
  local dir="$1" name="$2" how="$3" status=0
  if [[ "$how" == wine ]]; then
    (cd "$dir" && printf '%s\nY\n\n' "$name" |
      env RUVEN_RUN_DATE=2026-12-17 LC_ALL=C "$wine_bin" "$ruven_exe" >"$name.console" 2>.err) || status=$?
  else
    (cd "$dir" && printf '%s\nY\n\n' "$name" |
      env RUVEN_RUN_DATE=2026-12-17 LC_ALL=C "$ruven_linux" >"$name.console" 2>.err) || status=$?
  fi
  echo "$status" >"$dir/.status"
}

# The golden tier.
for deck in tests/data/golden/*.DAT; do
  name="$(basename "$deck" .DAT)"
  dir="$work/golden-$name"
  mkdir -p "$dir"
  cp "$deck" "$dir/"
  run_deck "$dir" "$name" wine
  ok=1
  for ext in OUT SUM SCR console; do
    if ! cmp -s "$dir/$name.$ext" "tests/data/golden/$name.$ext"; then
      fail "$name.$ext differs from tests/data/golden/$name.$ext ($(cmp "$dir/$name.$ext" "tests/data/golden/$name.$ext" 2>&1 | head -1))"
      ok=0
    fi
  done
  expected_status=0
  [[ "$(tail -n 1 "tests/data/golden/$name.console")" == "Stop - Program terminated." ]] && expected_status=1
  if [[ "$(cat "$dir/.status")" != "$expected_status" ]]; then
    fail "$name: exit status $(cat "$dir/.status"), expected $expected_status"
    ok=0
  fi
  if [[ -s "$dir/.err" ]]; then
    fail "$name: wrote to standard error: $(head -c 300 "$dir/.err")"
    ok=0
  fi
  ((ok)) && pass
done

# The example deck against the Linux build.
mkdir -p "$work/example-windows" "$work/example-linux"
cp examples/RIVER.DAT "$work/example-windows/"
cp examples/RIVER.DAT "$work/example-linux/"
run_deck "$work/example-windows" RIVER wine
run_deck "$work/example-linux" RIVER linux
ok=1
for f in RIVER.OUT RIVER.SUM RIVER.SCR RIVER.console .status .err; do
  if ! cmp -s "$work/example-windows/$f" "$work/example-linux/$f"; then
    fail "examples/RIVER.DAT: $f of the Windows build differs from the Linux build's"
    ok=0
  fi
done
((ok)) && pass

# Korean texts through both builds: the example deck with a Korean title and
# point name, in EUC-KR (KOR) and in UTF-8 (KORU, converted when read).
for side in windows linux; do
  dir="$work/korean-$side"
  mkdir -p "$dir"
  { printf '\xc7\xd1\xb0\xad \xc0\xaf\xbf\xaa \xbc\xb3\xb0\xe8\xc8\xab\xbc\xf6\xb7\xae\r\n'  # 한강 유역 설계홍수량
    printf 'SITE-1 \xb4\xf1\r\n'                                                                    # SITE-1 댐
    tail -n +3 examples/RIVER.DAT; } >"$dir/KOR.DAT"
  iconv -f CP949 -t UTF-8 "$dir/KOR.DAT" >"$dir/KORU.DAT"
  if [[ "$side" == windows ]]; then
    (cd "$dir" && env RUVEN_RUN_DATE=2026-12-17 LC_ALL=C "$wine_bin" "$ruven_exe" --csv --utf8 KOR KORU >console 2>err &&
      "$wine_bin" "$view_exe" --html KOR.SCR KORU.SCR >>console 2>>err) || echo "exit $?" >>"$dir/err"
  else
    (cd "$dir" && env RUVEN_RUN_DATE=2026-12-17 LC_ALL=C "$ruven_linux" --csv --utf8 KOR KORU >console 2>err &&
      "$view_linux" --html KOR.SCR KORU.SCR >>console 2>>err) || echo "exit $?" >>"$dir/err"
  fi
done
# The title in UTF-8 (한강) on the console and the page, the reports of both decks the same.
korean=$'\xed\x95\x9c\xea\xb0\x95'
if ! grep -q "$korean" "$work/korean-linux/console" || ! grep -q "$korean" "$work/korean-linux/KOR.html" ||
  ! cmp -s "$work/korean-linux/KOR.OUT" "$work/korean-linux/KORU.OUT"; then
  fail "Korean texts: the Linux build does not show the Korean title in UTF-8 or reads the UTF-8 deck otherwise"
elif ! diff -r -x TMP-RUVE.LCK "$work/korean-windows" "$work/korean-linux" >"$work/korean.diff"; then
  fail "Korean texts: the Windows build's files differ from the Linux build's: $(head -c 600 "$work/korean.diff")"
else
  pass
fi

# Three decks at once in one folder, each waiting for the others' exchange
# files to be gone.
together=(MANY RIVER DENS)
dir="$work/together"
mkdir -p "$dir"
pids=()
for name in "${together[@]}"; do
  cp "tests/data/golden/$name.DAT" "$dir/"
  (cd "$dir" && printf '%s\nY\n\n' "$name" |
    env RUVEN_RUN_DATE=2026-12-17 LC_ALL=C "$wine_bin" "$ruven_exe" >"$name.console" 2>"$name.err") &
  pids+=($!)
done
ok=1
for pid in "${pids[@]}"; do wait "$pid" || { ok=0; fail "decks at once: a run ended with an error"; }; done
for name in "${together[@]}"; do
  for ext in OUT SUM SCR; do
    if ! cmp -s "$dir/$name.$ext" "tests/data/golden/$name.$ext"; then
      fail "decks at once: $name.$ext differs from tests/data/golden/$name.$ext"
      ok=0
    fi
  done
done
if ls "$dir" | grep -q '^TMP-RUVE\.T'; then
  fail "decks at once: exchange files left in the folder: $(ls "$dir" | grep '^TMP-RUVE\.T' | tr '\n' ' ')"
  ok=0
fi
((ok)) && pass

# The viewer: the pictures and the page of the golden RIVER.SCR.
mkdir -p "$work/view-windows" "$work/view-linux"
for side in windows linux; do
  cp tests/data/golden/RIVER.SCR tests/data/golden/RIVER.SUM "$work/view-$side/"
done
status_windows=0
status_linux=0
(cd "$work/view-windows" && "$wine_bin" "$view_exe" --html RIVER.SCR >.list 2>.err) || status_windows=$?
(cd "$work/view-linux" && "$view_linux" --html RIVER.SCR >.list 2>.err) || status_linux=$?
pictures="$(cd "$work/view-linux" && ls ./*.svg 2>/dev/null | wc -l)"
if ((status_windows != status_linux)) || ((pictures == 0)) ||
  ! diff -r "$work/view-windows" "$work/view-linux" >"$work/view.diff"; then
  fail "ruven-view.exe: pictures or page differ from the Linux viewer's (exit $status_windows, Linux $status_linux): $(head -c 600 "$work/view.diff")"
else
  pass
fi

echo "windows: $passed passed, $failed failed"
((failed == 0))
