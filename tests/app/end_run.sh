#!/usr/bin/env bash
# The end of a run, played by the game binary headless: the continue by a rewarded ad (filled,
# never filled, failing loads, closed before its reward), the pop-ups of a replayed run, the end
# screen over two runs from an empty data folder, and a kill during the continue offer.
# Usage: end_run.sh GAME REPLAY_DIR OUT_DIR
set -uo pipefail
game=$1 replays=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }

# play NAME DATA ARGS...: a headless run on the street (seed 1) reporting every tick.
play() {
    local name=$1 data=$2
    shift 2
    GAME_DATA_DIR="$data" "$game" --headless --scene start --seed 1 --report-every 1 "$@" \
        >"$out/$name.out" 2>"$out/$name.err" || { echo "FAILED: $name exits $?"; fail=1; }
    grep '^report' "$out/$name.out" >"$out/$name.txt"
    # Error lines of the engine, assertions and sanitizer reports; none is expected.
    if grep -E '^ERROR|assert|runtime error|AddressSanitizer' "$out/$name.err"; then
        echo "FAILED: $name printed error lines"
        fail=1
    fi
}
# value NAME FIELD TICK: the field at that tick ("" when there is no such line).
value() { grep -m1 "^report tick=$3 " "$out/$1.txt" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# first NAME FIELD VALUE: the first tick at which the field has that value (empty: never).
first() {
    awk -v f="$2" -v v="$3" '{for (i = 2; i <= NF; i++) if ($i == f "=" v) {split($2, t, "="); print t[2]; exit}}' \
        "$out/$1.txt"
}
# ticks NAME FIELD VALUE: how many ticks the field has that value.
ticks() { grep -c " $2=$3 " "$out/$1.txt"; }

# --- A filled ad: crash, offer, continue, overlay, reward, running again ---------------------
GAME_DATA_DIR="$out/fill" "$game" --write-save --own 0 >/dev/null 2>&1
play fill "$out/fill" --frames 3200 --ads fill --input "$replays/replay_endrun.txt"
combo=$(first fill lastpop popscoremessage)
check "the combo banner shows" '[ -n "$combo" ]'
check "its praise and points" '[ "$(value fill praise $((combo + 1)))" = "\$good" ] && [ "$(value fill combo $((combo + 1)))" = 120 ]'
check "the HUD score rises by exactly the points" \
    '[ $(( $(value fill hudscore $((combo + 3))) - $(value fill hudscore $((combo - 1))) )) -eq 120 ]'
coins=$(first fill lastpop popcoins)
check "a coin award pops up" '[ -n "$coins" ]'
shown=$(awk -v t="$coins" '{split($2, a, "="); if (a[2] >= t && $0 ~ / lastpop=popcoins / && $0 !~ / lastpopage=- /) n++} END {print n + 0}' "$out/fill.txt")
check "and stays about 1.5 s" '[ "$shown" -ge 88 ] && [ "$shown" -le 92 ]'
crash=$(first fill state 80)
check "the crash offers the continue" '[ "$(value fill offer $((crash + 90)))" = 5 ]'
check "with its countdown" '[ "$(value fill offer $((crash + 111)))" = 4 ]'
check "the ad shows after the press" '[ "$(value fill ads 1426)" = showing ]'
back=$(awk '{split($2, t, "="); if (t[2] > 1426 && $0 ~ / state=1 /) {print t[2]; exit}}' "$out/fill.txt")
check "the reward brings the runner back" '[ -n "$back" ] && [ "$(value fill endgame "$back")" = 0 ]'
check "the ads load again" '[ "$(value fill ads $((back + 200)))" = ready ]'
check "a multiplier rise shows its banner" '[ "$(value fill lastpop 2300)" = popmultiplier ] && [ "$(value fill multiplier 2300)" = 2 ]'
check "the run ends at the next crash" '[ "$(value fill endgame 3200)" = 1 ] && [ "$(value fill endphase 3200)" = done ]'
check "coins banked once: all the run's coins" '[ "$(value fill coins 3200)" = "$(value fill got 3200)" ]'

# --- The same without the fixture; the pause button works after the ad --------------------------
play continue "$out/continue" --frames 1700 --ads fill --input "$replays/replay_continue.txt"
check "the ad covers the run while it plays" '[ "$(value continue ads 1100)" = showing ] && [ "$(value continue state 1100)" = 80 ]'
check "the runner runs again after the reward" '[ "$(value continue state 1450)" = 1 ] && [ "$(value continue endgame 1450)" = 0 ]'
check "the pause button opens the pause screen" '[ "$(value continue pausescreens 1505)" = 1 ] && [ "$(value continue paused 1505)" = 1 ]'
check "and its resume button closes it" '[ "$(value continue pausescreens 1540)" = 0 ] && [ "$(value continue paused 1540)" = 0 ]'

# --- No fill: no offer, straight to the end screen --------------------------------------------
play nofill "$out/nofill" --frames 1400 --ads nofill
crash=$(first nofill state 80)
check "no offer without an ad" '[ "$(ticks nofill offer 5)" = 0 ]'
check "the end screen 1.5 s after the crash" '[ "$(first nofill endgame 1)" = $((crash + 90)) ]'
check "and it counts up" '[ "$(value nofill endphase 1400)" = done ]'

# --- Failing loads: retried after a back-off, no offer, no soft-lock ---------------------------
play fail "$out/fail" --frames 1400 --ads fail
check "failed loads are asked for again" '[ "$(grep -c "Requesting AdUnit (Rewarded)" "$out/fail.err")" -ge 3 ]'
check "never twice at once" '! grep -q "already requested" "$out/fail.err"'
check "the run ends" '[ "$(value fail endphase 1400)" = done ] && [ "$(ticks fail offer 5)" = 0 ]'

# --- The ad closed before its reward: the run ends; the buttons work ---------------------------
cat >"$out/adclose.in" <<'IN'
1030 tap 480 346
1150 tap 874 49
1700 tap 480 445
IN
play adclose "$out/adclose" --frames 1800 --ads fill --input "$out/adclose.in"
check "no reward: the run ends" '[ "$(value adclose endgame 1200)" = 1 ] && [ "$(ticks adclose state 1 | tr -d " ")" -gt 0 ] && [ "$(awk "/tick=1[1-6][0-9][0-9] / && / state=1 /" "$out/adclose.txt" | wc -l)" = 0 ]'
check "the end screen counts up" '[ "$(value adclose endphase 1690)" = done ]'
check "its replay button starts a new run" '[ "$(value adclose state 1705)" = 0 ] && [ "$(value adclose endgame 1705)" = 0 ]'

# --- Two runs from an empty data folder: the best and the coins are saved ----------------------
play first "$out/twice" --frames 1500 --ads nofill
play second "$out/twice" --frames 3200 --ads fill --input "$replays/replay_endrun.txt"
check "the first run saves its best" '[ "$(value second highscore 1)" = "$(value first score 1500)" ]'
check "and its coins" '[ "$(value second coins 1)" = "$(value first got 1500)" ]'
check "no new-best label the first time" '[ "$(value first newbest 1500)" = 0 ]'
check "the better second run raises the best" '[ "$(value second highscore 3200)" = "$(value second score 3200)" ]'
check "with the new-best label" '[ "$(value second newbest 3200)" = 1 ]'
check "its coins are added" '[ "$(value second coins 3200)" = $(( $(value first got 1500) + $(value second got 3200) )) ]'

# --- Killed during the continue offer: the run's coins are kept -----------------------------------
(
    GAME_DATA_DIR="$out/kill" "$game" --headless --scene start --seed 1 --frames 100000 \
        --report-every 1 --ads fill 2>"$out/kill.err" &
    echo $! >"$out/kill.pid"
    wait
) 2>/dev/null | while read -r line; do
    echo "$line" >>"$out/kill.txt"
    if [[ $line == *" offer=3 "* ]]; then
        kill -9 "$(cat "$out/kill.pid")"
        break
    fi
done
killed_got=$(tail -1 "$out/kill.txt" | tr ' ' '\n' | sed -n 's/^got=//p')
play afterkill "$out/kill" --frames 2
check "the kill came during the offer" '[ -n "$killed_got" ] && [ "$killed_got" -ge 1 ]'
check "the coins survive the kill" '[ "$(value afterkill coins 1)" = "$killed_got" ]'

[ $fail -eq 0 ] && echo "the end of a run behaves"
exit $fail
