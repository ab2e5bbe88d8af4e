#!/usr/bin/env bash
# Replays a run on the street and checks what the report lines show of the tap, the head run,
# the energy and the end of the run.
set -uo pipefail
game=$1 replay=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
GAME_DATA_DIR="$out/data" "$game" --headless --scene start --seed 1 --frames 1500 \
    --report-every 2 --input "$replay" >"$out/out.txt" 2>"$out/err.txt" || { echo "exit $?"; exit 1; }
grep '^report' "$out/out.txt" >"$out/report.txt"
# value NAME TICK: the field NAME of the report at TICK
value() { grep -m1 "^report tick=$2 " "$out/report.txt" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }
check "the pause corner opens the pause screen" '[ "$(value paused 202)" = 1 ]'
check "the pause corner never dives" '[ "$(value jumpcount 202)" = "$(value jumpcount 198)" ]'
check "resumed by its button" '[ "$(value paused 236)" = 0 ]'
on_heads=$(awk '/^report/ {split($2,t,"="); split($4,s,"="); if (t[2] >= 252 && t[2] <= 266 && s[2] == 2) n++} END {print n+0}' "$out/report.txt")
check "the dive lands on a head and starts a head run" '[ "$on_heads" -gt 0 ]'
check "the hold hops on to a second head" '[ "$(value headcount 266)" = 2 ]'
check "hopping costs energy" 'awk "BEGIN {exit !($(value energy 266) < 100)}"'
check "released in the drop: a jump off" '[ "$(value state 276)" = 1 ] && [ "$(value jumpcount 276)" -gt "$(value jumpcount 266)" ]'
check "the energy comes back off the heads" 'awk "BEGIN {exit !($(value energy 342) > $(value energy 266))}"'
check "the run ends on the street" '[ "$(value endgame 1500)" = 1 ] && [ "$(value state 1500)" = 80 ]'
grep -iE 'error|assert' "$out/err.txt" && { echo "FAILED: error lines"; fail=1; }
[ $fail -eq 0 ] && echo "the replayed run behaves"
exit $fail
