#!/usr/bin/env bash
# An hour of play with every frame drawn (see README.md, "The hour"): builds what it needs, writes
# a save that owns every shop row (every bonus, both companions, the five worlds) and plays
# 216,000 autoplayed ticks from it, a new run after each end screen.
#   bench/run/hour.sh [BUILD] [hour_bench options]   e.g. --ticks 36000, --ticks-out FILE
# PASSES=N plays the hour N times (each from a fresh save) and keeps each tick's best.
# BUILD defaults to build/release (configured and built here); another build folder is used as
# it is and needs app/game and bench/run/hour_bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=build/release
if [ $# -gt 0 ] && [ "${1#--}" = "$1" ]; then build=$1; shift; fi
if [ "$build" = build/release ]; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/release --target hour_bench -j "${JOBS:-6}" >/dev/null
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# SDL's software drawing is timed apart and left out of the engine's figures, so a small frame
# keeps the hour short without changing what the engine does (--size 960x540 for the game's own).
size=(--size 192x108)
for a in "$@"; do [ "$a" = --size ] && size=(); done
# Each pass from a fresh save that owns every shop row: a run's save (best score, coins) would
# change the next.
pass() {
  rm -rf "$work/data" && mkdir "$work/data"
  GAME_DATA_DIR="$work/data" "$build/app/game" --write-save --own "$(seq -s, 0 15)" >/dev/null 2>&1
  GAME_DATA_DIR="$work/data" SDL_AUDIODRIVER=dummy "$build/bench/run/hour_bench" "${size[@]}" "$@" \
    2>/dev/null
}
best=()
for ((i = 1; i < ${PASSES:-1}; ++i)); do
  pass "$@" --ticks-out "$work/pass$i" >/dev/null
  best+=(--best-of "$work/pass$i")
done
pass "$@" "${best[@]}"
