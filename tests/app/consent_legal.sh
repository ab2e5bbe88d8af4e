#!/usr/bin/env bash
# Consent first, analytics and the legal page, played by the game binary headless: from an empty
# data folder nothing is tracked and no ad is asked for; once the agreement is accepted the
# analytics log (JSON lines in the data folder) starts with a lifecycle start and its nine
# context values in order, and a replayed minimise and restore give a pause and a start in the
# current language. Then the legal page over a paused run (a fixture button in a copy of the run
# scene opens it): it slides in, shows the privacy section, scrolls under a drag, follows tapped
# links (logged, never opened), closes, and there is never more than one view.
# Usage: consent_legal.sh GAME RESOURCES OUT_DIR
set -uo pipefail
game=$1 resources=$(cd "$2" && pwd) out=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out"
fail=0
check() { if ! eval "$2"; then echo "FAILED: $1 ($2)"; fail=1; fi; }

# play NAME DATA FRAMES ARGS...: a headless run of the street (seed 1), a report line every tick.
play() {
    local name=$1 data=$2 frames=$3
    shift 3
    GAME_DATA_DIR="$data" "$game" --headless --scene start --seed 1 --frames "$frames" \
        --report-every 1 "$@" >"$out/$name.out" 2>"$out/$name.err" ||
        { echo "FAILED: $name exits $?"; fail=1; }
    grep '^report' "$out/$name.out" >"$out/$name.rep"
    if grep -E '^ERROR|assert|runtime error|AddressSanitizer' "$out/$name.err"; then
        echo "FAILED: $name printed error lines"
        fail=1
    fi
}
# at NAME FIELD TICK: the field at that tick
at() { grep -m1 "^report tick=$3 " "$out/$1.rep" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# most NAME FIELD: the largest value the field takes
most() { tr ' ' '\n' <"$out/$1.rep" | sed -n "s/^$2=//p" | sort -n | tail -1; }

# --- An empty data folder: nothing tracked, no ad asked for --------------------------------------
printf '300 pause\n310 resume\n' >"$out/minimise.txt"
play before "$out/data" 600 --ads fill --input "$out/minimise.txt"
check "no agreement yet" '[ "$(at before consent 600)" = 0 ] && [ "$(at before analytics 600)" = 0 ]'
check "no analytics line" '[ ! -s "$out/data/analytics.jsonl" ]'
check "no ad requested" '! grep -q "Requesting AdUnit" "$out/before.err" && [ "$(at before ads 600)" = off ]'
check "the ads wait for it" 'grep -q "waiting for consent" "$out/before.err"'

# --- Accepted: the lifecycle start, then a pause and a start in the current language ------------
GAME_DATA_DIR="$out/data" "$game" --write-save --accept >/dev/null 2>&1
play after "$out/data" 600 --ads fill --language id --input "$out/minimise.txt"
check "accepted" '[ "$(at after consent 1)" = 1 ] && [ "$(at after analytics 5)" = 1 ]'
check "the ads are asked for" 'grep -q "Requesting AdUnit (Rewarded)" "$out/after.err" && [ "$(at after ads 600)" = ready ]'
python3 - "$out/data/analytics.jsonl" >"$out/analytics.check" <<'PY'
import json, sys
hits = [json.loads(l) for l in open(sys.argv[1])]
keys = ["launch.data", "appname", "gametitle", "gamecategory", "brand", "version", "language",
        "region", "sdkversion"]
kinds = [h["type"] for h in hits]
print("kinds", " ".join(kinds))
first = hits[0]["context"]
print("keys", list(first) == keys)
print("version", first["version"].startswith("app|") and first["version"] == first["version"].lower())
print("production", all(not h["environment"].endswith(("-staging", "-development")) for h in hits))
print("resume", len(hits) > 2 and list(hits[2]["context"]) == keys and hits[2]["context"]["language"])
PY
# (and a pause when the app closes)
check "a lifecycle start, a pause and a start" 'grep -q "^kinds lifecycleStart lifecyclePause lifecycleStart" "$out/analytics.check"'
check "the nine context keys in order" 'grep -qx "keys True" "$out/analytics.check"'
check "a lower-case version" 'grep -qx "version True" "$out/analytics.check"'
check "only the production environment" 'grep -qx "production True" "$out/analytics.check"'
check "the start after the pause in the current language" 'grep -qx "resume id" "$out/analytics.check"'

# The chosen language comes back at the next launch (no --language this time).
lines=$(wc -l <"$out/data/analytics.jsonl")
play again "$out/data" 30 --ads fill
check "the language is kept across launches" \
    'tail -n +$((lines + 1)) "$out/data/analytics.jsonl" | head -1 | grep -q "\"language\":\"id\""'

# --- The legal page over a paused run -----------------------------------------------------------
# The real resources, with a copy of the run scene that holds a button opening the page.
mkdir -p "$out/res/scenes"
for d in "$resources"/*; do [ "$(basename "$d")" = scenes ] || ln -s "$d" "$out/res/"; done
for f in "$resources"/scenes/*; do [ "$(basename "$f")" = start.json ] || ln -s "$f" "$out/res/scenes/"; done
python3 - "$resources/scenes/start.json" "$here/fixtures/legalbutton.json" "$out/res/scenes/start.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
scene["objects"].append(json.load(open(sys.argv[2])))
json.dump(scene, open(sys.argv[3], "w"))
PY
# Window pixels: the pause corner (930, 20), the fixture button (60, 500), the panel's close
# (900, 56); the two links of the page's last line once it is scrolled to the end (295, 504)
# and (630, 504).
{
    echo "200 tap 930 20"
    echo "240 tap 60 500"
    echo "250 tap 60 500"
    echo "300 tap 60 500"
    for start in 320 340; do
        echo "$start down 480 450"
        for i in 1 2 3 4 5 6 7 8; do echo "$((start + i)) move 480 $((450 - i * 40))"; done
        echo "$((start + 10)) up 480 130"
    done
    echo "380 tap 295 504"
    echo "400 tap 630 504"
    echo "440 tap 900 56"
} >"$out/legal.txt"
GAME_DATA_DIR="$out/legaldata" "$game" --write-save --accept >/dev/null 2>&1
legal() { play "$1" "$out/legaldata" "$2" --resources "$out/res" --input "$out/legal.txt" --screenshot "$out/$1.png"; }
legal sliding 248
legal open 300
legal scrolled 379
legal legal 500
check "paused under the page" '[ "$(at legal paused 240)" = 1 ] && [ "$(at legal paused 500)" = 1 ]'
check "it slides in over a quarter second of real time" '[ "$(at legal legal 241)" = 1 ] && [ "$(at legal legal 255)" = 1 ] && [ "$(at legal legal 258)" = 2 ]'
top=$(at legal legalrow 300)
check "the privacy section first" '[ -n "$top" ] && [ "$top" -gt 0 ] && ! grep -q "did not load" "$out/legal.err"'
check "a drag scrolls it" '[ "$(at legal legalrow 325)" -gt "${top:-0}" ] && [ "$(at legal legalrow 351)" -gt "$(at legal legalrow 325)" ]'
check "a tapped link is logged, not opened" 'grep -q "CallOnHooked\[https://headhopper.example/contact/\]" "$out/legal.err" && grep -q "would open .https://headhopper.example/contact/." "$out/legal.err"'
check "a tapped section link jumps back" '[ "$(at legal legalrow 410)" = "$top" ]'
check "the close slides it out" '[ "$(at legal legal 445)" = 3 ] && [ "$(at legal legal 470)" = 0 ] && [ "$(at legal webviews 470)" = 0 ]'
check "one view, however often it is opened" '[ "$(most legal webviews)" = 1 ]'

# --- The legal-page scene: the terms section (no privacy choice stored); its close goes back ----
echo "100 tap 900 56" >"$out/scene.txt"
GAME_DATA_DIR="$out/scenedata" "$game" --headless --scene QLusageagreementscreen --seed 1 \
    --frames 200 --report-every 1 --input "$out/scene.txt" >"$out/scene.out" 2>"$out/scene.err"
grep '^report' "$out/scene.out" >"$out/scene.rep"
back=$( [ -f "$resources/scenes/titlescreen.json" ] && echo titlescreen || echo start)
check "the legal scene shows the page" '[ "$(at scene scene 90)" = QLusageagreementscreen ] && [ "$(at scene legal 90)" = 2 ] && grep -q "legal page file:///android_asset/priv_tou_cached.html#textBox_tou_a" "$out/scene.err"'
check "its close goes back to $back" '[ "$(at scene scene 200)" = "$back" ] && [ "$(at scene legal 200)" = 0 ] && grep -q "CloseWebView()" "$out/scene.err"'

[ $fail -eq 0 ] && echo "consent, analytics and the legal page behave"
exit $fail
