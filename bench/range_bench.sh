#!/usr/bin/env bash
# A range of reports over the bundled data in every form: a year in text,
# agenda, JSON and iCalendar, ten years in iCalendar, and the peak memory of
# one year against a hundred (which must not grow with the range: the days
# are streamed).
#
#   bench/range_bench.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
cmake --build "$build" -j2 --target kld >/dev/null
kld="$build/bin/kld"
export KLDDIR="$root/data" TZ=EST5EDT
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

# Seconds and peak resident kilobytes of one run, its output thrown away.
measure() {
  /usr/bin/time -f '%e %M' -o "$scratch/time" "$kld" "$@" >/dev/null
  cat "$scratch/time"
}

printf '%-28s %10s %12s %14s\n' "range" "seconds" "ms per day" "peak RSS (KB)"
row() {
  local label=$1 days=$2
  shift 2
  read -r seconds kb < <(measure --days "$days" "$@")
  printf '%-28s %10s %12.2f %14s\n' "$label" "$seconds" \
    "$(echo "$seconds * 1000 / $days" | bc -l)" "$kb"
}
for format in text agenda json ics; do
  row "1 year, $format" 365 -d 1/1/2027 --format "$format"
done
row "10 years, ics" 3653 -d 1/1/2027 --format ics
row "100 years, text" 36524 -d 1/1/2000 --format text
row "100 years, json" 36524 -d 1/1/2000 --format json
