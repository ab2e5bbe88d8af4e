#!/usr/bin/env bash
# The game in a window, as players run it: peak memory, start-up and frame work, for one Release
# build or two side by side, on an Xvfb display of its own (GL on llvmpipe, 960x540, no sound
# card: SDL_AUDIODRIVER=dummy).
#   bench/window/measure.sh [--display N] [--long-minutes M] [--skip-long] AFTER_BUILD [BEFORE_BUILD]
# A build folder needs app/game; the empty-window floor (bench/window/empty_window) comes from the
# first build that has it. The two builds run each case one after the other, so both meet the
# same load on a shared machine. Frame times come from GAME_FRAME_LOG (app/frame_log.hpp); a
# build without it gives memory figures only.
set -euo pipefail
cd "$(dirname "$0")/../.."
display=""
long_minutes=10
skip_long=0
while [ $# -gt 0 ]; do
    case "$1" in
    --display) display=$2; shift 2 ;;
    --long-minutes) long_minutes=$2; shift 2 ;;
    --skip-long) skip_long=1; shift ;;
    *) break ;;
    esac
done
builds=("$@")
[ ${#builds[@]} -ge 1 ] || builds=(build/release)
tags=(after before)

floor_bin=""
for b in "${builds[@]}"; do
    [ -x "$b/app/game" ] || { echo "no game binary at $b/app/game" >&2; exit 1; }
    [ -z "$floor_bin" ] && [ -x "$b/bench/window/empty_window" ] && floor_bin=$b/bench/window/empty_window
done
[ -n "$floor_bin" ] || { echo "no bench/window/empty_window in any build" >&2; exit 1; }

if [ -z "$display" ]; then
    for n in $(seq 90 140); do
        [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=$n; break; }
    done
fi
out=$(mktemp -d /tmp/window-bench.XXXXXX)
Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
# KEEP_LOGS=1 keeps the frame logs, screenshots and outputs (named on stderr).
trap 'kill $xvfb 2>/dev/null; [ "${KEEP_LOGS:-0}" = 1 ] || rm -rf "$out"' EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy
echo "display :$display, logs in $out" >&2

ns() { date +%s%N; }

# run TAG CASE DATA_SETUP ARGS...: one timed run; writes CASE.TAG.{mem,log,t0}.
run() {
    local tag=$1 case=$2 setup=$3
    shift 3
    local b=${builds[$([ "$tag" = after ] && echo 0 || echo 1)]}
    local data
    data=$(mktemp -d "$out/data.XXXXXX")
    case "$setup" in
    fresh) ;;
    accepted) GAME_DATA_DIR=$data "$b/app/game" --write-save --accept >/dev/null 2>&1 ;;
    worlds) GAME_DATA_DIR=$data "$b/app/game" --write-save --accept --own 3,6,10,13,15 >/dev/null 2>&1 ;;
    esac
    echo "  $tag: $case" >&2
    ns >"$out/$case.$tag.t0"
    GAME_DATA_DIR=$data GAME_FRAME_LOG=$out/$case.$tag.log /usr/bin/time -f "%M" \
        -o "$out/$case.$tag.mem" "$b/app/game" "$@" --screenshot "$out/$case.$tag.png" \
        >"$out/$case.$tag.out" 2>&1 || true
    rm -rf "$data"
}

both() {
    for i in "${!builds[@]}"; do run "${tags[$i]}" "$@"; done
}

# The floor, twice (before and after the game runs), the lower kept.
/usr/bin/time -f "%M" -o "$out/floor1.mem" "$floor_bin" 120 >/dev/null 2>&1
both boot fresh --frames 480
both title accepted --frames 420
both scenes accepted --frames 1500 --fade-to 480:shop --fade-to 780:titlescreen --fade-to 1080:start
both street accepted --scene start --seed 1 --autoplay --frames 7200
# Autoplayed with seed 19 the runner goes through all five worlds (14, 11, 15, 12, 13) in 13,200
# ticks; no seed found does all five in two minutes. Seed 12 switches world 12 times in ten.
both worlds worlds --scene start --seed 19 --autoplay --frames 14400
both headless worlds --headless --draw-every-frame --scene start --seed 19 --autoplay --frames 14400
[ "$skip_long" = 1 ] || both long worlds --scene start --seed 12 --autoplay --frames $((long_minutes * 3600))
/usr/bin/time -f "%M" -o "$out/floor2.mem" "$floor_bin" 120 >/dev/null 2>&1

python3 - "$out" "${#builds[@]}" "$long_minutes" "$skip_long" <<'EOF'
import os, sys
out, nbuilds, long_minutes, skip_long = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4] == "1"
tags = ["after", "before"][:nbuilds]
floor = min(int(open(f"{out}/floor{i}.mem").read().split()[-1]) for i in (1, 2)) / 1024

def mem(case, tag):
    try:
        return int(open(f"{out}/{case}.{tag}.mem").read().split()[-1]) / 1024
    except (OSError, ValueError, IndexError):
        return float("nan")

def frames(case, tag):
    p = f"{out}/{case}.{tag}.log"
    if not os.path.exists(p) or os.path.getsize(p) == 0:
        return None
    t0 = int(open(f"{out}/{case}.{tag}.t0").read())
    ticks, elements = [], None
    for line in open(p):
        f = line.split()
        if f[0] == "T":
            ticks.append((int(f[1]), int(f[2]), int(f[3]) / 1000.0, f[4] == "1", f[5]))
        elif f[0] == "E":
            elements = (int(f[1]), int(f[2]))
    return t0, ticks, elements

def pct(values, q):
    v = sorted(values)
    return v[min(len(v) - 1, int(q * len(v)))] if v else float("nan")

def work(case, tag):
    fr = frames(case, tag)
    if not fr:
        return None
    w = [t[2] for t in fr[1]]
    return pct(w, 0.5), pct(w, 0.99), max(w), sum(1 for x in w if x > 16.0), len(w)

def start(case, tag, scene):
    """Seconds from launch to ELEMENTS, to the first presented frame of SCENE, and the frames
    presented between the two."""
    fr = frames(case, tag)
    if not fr:
        return None
    t0, ticks, elements = fr
    first = next((t for t in ticks if t[3] and t[4] == scene), None)
    el = (elements[1] - t0) / 1e9 if elements else float("nan")
    fs = (first[1] - t0) / 1e9 if first else float("nan")
    n = float("nan")
    if elements and first:
        n = sum(1 for t in ticks if t[3] and elements[0] < t[0] <= first[0])
    return el, fs, n

rows = []
def row(label, values, fmt):
    rows.append((label, [fmt(v) for v in values]))

row("floor: empty SDL window (MiB)", [floor] * nbuilds, lambda v: f"{v:.0f}")
for case, label in (("boot", "peak memory, boot to the agreement"),
                    ("street", "peak memory, 2-minute street run"),
                    ("worlds", "peak memory, 4-minute run, all five worlds")):
    row(label + " (MiB, +floor)", [mem(case, t) for t in tags], lambda v: f"{v:.0f} (+{v - floor:.0f})")
row("peak memory, headless, every frame drawn (MiB)", [mem("headless", t) for t in tags],
    lambda v: f"{v:.0f}")
if not skip_long:
    row(f"peak memory, {long_minutes}-minute run, five worlds (MiB)", [mem("long", t) for t in tags],
        lambda v: f"{v:.0f} (+{v - floor:.0f})")
s = [start("boot", t, "agreement") for t in tags]
row("launch to ELEMENTS (s)", [x[0] if x else float("nan") for x in s], lambda v: f"{v:.2f}")
row("launch to the agreement's first frame (s)", [x[1] if x else float("nan") for x in s],
    lambda v: f"{v:.2f}")
row("  frames presented after ELEMENTS", [x[2] if x else float("nan") for x in s], lambda v: f"{v:.0f}")
s = [start("title", t, "titlescreen") for t in tags]
row("launch to the title's first frame, returning (s)", [x[1] if x else float("nan") for x in s],
    lambda v: f"{v:.2f}")
cases = [("boot", "boot"), ("title", "boot, returning"), ("scenes", "scene changes"),
         ("street", "street run"), ("worlds", "world switches")]
if not skip_long:
    cases.append(("long", f"{long_minutes}-minute run"))
for case, label in cases:
    w = [work(case, t) for t in tags]
    row(f"frame work p50/p99/max ms (>16 ms), {label}", w,
        lambda v: "-" if v is None else f"{v[0]:.1f}/{v[1]:.1f}/{v[2]:.0f} ({v[3]})")

if nbuilds == 2:
    # Runs that start in the run are the same ticks in both builds (the boot is synchronous);
    # the others follow the wall clock through the preload, so their last frames may differ.
    def same(case):
        try:
            return open(f"{out}/{case}.after.png", "rb").read() == open(f"{out}/{case}.before.png", "rb").read()
        except OSError:
            return None
    shots = ["street", "worlds", "headless"] + ([] if skip_long else ["long"])
    row("last frame the same in both builds: " + ", ".join(shots),
        [" ".join({True: "yes", False: "NO", None: "-"}[same(c)] for c in shots)] * 2, str)

width = max(len(r[0]) for r in rows)
print(" " * width + "  " + "  ".join(f"{t:>22}" for t in tags))
for label, vals in rows:
    print(f"{label:<{width}}  " + "  ".join(f"{v:>22}" for v in vals))
EOF
