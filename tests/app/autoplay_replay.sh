#!/usr/bin/env bash
# --autoplay keeps the runner alive, and its --record replay plays the very same run again.
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
run() { GAME_DATA_DIR="$out/data" "$game" --headless --scene start --seed 1 --frames 1800 --report-every 300 "$@" 2>"$out/err.txt" | grep '^report'; }
run --autoplay --record "$out/recorded.txt" >"$out/played.txt" || { echo "autoplay run failed"; exit 1; }
run --input "$out/recorded.txt" >"$out/replayed.txt" || { echo "replay failed"; exit 1; }
diff "$out/played.txt" "$out/replayed.txt" || { echo "the replay is not the same run"; exit 1; }
last=$(tail -1 "$out/played.txt")
case "$last" in *" endgame=0 "*) ;; *) echo "autoplay did not keep the runner alive: $last"; exit 1;; esac
presses=$(grep -c ' down ' "$out/recorded.txt")
[ "$presses" -gt 10 ] || { echo "only $presses presses recorded"; exit 1; }
echo "autoplay: $presses presses, runner alive at tick 1800, replay identical"
