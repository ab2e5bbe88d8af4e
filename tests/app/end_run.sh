#!/usr/bin/env bash
# The end of a run, played by the game binary headless: the continue by a rewarded ad (filled,
# never filled, failing loads, closed before its reward), the pop-ups of an autoplayed run, the end
# screen over two runs from an empty data folder, and a kill during the continue offer.
# Usage: end_run.sh GAME OUT_DIR
set -uo pipefail
game=$1 out=$2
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
# last NAME FIELD: the field at the run's last tick.
last() { tail -1 "$out/$1.txt" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# ticks NAME FIELD VALUE: how many ticks the field has that value.
ticks() { grep -c " $2=$3 " "$out/$1.txt"; }

# seed DIR: a fresh data folder with the usage agreement accepted, so the ads start at once.
seed() { GAME_DATA_DIR="$1" "$game" --write-save --accept >/dev/null 2>&1; }

# Presses that answer what a run does come from a first pass of the same run (runs are
# reproducible): the continue button 100 ticks after the crash (the offer shows at +90), the ad
# overlay's close button once the reward is in (5 s of ad). --autoplay-until plays the run until
# then and leaves it to crash. Window pixels: the continue button (480, 346), the overlay's
# close (874, 49), the pause corner (930, 20), the pause screen's resume (480, 270).
tap() { echo "$1 tap $2 $3"; }

# --- A filled ad: crash, offer, continue, overlay, reward, running again ---------------------
GAME_DATA_DIR="$out/probe" "$game" --write-save --own 0 --accept >/dev/null 2>&1
play probe "$out/probe" --frames 3400 --ads fill --autoplay-until 2600
crash=$(first probe state 80)
check "the autoplayed run crashes after it is let go" '[ -n "$crash" ] && [ "$crash" -gt 2600 ]'
crash=${crash:-2700}
{ tap $((crash + 120)) 480 346; tap $((crash + 450)) 874 49; } >"$out/fill.in"
GAME_DATA_DIR="$out/fill" "$game" --write-save --own 0 --accept >/dev/null 2>&1
play fill "$out/fill" --frames 5400 --ads fill --autoplay-until 2600 --input "$out/fill.in"
combo=$(first fill lastpop popscoremessage)
check "a combo shows its banner" '[ -n "$combo" ]'
combo=${combo:-1}
points=$(value fill combo $((combo + 1)))
check "with its praise and points" '[ -n "$(value fill praise $((combo + 1)))" ] && [ "${points:-0}" -gt 0 ]'
check "the HUD score rises by exactly the points" \
    '[ $(( $(value fill hudscore $((combo + 3))) - $(value fill hudscore $((combo - 1))) )) -eq ${points:-0} ]'
coins=$(first fill lastpop popcoins)
check "a coin award pops up" '[ -n "$coins" ]'
# Ticks the first coin award stays up: from its first tick until it is gone or replaced.
shown=$(awk -v t="${coins:-0}" '{split($2, a, "="); if (a[2] < t) next; if ($0 ~ / lastpop=popcoins / && $0 !~ / lastpopage=- /) n++; else exit} END {print n + 0}' "$out/fill.txt")
check "and stays about 1.5 s" '[ "$shown" -ge 88 ] && [ "$shown" -le 92 ]'
rise=$(first fill lastpop popmultiplier)
check "a multiplier rise shows its banner" '[ -n "$rise" ] && [ "$(value fill multiplier "${rise:-1}")" = 2 ]'
check "the crash offers the continue" '[ "$(value fill offer $((crash + 90)))" = 5 ]'
check "with its countdown" '[ "$(value fill offer $((crash + 111)))" = 4 ]'
check "the ad shows after the press" '[ "$(value fill ads $((crash + 130)))" = showing ]'
back=$(awk -v t=$((crash + 120)) '{split($2, a, "="); if (a[2] > t && $0 ~ / state=1 /) {print a[2]; exit}}' "$out/fill.txt")
check "the reward brings the runner back" '[ -n "$back" ] && [ "$(value fill endgame "$back")" = 0 ]'
back=${back:-$((crash + 500))}
check "the ads load again" '[ "$(value fill ads $((back + 200)))" = ready ]'
check "the run ends at the next crash" '[ "$(last fill endgame)" = 1 ] && [ "$(last fill endphase)" = done ]'
check "coins banked once: all the run's coins" '[ "$(last fill coins)" = "$(last fill got)" ]'

# --- The same without the fixture; the pause button works after the ad --------------------------
{ tap $((crash + 120)) 480 346; tap $((crash + 450)) 874 49; tap $((back + 60)) 930 20
  tap $((back + 90)) 480 270; } >"$out/continue.in"
GAME_DATA_DIR="$out/continue" "$game" --write-save --own 0 --accept >/dev/null 2>&1
play continue "$out/continue" --frames $((back + 300)) --ads fill --autoplay-until 2600 \
    --input "$out/continue.in"
check "the ad covers the run while it plays" '[ "$(value continue ads $((crash + 200)))" = showing ] && [ "$(value continue state $((crash + 200)))" = 80 ]'
check "the runner runs again after the reward" '[ "$(value continue state $((back + 5)))" = 1 ] && [ "$(value continue endgame $((back + 5)))" = 0 ]'
check "the pause button opens the pause screen" '[ "$(value continue pausescreens $((back + 65)))" = 1 ] && [ "$(value continue paused $((back + 65)))" = 1 ]'
check "and its resume button closes it" '[ "$(value continue pausescreens $((back + 160)))" = 0 ] && [ "$(value continue paused $((back + 160)))" = 0 ]'

# --- No fill: no offer, straight to the end screen --------------------------------------------
seed "$out/nofill"
play nofill "$out/nofill" --frames 1400 --ads nofill
crash=$(first nofill state 80)
check "no offer without an ad" '[ "$(ticks nofill offer 5)" = 0 ]'
check "the end screen 1.5 s after the crash" '[ "$(first nofill endgame 1)" = $((crash + 90)) ]'
check "and it counts up" '[ "$(value nofill endphase 1400)" = done ]'

# --- Failing loads: retried after a back-off, no offer, no soft-lock ---------------------------
seed "$out/fail"
play fail "$out/fail" --frames 1400 --ads fail
check "failed loads are asked for again" '[ "$(grep -c "Requesting AdUnit (Rewarded)" "$out/fail.err")" -ge 3 ]'
check "never twice at once" '! grep -q "already requested" "$out/fail.err"'
check "the run ends" '[ "$(value fail endphase 1400)" = done ] && [ "$(ticks fail offer 5)" = 0 ]'

# --- The ad closed before its reward: the run ends; the buttons work ---------------------------
seed "$out/alone"
play alone "$out/alone" --frames 1400 --ads fill
lone=$(first alone state 80)
lone=${lone:-900}
{ tap $((lone + 100)) 480 346; tap $((lone + 220)) 874 49; } >"$out/adclose.in"
seed "$out/adclose"
play adclose "$out/adclose" --frames $((lone + 900)) --ads fill --input "$out/adclose.in"
ended=$(first adclose endgame 1)
check "no reward: the run ends" '[ -n "$ended" ] && [ "$ended" -gt $((lone + 220)) ] && [ "$(awk -v t=$lone "{split(\$2, a, \"=\"); if (a[2] > t && \$0 ~ / state=1 /) n++} END {print n + 0}" "$out/adclose.txt")" = 0 ]'
done_at=$(first adclose endphase done)
check "the end screen counts up" '[ -n "$done_at" ]'
done_at=${done_at:-$((lone + 800))}
{ cat "$out/adclose.in"; tap $((done_at + 10)) 480 445; } >"$out/again.in"
seed "$out/again"
play again "$out/again" --frames $((done_at + 20)) --ads fill --input "$out/again.in"
check "its replay button starts a new run" '[ "$(value again state $((done_at + 15)))" = 0 ] && [ "$(value again endgame $((done_at + 15)))" = 0 ]'

# --- Two runs from an empty data folder: the best and the coins are saved ----------------------
play first "$out/twice" --frames 1500 --ads nofill
play second "$out/twice" --frames 5400 --ads nofill --autoplay-until 2600
check "the first run saves its best" '[ "$(value second highscore 1)" = "$(value first score 1500)" ]'
check "and its coins" '[ "$(value second coins 1)" = "$(value first got 1500)" ]'
check "no new-best label the first time" '[ "$(value first newbest 1500)" = 0 ]'
check "the second run ends" '[ "$(last second endphase)" = done ]'
check "the better second run raises the best" '[ "$(last second highscore)" = "$(last second score)" ] && [ "$(last second score)" -gt "$(value first score 1500)" ]'
check "with the new-best label" '[ "$(last second newbest)" = 1 ]'
check "its coins are added" '[ "$(last second coins)" = $(( $(value first got 1500) + $(last second got) )) ]'

# --- Killed during the continue offer: the run's coins are kept -----------------------------------
seed "$out/kill"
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
