#!/usr/bin/env bash
# A long run on the street with every street item owned: the report lines show walkers and the
# scooter rider, bonus holders and a bonus taken, the duck, flying obstacles only from multiplier
# 3 (and avoided), traps only from multiplier 2, the chaser throughout, and no error line.
# The run plays itself (--autoplay).
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
export GAME_DATA_DIR="$out/data"
"$game" --write-save --own 0,1,2,4,5,7,8,9,11,12,14 >"$out/save.txt" 2>&1 || { echo "save: exit $?"; exit 1; }
"$game" --headless --scene start --seed 2 --frames 9000 --report-every 5 --autoplay \
    >"$out/out.txt" 2>"$out/err.txt" || { echo "exit $?"; exit 1; }
grep '^report' "$out/out.txt" >"$out/report.txt"
# count CONDITION: report lines (fields as awk variables) for which CONDITION holds
count() {
    awk "{ for (i = 3; i <= NF; i++) { split(\$i, kv, \"=\"); v[kv[1]] = kv[2] } if ($1) n++ } END { print n + 0 }" \
        "$out/report.txt"
}
fail=0
# expect WHAT CONDITION OP N: the number of lines for which CONDITION holds, compared to N
expect() {
    local n
    n=$(count "$2")
    if ! [ "$n" "$3" "$4" ]; then echo "FAILED: $1 ($n lines with $2)"; fail=1; fi
}
expect "walkers walk the street" 'v["walkers"] > 0' -gt 0
expect "a walker comes next" 'v["nextkind"] ~ /^en(11|31|35|58|59)$/' -gt 0
expect "the scooter rider comes" 'v["nextkind"] == "en29"' -gt 0
expect "bonus holders come" 'v["holders"] > 0' -gt 0
expect "the duck flies" 'v["enfly"] > v["helicopters"]' -gt 0
expect "flying obstacles come" 'v["helicopters"] > 0' -gt 0
expect "no flying obstacle before multiplier 3" 'v["helicopters"] > 0 && v["multiplier"] < 3' -eq 0
expect "obstacles are avoided" 'v["avoidcount"] > 0' -gt 0
expect "traps stand on the street" 'v["misc"] > 0' -gt 0
expect "no trap before multiplier 2" 'v["misc"] > 0 && v["multiplier"] < 2' -eq 0
expect "the chaser is there on every line" 'v["copx"] == "-"' -eq 0
expect "a bonus is taken" 'v["bonus"] != "-"' -gt 0
expect "the multiplier reaches 3" 'v["multiplier"] >= 3' -gt 0
grep -iE 'error|assert' "$out/err.txt" && { echo "FAILED: error lines"; fail=1; }
[ $fail -eq 0 ] && echo "the street run shows every street actor"
exit $fail
