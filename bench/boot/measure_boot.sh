#!/usr/bin/env bash
# Whole-process start-up: wall time from launch to the first scene (headless, real content) and
# peak memory. Usage: bench/boot/measure_boot.sh [BUILD_DIR] (default build/release; build it
# with ./run or cmake first). Runs five times and prints each run and the median.
set -euo pipefail
build=${1:-build/release}
game="$build/app/game"
[ -x "$game" ] || { echo "no game binary at $game" >&2; exit 1; }
results=()
for i in 1 2 3 4 5; do
  out=$(/usr/bin/time -f "%e %M" -o /dev/stdout "$game" --headless --exit-on-scene agreement 2>/dev/null | tail -1)
  echo "run $i: ${out% *} s wall, peak ${out#* } KiB"
  results+=("$out")
done
printf '%s\n' "${results[@]}" | sort -n | sed -n 3p | awk '{printf "median: %s s wall, %.0f MB peak\n", $1, $2/1024}'
