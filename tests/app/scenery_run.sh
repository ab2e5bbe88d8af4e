#!/usr/bin/env bash
# A run on the street kept alive for 1,800 ticks by --autoplay, then left to crash. Checked:
# screenshots every 300 ticks show the street and the fence's rails without a gap and no wide
# stretch of open sky among the houses and trees; the scenery pieces stay bounded; after the
# crash, with the camera still, their number does not grow over 600 ticks.
set -uo pipefail
game=$1 checker=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
run() { GAME_DATA_DIR="$out/data" "$game" --headless --scene start --seed 1 --autoplay-until 1800 "$@"; }
run --frames 3600 --report-every 10 >"$out/out.txt" 2>"$out/err.txt" || { echo "exit $?"; exit 1; }
grep '^report' "$out/out.txt" >"$out/report.txt"
value() { grep -m1 "^report tick=$2 " "$out/report.txt" | tr ' ' '\n' | sed -n "s/^$1=//p"; }
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }

for t in 300 600 900 1200 1500 1800; do
    check "alive at $t" '[ "$(value endgame $t)" = 0 ] && [ "$(value state $t)" != 80 ]'
    run --frames $t --screenshot "$out/shot_$t.png" >/dev/null 2>&1
    seen=$("$checker" "$out/shot_$t.png" "$(value camy $t)" "$(value zoom $t)") || { echo "FAILED: shot $t"; fail=1; continue; }
    echo "tick $t: $seen"
    street=${seen#street=}; street=${street%% *}
    rails=${seen#*rails=}; rails=${rails%% *}
    gap=${seen#*gap=}
    check "the street is continuous at $t" '[ "$street" = 0 ]'
    check "the fence is continuous at $t" '[ "$rails" = 0 ]'
    check "houses and trees leave no wide gap at $t" 'awk "BEGIN {exit !($gap < 2.3)}"'
done

most=$(awk '/^report/ {for (i = 1; i <= NF; i++) if ($i ~ /^scenery=/) {split($i, v, "="); if (v[2] > m) m = v[2]}} END {print m + 0}' "$out/report.txt")
echo "most scenery pieces alive: $most"
check "the scenery stays bounded" '[ "$most" -gt 20 ] && [ "$most" -lt 150 ]'

crash=$(awk '/^report/ {split($2, t, "="); split($4, s, "="); if (s[2] == 80) {print t[2]; exit}}' "$out/report.txt")
check "the run crashes once autoplay lets go" '[ -n "$crash" ] && [ "$crash" -gt 1800 ]'
if [ -n "$crash" ]; then
    # The camera eases to a stop behind the sliding runner within three seconds (the crash zoom goes on, which only narrows the view).
    from=$((crash + 180)) to=$((crash + 780))
    check "the camera stands still after the crash" '[ "$(value camx $from)" = "$(value camx $to)" ]'
    grown=$(awk -v a=$from -v b=$to -v base="$(value scenery $from)" '/^report/ {split($2, t, "="); if (t[2] >= a && t[2] <= b) for (i = 1; i <= NF; i++) if ($i ~ /^scenery=/) {split($i, v, "="); if (v[2] > base) n++}} END {print n + 0}' "$out/report.txt")
    echo "after the crash at $crash: $(value scenery $from) pieces at $from, $(value scenery $to) at $to"
    check "no growth while the camera stands still" '[ "$grown" = 0 ]'
fi
grep -iE 'error|assert' "$out/err.txt" && { echo "FAILED: error lines"; fail=1; }
[ $fail -eq 0 ] && echo "the scenery builds itself and stays bounded"
exit $fail
