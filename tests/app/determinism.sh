#!/usr/bin/env bash
# Two headless runs from boot with the same seed and input must print the same report lines
# and write the same screenshot, byte for byte.
set -euo pipefail
game=$1 replay=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
for run in 1 2; do
    GAME_DATA_DIR="$out/data$run" "$game" --headless --seed 11 --frames 360 --report-every 30 \
        --input "$replay" --screenshot "$out/shot$run.png" >"$out/out$run.txt" 2>"$out/err$run.txt"
    grep '^report ' "$out/out$run.txt" >"$out/report$run.txt"
done
lines=$(wc -l <"$out/report1.txt")
[ "$lines" -eq 13 ] || { echo "expected 13 report lines, got $lines"; exit 1; }
diff "$out/report1.txt" "$out/report2.txt" || { echo "report lines differ"; exit 1; }
cmp "$out/shot1.png" "$out/shot2.png" || { echo "screenshots differ"; exit 1; }
echo "identical: $lines report lines and the screenshot"
