#!/usr/bin/env bash
# Builds Release and prints the run benchmark's figures (see bench/run/README.md).
#   bench/run/measure.sh [run_bench options]   e.g. --passes 5, --window, --instructions
#   bench/run/measure.sh --record              re-records the replay and its end, then measures
# With --window and no display it runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/setup
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target run_bench >/dev/null

if [ "${1:-}" = "--record" ]; then
  shift
  data=$(mktemp -d)
  GAME_DATA_DIR="$data" build/release/app/game --headless --scene start --seed 1 --frames 7200 \
    --autoplay --record bench/run/run_2min.txt --report-every 7200 2>/dev/null |
    grep '^report' | tail -1 >bench/run/run_2min.end
  rm -rf "$data"
  echo "recorded bench/run/run_2min.txt ($(grep -c ' down ' bench/run/run_2min.txt) presses); it ends on:"
  cat bench/run/run_2min.end
  echo
fi

bench=build/release/bench/run/run_bench
for a in "$@"; do
  if [ "$a" = "--window" ] && [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a "$bench" "$@"
  fi
done
exec "$bench" "$@"
