#!/usr/bin/env bash
# Replayed runs of the pause screen, its dialogs and the instructions, checked through the report
# lines (every tick): pausing by the corner and by a minimise, the 60 still frames of a resume,
# a minimise during them, quit (no and yes), the help overlay over the paused run, the
# instructions scene leading into the run, and the menus' exit panel quitting the app.
set -uo pipefail
game=$1 resources=$(cd "$2" && pwd) out=$3
rm -rf "$out" && mkdir -p "$out"
export GAME_DATA_DIR="$out/data"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }

# Window pixels (960 x 540) of the interface view's buttons.
corner="930 20"      # the HUD's pause button
resume="480 245" sound="311 425" quit="480 425" help="649 425"
yes="379 351" no="581 351" next="835 476"

# play NAME SCENE FRAMES [ARGS...]: replays $out/NAME.txt; the report lines go to $out/NAME.rep
play() {
    local name=$1 scene=$2 frames=$3
    shift 3
    "$game" --headless --scene "$scene" --seed 1 --frames "$frames" --report-every 1 \
        --input "$out/$name.txt" "$@" >"$out/$name.out" 2>"$out/$name.err"
    local status=$?
    grep '^report' "$out/$name.out" >"$out/$name.rep"
    grep -iE 'error|assert' "$out/$name.err" && { echo "FAILED: error lines in $name"; fail=1; }
    return $status
}
# at NAME FIELD TICK: the field at that tick
at() { grep -m1 "^report tick=$3 " "$out/$1.rep" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# same NAME FIELD FROM TO: the field keeps one value over the ticks
same() {
    local v
    v=$(awk -v f="$2" -v a="$3" -v b="$4" '/^report/ {split($2,t,"="); if (t[2] < a || t[2] > b) next;
        for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == f) print kv[2] } }' "$out/$1.rep" | sort -u | wc -l)
    [ "$v" = 1 ]
}

# The corner pauses at 200; resume pressed at 230 (released, a click, at 231) and again at 240.
printf '200 tap %s\n230 tap %s\n240 tap %s\n' "$corner" "$resume" "$resume" >"$out/resume.txt"
play resume start 360
check "the corner pauses" '[ "$(at resume paused 200)" = 1 ] && [ "$(at resume pausescreens 200)" = 1 ]'
check "the runner stands still for the 60 frames" 'same resume x 200 290 && [ "$(at resume paused 290)" = 1 ]'
check "then the run goes on" '[ "$(at resume paused 291)" = 0 ] && [ "$(at resume pausescreens 291)" = 0 ] && [ "$(at resume x 292)" != "$(at resume x 290)" ]'
check "a second resume press starts nothing more" '[ "$(at resume paused 300)" = 0 ] && same resume paused 291 360'

# A minimise opens the screen; a minimise during the resume ends paused under a fresh screen;
# a corner press and a minimise in one frame give one screen.
printf '100 pause\n101 resume\n130 tap %s\n150 pause\n160 resume\n' "$resume" >"$out/minimise.txt"
play minimise start 300
printf '100 pause\n101 resume\n130 tap %s\n' "$resume" >"$out/unminimised.txt"
play unminimised start 200
check "without the second minimise the same press resumes" '[ "$(at unminimised paused 191)" = 0 ]'
check "a minimise pauses the run" '[ "$(at minimise paused 100)" = 1 ] && [ "$(at minimise pausescreens 100)" = 1 ]'
check "a minimise during the resume: paused under a fresh screen" 'same minimise paused 100 300 && same minimise pausescreens 100 300 && same minimise x 100 300'
printf '200 tap %s\n200 pause\n' "$corner" >"$out/both.txt"
play both start 230
check "press and minimise in one frame: one screen" 'same both pausescreens 200 230 && [ "$(at both pausescreens 230)" = 1 ]'

# Quit, then no: still paused, and resume works; quit, then yes: a fresh start.
printf '200 tap %s\n230 tap %s\n300 tap %s\n360 tap %s\n' "$corner" "$quit" "$no" "$resume" >"$out/quitno.txt"
play quitno start 440
check "quit opens its dialog" '[ "$(at quitno popquit 232)" = 1 ]'
check "no: the dialog leaves, the run stays paused" '[ "$(at quitno popquit 340)" = 0 ] && same quitno paused 200 420 && [ "$(at quitno pausescreens 340)" = 1 ]'
check "no: the pause screen resumes" '[ "$(at quitno paused 421)" = 0 ] && [ "$(at quitno x 423)" != "$(at quitno x 420)" ]'
printf '200 tap %s\n230 tap %s\n300 tap %s\n' "$corner" "$quit" "$yes" >"$out/quityes.txt"
play quityes start 480
title=$( [ -f "$resources/scenes/titlescreen.json" ] && echo titlescreen || echo start)
check "yes: the run is left for $title" '[ "$(at quityes scene 480)" = "$title" ] && [ "$(at quityes paused 480)" = 0 ] && [ "$(at quityes pausescreens 480)" = 0 ]'
[ "$title" = start ] && check "yes: a fresh run" '[ "$(at quityes x 360)" = 0.000 ] && [ "$(at quityes jumpcount 360)" = 0 ]'

# Help over the paused run: three pages, back to the pause screen, which then resumes.
printf '200 tap %s\n230 tap %s\n330 tap %s\n400 tap %s\n470 tap %s\n480 tap %s\n560 tap %s\n' \
    "$corner" "$help" "$next" "$next" "$next" "$next" "$resume" >"$out/help.txt"
play help start 640 --screenshot "$out/help.png"
check "help opens the instructions over the paused run" '[ "$(at help inspage 232)" = 1 ] && same help paused 200 620'
check "the pages turn" '[ "$(at help inspage 340)" = 2 ] && [ "$(at help inspage 410)" = 3 ]'
check "the last page returns to the pause screen" '[ "$(at help inspage 475)" = - ] && [ "$(at help pausescreens 475)" = 1 ]'
check "its buttons respond again" '[ "$(at help paused 621)" = 0 ]'

# The instructions scene: three pages, then the run (the last page pressed twice).
printf '100 tap %s\n170 tap %s\n240 tap %s\n241 tap %s\n' "$next" "$next" "$next" "$next" >"$out/scene.txt"
play scene insscreen 400
check "the scene shows its pages" '[ "$(at scene inspage 90)" = 1 ] && [ "$(at scene inspage 180)" = 3 ]'
check "the last page leads into the run, once" '[ "$(at scene scene 400)" = start ] && [ "$(grep -c "scene .start. loaded" "$out/scene.err")" = 1 ]'

# The exit panel (a fixture scene beside the real resources): shown by a button, yes quits.
mkdir -p "$out/res/scenes"
for d in "$resources"/*; do [ "$(basename "$d")" = scenes ] || ln -s "$d" "$out/res/"; done
for f in "$resources"/scenes/*; do ln -s "$f" "$out/res/scenes/"; done
cp "$(dirname "$0")/fixtures/exitpanel.json" "$out/res/scenes/"
printf '20 tap 480 67\n100 tap %s\n' "$yes" >"$out/exit.txt"
play exit exitpanel 600 --resources "$out/res"
status=$?
check "yes on the exit panel quits with status 0" '[ $status = 0 ] && [ "$(tail -1 "$out/exit.rep" | sed "s/^report tick=\([0-9]*\).*/\1/")" -lt 110 ]'

[ $fail -eq 0 ] && echo "the pause screen, its dialogs and the instructions behave"
exit $fail
