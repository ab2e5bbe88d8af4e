#!/usr/bin/env bash
# The companions in a whole run: with every street item owned, seed 5 plays itself into the
# flying robot (it arrives, aims and leaves) and the ride (it strides, stops and lets go); each
# ends, the run goes on at normal speed, and no error line is written.
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
export GAME_DATA_DIR="$out/data"
"$game" --write-save --own 0,1,2,4,5,7,8,9,11,12,14 >"$out/save.txt" 2>&1 || { echo "save: exit $?"; exit 1; }
"$game" --headless --scene start --seed 5 --frames 9000 --report-every 10 --autoplay \
    >"$out/out.txt" 2>"$out/err.txt" || { echo "exit $?"; exit 1; }
grep '^report' "$out/out.txt" >"$out/report.txt"
fail=0
# phases: the companion field's values in the order they came, repeats folded ("- ride1 ride2 -")
phases=$(awk '{ for (i = 3; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "companion" && kv[2] != last) { printf "%s%s", sep, kv[2]; sep = " "; last = kv[2] } } } END { print "" }' \
    "$out/report.txt")
for want in "- robot0 robot1 robot2 -" "- ride1 ride2 -"; do
    case " $phases " in *" $want "*) ;; *) echo "FAILED: companions '$phases', wanted '$want'"; fail=1 ;; esac
done
slow=$(grep -vc 'timescale=1.000' "$out/report.txt")
[ "$slow" -eq 0 ] || { echo "FAILED: $slow report lines not at normal speed"; fail=1; }
grep -iE 'error|assert' "$out/err.txt" "$out/out.txt" && { echo "FAILED: error lines"; fail=1; }
exit $fail
