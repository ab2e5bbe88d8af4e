#!/usr/bin/env bash
# A run on the street checked through its report lines: the pause corner, then (played by
# --autoplay) a head run whose hops cost energy and a jump off in the drop after its last head;
# and, with no input at all, the run ends on the street by itself.
set -uo pipefail
game=$1 replay=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
play() {  # play NAME ARGS...: a headless run of the street reporting every tick
    local name=$1
    shift
    GAME_DATA_DIR="$out/data_$name" "$game" --headless --scene start --seed 1 --report-every 1 \
        "$@" >"$out/$name.txt" 2>"$out/$name.err" || { echo "$name: exit $?"; return 1; }
    grep '^report' "$out/$name.txt" >"$out/$name.report"
}
play played --frames 1800 --input "$replay" --autoplay || exit 1
play alone --frames 3000 || exit 1
# value RUN NAME TICK: the field NAME of RUN's report at TICK
value() { grep -m1 "^report tick=$3 " "$out/$1.report" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }
check "the pause corner opens the pause screen" '[ "$(value played paused 202)" = 1 ]'
check "the pause corner never dives" '[ "$(value played jumpcount 202)" = "$(value played jumpcount 198)" ]'
check "still paused while the resume waits" '[ "$(value played paused 260)" = 1 ]'
check "resumed by its button" '[ "$(value played paused 300)" = 0 ]'
# The first tick on a second head with the bar below full, and the first jump off after it.
read -r hop _ jumps_at < <(awk '/^report/ {
    for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
    if (!hop && f["state"] == 2 && f["headcount"] >= 2 && f["energy"] < 100) {
        hop = f["tick"]; print hop, f["energy"], f["jumpcount"] }
}' "$out/played.report" | head -1)
check "a held press hops along a line at an energy cost" '[ -n "${hop:-}" ]'
if [ -n "${hop:-}" ]; then
    off=$(awk -v from="$hop" -v jumps="$jumps_at" '/^report/ {
        for (i = 2; i <= NF; ++i) { split($i, kv, "="); f[kv[1]] = kv[2] }
        if (f["tick"] > from && f["state"] == 3) fell = 1
        if (fell && f["state"] == 1 && f["jumpcount"] > jumps) { print f["tick"]; exit } }' "$out/played.report")
    check "let go in the drop after the last head: a jump off" '[ -n "$off" ]'
    check "the energy comes back off the heads" \
        'awk "BEGIN {exit !($(value played energy $((off + 20))) > $(value played energy $off))}"'
fi
check "alone, the run ends on the street" '[ "$(value alone endgame 3000)" = 1 ] && [ "$(value alone state 3000)" = 80 ]'
grep -iE 'error|assert' "$out/played.err" "$out/alone.err" && { echo "FAILED: error lines"; fail=1; }
[ $fail -eq 0 ] && echo "the replayed run behaves"
exit $fail
