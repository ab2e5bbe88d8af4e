#!/usr/bin/env bash
# Runs into each special world and back, each from a save owning the one bonus holder that leads
# there: the void (the portal), space (the UFO; the invaders come once, 31 of them, and clearing
# them pays the stage clear), the paper world (the school bus), the drawing world (the pencil) and
# the butterfly world; where autoplay keeps landing it stops, so the run falls back to earth.
# Each world plays its own music with the energy bar hidden; earth has "zloop1" and the bar
# again. No error line.
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail=0
# play NAME ROW ARGS...: a run from a save owning shop row ROW; its report lines in NAME.txt
play() {
    local name=$1 row=$2
    shift 2
    export GAME_DATA_DIR="$out/$name-data"
    "$game" --write-save --own "$row" >"$out/$name-save.txt" 2>&1 || { echo "$name save: exit $?"; fail=1; }
    "$game" --headless --scene start --seed 1 --report-every 5 "$@" \
        >"$out/$name-out.txt" 2>"$out/$name-err.txt" || { echo "$name: exit $?"; fail=1; }
    grep '^report' "$out/$name-out.txt" >"$out/$name.txt"
    grep -iE 'error|assert' "$out/$name-err.txt" "$out/$name-out.txt" && { echo "FAILED: $name error lines"; fail=1; }
}
# count NAME CONDITION: report lines of NAME (fields as awk variables) for which CONDITION holds
count() {
    awk "{ for (i = 3; i <= NF; i++) { split(\$i, kv, \"=\"); v[kv[1]] = kv[2] } if ($2) n++ } END { print n + 0 }" \
        "$out/$1.txt"
}
# expect NAME WHAT CONDITION OP N
expect() {
    local n
    n=$(count "$1" "$3")
    if ! [ "$n" "$4" "$5" ]; then echo "FAILED: $1: $2 ($n lines with $3)"; fail=1; fi
}
# worlds NAME: the worlds the run went through, in order ("1 11 1")
worlds() {
    awk '{ for (i = 3; i <= NF; i++) { split($i, kv, "="); if (kv[1] == "bgnow" && kv[2] != last) { printf "%s%s", sep, kv[2]; sep = " "; last = kv[2] } } } END { print "" }' \
        "$out/$1.txt"
}
# visits NAME WANT: the run went through WANT
visits() {
    local w
    w=$(worlds "$1")
    case " $w " in *" $2 "*) ;; *) echo "FAILED: $1: worlds '$w', wanted '$2'"; fail=1 ;; esac
}
# Every world's music and bar: earth "zloop1" with the bar, the others their own without it.
worldlook() {
    expect "$1" "earth plays zloop1 with the bar" 'v["bgnow"] <= 10 && v["tick"] > 60 && (v["music"] != "zloop1" || v["energybar"] != 1)' -eq 0
    expect "$1" "the special world plays $2 without the bar" "v[\"bgnow\"] == $3 && v[\"transition\"] != \"back2earth\" && (v[\"music\"] != \"$2\" || v[\"energybar\"] != 0)" -eq 0
}

play void 15 --frames 2600 --autoplay-until 1400
visits void "1 11 1"
expect void "the portal takes the runner" 'v["transition"] == "portal"' -gt 0
expect void "void balls are made" 'v["bgnow"] == 11 && v["balls"] > 50' -gt 0
expect void "the fall brings it back" 'v["transition"] == "back2earth"' -gt 0
worldlook void zloop5 11

play space 13 --frames 3300 --autoplay
visits space "1 12 1"
expect space "the UFO takes the runner" 'v["transition"] == "ufo"' -gt 0
expect space "it arrives from above" 'v["transition"] == "arrival"' -gt 0
expect space "31 invaders come" 'v["invaders"] == 31' -gt 0
expect space "never more" 'v["invaders"] > 31' -eq 0
expect space "the stage clear pops" 'v["lastpop"] == "popstageclear"' -gt 0
worldlook space zloop3 12

play bus 3 --frames 1800 --autoplay-until 1300
visits bus "1 13 1"
expect bus "the bus takes the runner" 'v["transition"] == "bus"' -gt 0
expect bus "the ride zooms in" 'v["transition"] == "bus" && v["zoom"] > 0.6' -gt 0
worldlook bus zloop4 13

play pencil 10 --frames 1600 --autoplay-until 1100
visits pencil "1 14 1"
expect pencil "the pencil takes the runner" 'v["transition"] == "pencil"' -gt 0
expect pencil "twenty pencils stand" 'v["bgnow"] == 14 && v["pencils"] >= 20' -gt 0
worldlook pencil zloop2 14

play butterflies 6 --frames 1800 --autoplay-until 1300
visits butterflies "1 15 1"
expect butterflies "the butterflies take the runner" 'v["transition"] == "butterflies"' -gt 0
expect butterflies "twenty butterflies fly" 'v["bgnow"] == 15 && v["butterflies"] >= 20' -gt 0
worldlook butterflies zloop6 15

[ $fail -eq 0 ] && echo "the runs go to every special world and back"
exit $fail
