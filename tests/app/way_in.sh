#!/usr/bin/env bash
# The way into the game, from an empty data folder: the agreement, accept, the splash card, the
# title, play, the story, play, the run. Each press is placed from the report lines of a first
# pass (the tick a scene opened), never from a recorded whole run. Then: a second launch goes
# straight to the title, a language chosen in the settings survives a restart, the back key
# answers in the menus, and the exit panel quits with status 0.
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }

# Window pixels (960 x 540) of the buttons.
accept="480 439" titleplay="480 408" storyplay="877 464" settings="893 58"
language="226 206" privacy="395 375" reset="733 375" arabic="480 369" ok="379 351" yes="379 351" more="66 58" morenot="581 351"

# play NAME DATA FRAMES [ARGS...]: replays $out/NAME.txt against data folder DATA.
play() {
    local name=$1 data=$2 frames=$3
    shift 3
    touch "$out/$name.txt"
    GAME_DATA_DIR="$data" "$game" --headless --seed 1 --frames "$frames" --report-every 1 \
        --input "$out/$name.txt" "$@" >"$out/$name.out" 2>"$out/$name.err"
    local status=$?
    grep '^report' "$out/$name.out" >"$out/$name.rep"
    grep -iE 'error|assert' "$out/$name.err" && { echo "FAILED: error lines in $name"; fail=1; }
    return $status
}
# first NAME SCENE: the first tick at which SCENE is the active scene (empty: never)
first() { grep -m1 " scene=$2 " "$out/$1.rep" | sed 's/^report tick=\([0-9]*\) .*/\1/'; }
# at NAME FIELD TICK: the field at that tick
at() { grep -m1 "^report tick=$3 " "$out/$1.rep" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
fresh() { rm -rf "$out/data" && mkdir -p "$out/data"; }

# Pass 1: nothing pressed. The agreement waits.
fresh
play wait "$out/data" 600
t0=$(first wait agreement)
check "the boot opens the agreement" '[ -n "$t0" ] && [ -z "$(first wait titlescreen)" ]'
check "nothing is accepted" '[ "$(at wait consent 600)" = 0 ]'

# Pass 2: accept once the panel is in place; the splash card, then the title.
fresh
echo "$((t0 + 20)) tap $accept" >"$out/accept.txt"
play accept "$out/data" 900
t1=$(first accept titlescreen)
check "accept leads to the title after the splash card" '[ -n "$t1" ] && [ "$t1" -gt $((t0 + 20 + 24 + 120)) ]'
check "and stores the agreement" '[ "$(at accept consent 900)" = 1 ]'

# Pass 3: play on the title: the story first.
fresh
printf '%s tap %s\n%s tap %s\n' $((t0 + 20)) "$accept" $((t1 + 30)) "$titleplay" >"$out/story.txt"
play story "$out/data" $((t1 + 200))
t2=$(first story storyscreen)
check "the first play shows the story" '[ -n "$t2" ]'

# Pass 4: play on the story: the run.
fresh
printf '%s tap %s\n%s tap %s\n%s tap %s\n' $((t0 + 20)) "$accept" $((t1 + 30)) "$titleplay" \
    $((t2 + 90)) "$storyplay" >"$out/run.txt"
play run "$out/data" $((t2 + 300))
t3=$(first run start)
check "play on the story starts the run" '[ -n "$t3" ] && [ "$(at run state $((t2 + 300)))" != - ]'

# A second launch with the same folder: no press, straight through to the title.
play again "$out/data" 600
check "a second launch reaches the title by itself" '[ -n "$(first again titlescreen)" ]'
check "without the panel's wait" '[ "$(first again titlescreen)" -lt "$t1" ]'

# The language chosen in the settings survives a restart.
printf '30 tap %s\n100 tap %s\n170 tap %s\n240 tap %s\n' "$settings" "$language" "$arabic" "$ok" \
    >"$out/lang.txt"
play lang "$out/data" 320 --scene titlescreen
check "the confirmation switches the language" '[ "$(at lang language 239)" = en ] && [ "$(at lang language 320)" = ar ]'
check "and closes the menu" '[ "$(at lang langmenu 320)" = 0 ] && [ "$(at lang settings 320)" = 1 ]'
play restart "$out/data" 10 --scene titlescreen
check "the next launch starts in that language" '[ "$(at restart language 1)" = ar ]'

# The legal page opens over the settings and the back key closes it (the settings stay); reset
# asks, and yes clears the progress.
printf '30 tap %s\n100 tap %s\n200 key escape\n' "$settings" "$privacy" >"$out/legal.txt"
play legal "$out/data" 260 --scene titlescreen
check "privacy opens the legal page" '[ "$(at legal legal 199)" = 2 ]'
check "back closes it, the settings stay" '[ "$(at legal legal 260)" = 0 ] && [ "$(at legal settings 260)" = 1 ]'
GAME_DATA_DIR="$out/data" "$game" --write-save --coins 500 || fail=1
printf '30 tap %s\n100 tap %s\n170 tap %s\n' "$settings" "$reset" "$yes" >"$out/reset.txt"
play reset "$out/data" 260 --scene titlescreen
check "reset asks first" '[ "$(at reset coins 169)" = 500 ] && [ "$(at reset resetdialog 169)" = 1 ]'
check "yes resets" '[ "$(at reset coins 260)" = 0 ] && [ "$(at reset resetdialog 260)" = 0 ]'

# The back key on the title: the settings close; the more-games panel hides; the exit panel
# shows, ignores a press during its drop, hides; and yes on it quits with status 0.
printf '30 tap %s\n100 key escape\n200 tap %s\n270 key escape\n340 key escape\n350 key escape\n420 key escape\n500 key escape\n570 tap %s\n' \
    "$settings" "$more" "$yes" >"$out/back.txt"
play back "$out/data" 900 --scene titlescreen
status=$?
check "back closes the settings" '[ "$(at back settings 99)" = 1 ] && [ "$(at back settings 140)" = 0 ]'
check "back hides the more-games panel" '[ "$(at back weblink 269)" = 3 ] && [ "$(at back weblink 330)" = 1 ]'
check "back shows the exit panel, not twice" '[ "$(at back exitpanel 345)" = 2 ] && [ "$(at back exitpanel 360)" = 2 ] && [ "$(at back exitpanel 419)" = 3 ]'
check "back hides it again" '[ "$(at back exitpanel 470)" = 1 ]'
check "yes quits, status 0" '[ "$status" = 0 ] && [ -z "$(at back exitpanel 700)" ]'

# The story goes back to the title; the run pauses.
echo "60 key escape" >"$out/storyback.txt"
play storyback "$out/data" 200 --scene storyscreen
check "back on the story opens the title" '[ "$(at storyback scene 60)" = storyscreen ] && [ "$(first storyback titlescreen)" -gt 60 ]'
echo "120 key escape" >"$out/runback.txt"
play runback "$out/data" 150 --scene start
check "back in a run pauses it" '[ "$(at runback paused 119)" = 0 ] && [ "$(at runback paused 125)" = 1 ] && [ "$(at runback pausescreens 125)" = 1 ]'

exit $fail
