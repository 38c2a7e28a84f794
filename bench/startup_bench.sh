#!/usr/bin/env bash
# Start-up time of the desktop program: from launching the process to the
# first paint of its main window, on Qt's offscreen platform by default.
#
#   bench/startup_bench.sh [build-dir] [runs]
#
# Builds the target almavox_startup_bench in the build directory (default
# build/), which runs the program's own start-up and prints the wall-clock
# time of the first paint; each run gets a private runtime, home and settings
# folder so it neither meets a running copy nor reads the user's settings.
# Prints the minimum, median and maximum in milliseconds; the target is 150.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-20}"
target_ms=150

cmake --build "$build" -j2 --target almavox_startup_bench >/dev/null
program="$build/bin/almavox_startup_bench"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/run" "$scratch/home"
chmod 700 "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/run" HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

# One unmeasured run warms the disk cache and the font cache.
(cd "$scratch" && "$program" >/dev/null 2>&1)

times=()
for ((i = 0; i < runs; i++)); do
  start="${EPOCHREALTIME/./}"  # microseconds, without starting a process
  painted_ns="$(cd "$scratch" && "$program" 2>/dev/null)"
  times+=("$(((painted_ns / 1000 - start)))")
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
count=${#sorted[@]}
ms() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
median=${sorted[$((count / 2))]}
echo "almavox start to first paint ($QT_QPA_PLATFORM, $count runs):" \
  "min $(ms "${sorted[0]}") ms, median $(ms "$median") ms, max $(ms "${sorted[$((count - 1))]}") ms" \
  "(target $target_ms ms)"
if ((median > target_ms * 1000)); then
  echo "median above the target" >&2
  exit 1
fi
