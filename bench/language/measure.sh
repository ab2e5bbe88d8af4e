#!/usr/bin/env bash
# The language switch on the shop and the settings in a window, five processes each: the best
# and the worst of each figure. Needs a display: DISPLAY=:N bench/language/measure.sh [BUILD]
set -uo pipefail
build=${1:-build/release}
bench=$build/bench/language/language_bench
[ -x "$bench" ] || { echo "measure.sh: build $bench first"; exit 2; }
for screen in shop settings; do
    for i in 1 2 3 4 5; do
        SDL_AUDIODRIVER=dummy "$bench" --scene "$screen" 2>/dev/null |
            sed -n 's/^first switch to ar: \([0-9.]*\) ms, its text \([0-9.]*\) ms/first \1\ntext \2/p; s/^slowest frame of a switch: \([0-9.]*\) ms.*/warm \1/p'
    done | awk -v s="$screen" '
        { v[$1] = ($1 in v) ? v[$1] " " $2 : $2 }
        END { for (k in v) { n = split(v[k], a, " "); lo = a[1]; hi = a[1];
                for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
                printf "%-9s %-6s best %6.2f ms  worst %6.2f ms  (%d runs)\n", s, k, lo, hi, n } }'
done
