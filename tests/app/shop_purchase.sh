#!/usr/bin/env bash
# The shop on the game binary from written saves: a tap buys row 0 with exactly its price (coins
# 0, owned, a banner, saved), one coin less greys the box and asks for the short-of-coins message,
# equipping another character is saved, and the banner stays on screen across a scene change.
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }
# value FILE NAME TICK: the field NAME of the report at TICK
value() { grep -m1 "^report tick=$3 " "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
run() {  # run NAME DATA FRAMES INPUT [more flags]
    local name=$1 data=$2 frames=$3 input=$4
    shift 4
    GAME_DATA_DIR="$out/$data" "$game" --headless --trace --scene shop --seed 1 --frames "$frames" \
        --report-every 2 --input "$input" "$@" >"$out/$name.txt" 2>"$out/$name.err" ||
        { echo "FAILED: $name exited $?"; fail=1; }
    grep '^report' "$out/$name.txt" >"$out/$name.report"
    if grep -iE 'error|assert' "$out/$name.err" | grep -v "'popmessage' not found"; then
        echo "FAILED: $name has error lines"
        fail=1
    fi
}
price=100  # g.itemprice[0]
# After the opening's demonstration the strip rests with box 0 right of the centre line: its
# price button is at window (575, 428).
echo "320 tap 575 428" >"$out/buy.in"
: >"$out/none.in"

GAME_DATA_DIR="$out/exact" "$game" --write-save --coins $price >/dev/null 2>&1
run exact exact 420 "$out/buy.in" --fade-to 360:start
r=$out/exact.report
check "row 0 is the selection before the tap" '[ "$(value $r selecteditem 318)" = 0 ] && [ "$(value $r coins 318)" = $price ]'
check "the tap buys it" '[ "$(value $r coins 324)" = 0 ] && [ "$(value $r owned 324)" = 3 ]'
check "its achievement banner" '[ "$(value $r banners 324)" = 1 ]'
check "the banner is still up in the next scene" '[ "$(value $r scene 420)" = start ] && [ "$(value $r banners 420)" = 1 ]'
run exact_again exact 2 "$out/none.in"
check "coins and row were saved" '[ "$(value $out/exact_again.report coins 2)" = 0 ] && [ "$(value $out/exact_again.report owned 2)" = 3 ]'

GAME_DATA_DIR="$out/short" "$game" --write-save --coins $((price - 1)) >/dev/null 2>&1
run short short 480 "$out/buy.in"
r=$out/short.report
check "one coin short: nothing bought" '[ "$(value $r coins 330)" = $((price - 1)) ] && [ "$(value $r owned 330)" = 2 ]'
# The pop-up template comes with its own issue: until then the request shows as a trace line.
if grep -q "'popmessage' not found" "$out/short.txt" "$out/short.err"; then
    check "the short-of-coins message was asked for once" '[ "$(grep -c "'"'"'popmessage'"'"' not found" "$out/short.txt" "$out/short.err" | awk -F: "{s+=\$2} END {print s}")" = 1 ]'
else
    check "the short-of-coins message shows for 2 s" '[ "$(value $r popmessages 330)" = 1 ] && [ "$(value $r popmessages 480)" = 0 ]'
fi

# Characters tab at window (480, 46); after its switch box 16 is centred and row 17's equip
# button sits at (682, 405).
printf '40 tap 480 46\n200 tap 682 405\n' >"$out/equip.in"
GAME_DATA_DIR="$out/equip" "$game" --write-save --own 17 --coins 0 >/dev/null 2>&1
run equip equip 240 "$out/equip.in"
r=$out/equip.report
check "the characters are shown" '[ "$(value $r shopcategory 198)" = 2 ] && [ "$(value $r character 198)" = 16 ]'
check "the tap wears row 17" '[ "$(value $r character 204)" = 17 ]'
run equip_again equip 2 "$out/none.in"
check "the choice was saved" '[ "$(value $out/equip_again.report character 2)" = 17 ]'

[ $fail -eq 0 ] && echo "the shop buys, refuses and equips from the game binary"
exit $fail
