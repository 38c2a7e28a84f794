#!/usr/bin/env bash
# Time of one day command of the desktop program, from the click on a day to
# the first paint of its output window, with the bundled event files and
# with a generated corpus of 100,000 lines (bench/make_corpus.py).
#
#   bench/report_bench.sh [build-dir] [runs]
#
# Builds the target almavox_report_bench in the build directory (default
# build/) and runs it on Qt's offscreen platform unless QT_QPA_PLATFORM says
# otherwise. Each run gets a private home, settings and runtime folder. The
# target for the large corpus is 50 ms (median).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-20}"
target_ms=50

cmake --build "$build" -j2 --target almavox_report_bench >/dev/null
program="$build/bin/almavox_report_bench"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run" "$scratch/home" "$scratch/empty"
chmod 700 "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" TZ="${TZ:-EST5EDT}"

echo "bundled data:"
# The offscreen platform's notes on window hints are noise here.
quiet() { grep -v 'does not support' >&2 || true; }
(cd "$scratch/empty" && KLDDIR="$root/data" "$program" "$runs" 7/4/1994 2> >(quiet))

python3 "$root/bench/make_corpus.py" --out "$scratch/corpus" --lines 100000 >/dev/null 2>&1
echo "corpus of 100,000 lines:"
line="$(cd "$scratch/empty" && KLDDIR="$scratch/corpus" "$program" "$runs" 7/4/1994 2> >(quiet))"
echo "$line"
median="$(sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' <<<"$line")"
if awk -v m="$median" -v t="$target_ms" 'BEGIN { exit !(m > t) }'; then
  echo "median above the target of $target_ms ms" >&2
  exit 1
fi
