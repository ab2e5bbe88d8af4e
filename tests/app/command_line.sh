#!/usr/bin/env bash
# Every bad argument is refused with a message on stderr and a non-zero exit; a written save
# fixture is what the next run starts from.
set -uo pipefail
game=$1 out=$2
rm -rf "$out" && mkdir -p "$out/folder"
fail=0
expect_refused() {
    local why=$1
    shift
    "$game" "$@" >"$out/stdout" 2>"$out/stderr"
    local code=$?
    if [ $code -eq 0 ] || [ ! -s "$out/stderr" ]; then
        echo "not refused ($why): $* -> exit $code, stderr: $(cat "$out/stderr")"
        fail=1
    fi
}
expect_refused "negative frames" --headless --frames -1
expect_refused "frames past the limit" --headless --frames 99999999999
expect_refused "frames not a number" --headless --frames ten
expect_refused "huge size" --headless --size 99999x99999
expect_refused "size with junk" --headless --size 960x540x3
expect_refused "missing replay" --headless --frames 1 --input "$out/nosuch.txt"
expect_refused "replay is a folder" --headless --frames 1 --input "$out/folder"
expect_refused "empty scene" --headless --frames 1 --scene ""
expect_refused "unknown scene" --headless --frames 1 --scene nosuchscene
expect_refused "unknown flag" --headless --bogus
expect_refused "report every 0" --headless --report-every 0
expect_refused "own without write-save" --headless --own 3
expect_refused "record without autoplay" --headless --record x.txt
expect_refused "unknown ads mode" --headless --frames 1 --ads sometimes
expect_refused "unknown language" --headless --frames 1 --language xx
expect_refused "waits for a missing scene" --headless --exit-on-scene nosuch
expect_refused "fades to a missing scene" --headless --frames 5 --fade-to 3:nosuch
expect_refused "fades to a path" --headless --frames 5 --fade-to 3:../scenes/start
env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frames 1 >"$out/stdout" 2>"$out/stderr"
if [ $? -eq 0 ]; then
    echo "no display and no --headless must exit non-zero"
    fail=1
fi
"$game" --headless --frames 1 >"$out/stdout" 2>&1 || { echo "a plain headless run failed"; fail=1; }
"$game" --headless --scene shop --exit-on-scene shop --fade-to 2:titlescreen >"$out/stdout" 2>&1 ||
    { echo "waiting for a scene that exists failed"; fail=1; }
# A save fixture written to the data folder is what the next run starts from.
GAME_DATA_DIR="$out/save" "$game" --write-save --own 0,7,12 --coins 500 >"$out/stdout" 2>&1 ||
    { echo "--write-save failed"; fail=1; }
GAME_DATA_DIR="$out/save" "$game" --headless --scene start --frames 1 --report-every 1 \
    >"$out/stdout" 2>/dev/null
grep -q '^report tick=1 scene=start .* coins=500 ' "$out/stdout" ||
    { echo "the run did not start from the written save: $(grep '^report' "$out/stdout")"; fail=1; }
expect_refused "row outside the table" --write-save --own 46
GAME_DATA_DIR="$out/refused" expect_refused "scenery not owned" --write-save --scenery 44
expect_refused "scenery without write-save" --headless --scenery 42
GAME_DATA_DIR="$out/park" "$game" --write-save --own 43 --scenery 43 >/dev/null 2>&1
GAME_DATA_DIR="$out/park" "$game" --headless --scene start --frames 1 --report-every 1 \
    >"$out/stdout" 2>/dev/null
grep -q '^report tick=1 .* bgnow=2 ' "$out/stdout" ||
    { echo "the chosen park is not where the run starts"; fail=1; }
[ $fail -eq 0 ] && echo "every bad argument refused"
exit $fail
