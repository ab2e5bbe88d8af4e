#!/usr/bin/env bash
# The soft-lock finder catches each kind of fault (on a stand-in for the game) and names the
# seed: a stuck session, an error line, a sanitizer line, a non-zero exit; a quiet spell that a
# sweep of taps ends, and a session that holds, pass.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
rm -rf "$out" && mkdir -p "$out"
fail=0
expect() {
    local mode=$1 want=$2 pattern=$3
    FAKE_MODE=$mode "$here/softlock.py" "$here/softlock_fake.py" "$out/$mode" --seeds 5:6 \
        --ticks 9000 >"$out/$mode.log" 2>&1
    local code=$?
    if [ "$want" = pass ] && [ $code -ne 0 ]; then
        echo "FAILED: $mode should pass: $(cat "$out/$mode.log")"
        fail=1
    elif [ "$want" = fail ] && { [ $code -eq 0 ] || ! grep -qE "$pattern" "$out/$mode.log"; }; then
        echo "FAILED: $mode not reported as /$pattern/: exit $code, $(cat "$out/$mode.log")"
        fail=1
    fi
}
expect fine pass ""
expect quiet pass ""
expect stuck fail "^seed 5: stuck: no report field changed from tick [0-9]+ to [0-9]+.*"
expect stuck fail "state: report tick=[0-9]+ scene=start paused=1 objects=0"
expect error fail "^seed 5: error lines not allowed"
expect sanitizer fail "^seed 5: sanitizer or assert lines"
expect exit fail "^seed 5: exit 3"
[ $fail -eq 0 ] && echo "the finder catches every kind of fault"
exit $fail
