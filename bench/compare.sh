#!/usr/bin/env bash
# Every speed and memory goal of the game, measured on one or two Release builds side by side:
#   bench/compare.sh [AFTER_BUILD] [BEFORE_BUILD]     (default AFTER: build/release)
# A build folder needs app/game and the bench targets (render_bench, framework_bench, run_bench):
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build/release
# Both builds play the same recorded run (bench/run/run_2min.txt). Window figures run under
# xvfb-run when there is no display. Times are the best of several runs: on a shared machine
# other work only ever slows a run down. The "hour drawn" rows are bench/run/hour.sh (the
# engine's share of each tick, SDL's drawing left out); a build without hour_bench prints nan.
# Takes about 15 minutes for two builds.
set -euo pipefail
cd "$(dirname "$0")/.."
after=${1:-build/release}
before=${2:-}
replay=$PWD/bench/run/run_2min.txt
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

xrun() {
    if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then xvfb-run -a "$@"; else "$@"; fi
}

# first_scene GAME: the first scene after the boot ("agreement"; "start" in builds made before
# the usage agreement was).
first_scene() {
    local d
    d=$(mktemp -d)
    GAME_DATA_DIR=$d "$1" --headless --frames 600 >"$out/scenes.log" 2>&1 || true
    rm -rf "$d"
    awk -F"'" '/^SCENE: scene .* loaded$/ && $2 != "splash" && $2 != "main" { print $2; exit }' \
        "$out/scenes.log"
}

# measure BUILD TAG: writes TAG.* figure files into $out.
measure() {
    local b=$1 tag=$2 game=$1/app/game
    [ -x "$game" ] || { echo "no game binary at $game" >&2; exit 1; }
    local first
    first=$(first_scene "$game")
    [ -n "$first" ] || { echo "$game: no scene after the boot" >&2; exit 1; }
    echo "measuring $b (first scene: $first) ..." >&2
    # Boot to the first scene, headless: median wall time of 10 and peak memory.
    for i in $(seq 10); do
        d=$(mktemp -d)
        GAME_DATA_DIR=$d /usr/bin/time -f "%e %M" -o "$out/$tag.t" "$game" --headless \
            --exit-on-scene "$first" >/dev/null 2>&1
        cat "$out/$tag.t" >>"$out/$tag.boot"
        rm -rf "$d"
    done
    # Peak memory of the recorded two-minute run.
    d=$(mktemp -d)
    GAME_DATA_DIR=$d /usr/bin/time -f "%e %M" -o "$out/$tag.run" "$game" --headless --scene start \
        --seed 1 --frames 7200 --input "$replay" >/dev/null 2>&1
    rm -rf "$d"
    # An hour of play (216,000 ticks) headless with the full scene: best wall time of 2.
    for i in 1 2; do
        d=$(mktemp -d)
        GAME_DATA_DIR=$d /usr/bin/time -f "%e %M" -o "$out/$tag.t" "$game" --headless --scene start \
            --seed 1 --frames 216000 --autoplay >/dev/null 2>&1
        cat "$out/$tag.t" >>"$out/$tag.hour"
        rm -rf "$d"
    done
    # Sprites: a frame of 10,000 quads through the engine and as raw SDL calls, interleaved.
    local rb=$b/bench/render/render_bench
    local args=(--benchmark_filter='(EngineFrame|RawGeometry)/10000/0' --benchmark_repetitions=12
                --benchmark_enable_random_interleaving=true --benchmark_format=json)
    "$rb" "${args[@]}" >"$out/$tag.sprites.json" 2>/dev/null
    SDL_RENDER_VSYNC=0 BENCH_WINDOW=1 xrun "$rb" "${args[@]}" >"$out/$tag.sprites_win.json" 2>/dev/null
    # 300 part animations stepped in one tick.
    $b/bench/framework/framework_bench --benchmark_filter=TickWith300 --benchmark_repetitions=10 \
        --benchmark_format=json >"$out/$tag.parts.json" 2>/dev/null
    # The run: busiest tick and its frame against the raw submission, headless and in a window.
    $b/bench/run/run_bench --replay "$replay" >"$out/$tag.runbench" 2>&1 || true
    xrun $b/bench/run/run_bench --replay "$replay" --window >"$out/$tag.runbench_win" 2>&1 || true
    # An hour through every world with every frame drawn (bench/run/hour.sh), when the build has it.
    if [ -x "$b/bench/run/hour_bench" ]; then
        bench/run/hour.sh "$b" >"$out/$tag.hourbench" 2>/dev/null || true
    else
        : >"$out/$tag.hourbench"
    fi
}

measure "$after" after
[ -n "$before" ] && measure "$before" before

python3 - "$out" "$before" <<'EOF'
import json, re, statistics, sys
out, have_before = sys.argv[1], bool(sys.argv[2])

def lines(p):
    return [l.split() for l in open(p) if l.strip()]

def bench_min(p, name, pick=min):
    data = json.load(open(p))["benchmarks"]
    t = [b["real_time"] for b in data if b["run_type"] == "iteration" and b["run_name"] == name]
    return pick(t) if t else float("nan")

def runbench(p, what):
    text = open(p).read()
    if what == "tick":
        m = re.search(r"busiest tick <= 0.5 ms: \w+(?: \w+)? \(([\d.]+) ms", text)
        if not m: m = re.search(r"best of \d+\s+\S+\s+\S+\s+\S+\s+([\d.]+)", text)
    else:
        m = re.search(r"goal: frame <= [\d.]+x raw: [\w ]+\(([\d.]+)x\)", text)
    return float(m.group(1)) if m else float("nan")

def hourbench(p):
    """The hour's figures: the summary line, the median tick by place and at 1,400-1,599."""
    text = open(p).read()
    f = {}
    m = re.search(r"^hour p50=(\S+) p99=(\S+) max=(\S+) perobject_low=(\S+) perobject_high=(\S+)",
                  text, re.M)
    num = lambda v: float(v) if v not in ("-", "") else float("nan")
    if m:
        f["hour p50"], f["hour p99"], f["hour max"] = num(m[1]), num(m[2]), num(m[3])
        lo, hi = num(m[4]), num(m[5])
        f["hour growth"] = hi / lo if lo == lo and hi == hi and lo > 0 else float("nan")
    places = dict((k.strip(), float(v)) for k, v in
                  re.findall(r"^  (street|void|space|paper|drawing|butterflies)\s+n=\d+\s+median ([\d.]+)",
                             text, re.M))
    f["hour void"] = places.get("void", float("nan"))
    others = [v for k, v in places.items() if k != "void"]
    f["hour places"] = max(others) if others else float("nan")
    m = re.search(r"^\s+1400-1599\s+ticks \d+\s+tick median ([\d.]+)", text, re.M)
    f["hour 1400"] = float(m[1]) if m else float("nan")
    m = re.search(r"^busiest tick that makes a scene ([\d.]+)", text, re.M)
    f["hour making"] = float(m[1]) if m else float("nan")
    return f

def figures(tag):
    f = {}
    boot = lines(f"{out}/{tag}.boot")
    f["boot s"] = statistics.median(float(x[0]) for x in boot)
    f["boot MiB"] = max(float(x[1]) for x in boot) / 1024
    f["run MiB"] = float(lines(f"{out}/{tag}.run")[0][1]) / 1024
    f["hour s"] = min(float(x[0]) for x in lines(f"{out}/{tag}.hour"))
    # In a window the best is no guide: now and then a present returns before the frame is
    # drawn, so the window figures are medians.
    for key, file, pick in (("sprites", "sprites", min),
                            ("sprites win", "sprites_win", statistics.median)):
        e = bench_min(f"{out}/{tag}.{file}.json", "BM_EngineFrame/10000/0", pick)
        r = bench_min(f"{out}/{tag}.{file}.json", "BM_RawGeometry/10000/0", pick)
        f[key] = e / r
    f["parts us"] = bench_min(f"{out}/{tag}.parts.json", "TickWith300PartAnimations")
    f["tick ms"] = runbench(f"{out}/{tag}.runbench", "tick")
    f["frame"] = runbench(f"{out}/{tag}.runbench", "frame")
    f["frame win"] = runbench(f"{out}/{tag}.runbench_win", "frame")
    f.update(hourbench(f"{out}/{tag}.hourbench"))
    return f

rows = [("boot s", "boot to the first scene, headless (s, median of 10)", 0.3),
        ("boot MiB", "peak memory of the boot (MiB)", 100),
        ("run MiB", "peak memory of the two-minute run (MiB)", 100),
        ("sprites", "10,000 sprites, engine / raw, headless", 1.1),
        ("sprites win", "10,000 sprites, engine / raw, window (median)", 1.1),
        ("frame", "run's busiest frame, engine / raw, headless", 1.1),
        ("frame win", "run's busiest frame, engine / raw, window", 1.1),
        ("tick ms", "run's busiest tick (ms, best of 5 passes)", 0.5),
        ("parts us", "300 part animations in one tick (us, best)", 150),
        ("hour s", "an hour of play replayed headless (s)", 120),
        ("hour p50", "hour drawn: median tick (ms)", 0.2),
        ("hour p99", "hour drawn: p99 tick (ms)", 0.5),
        ("hour max", "hour drawn: busiest tick, scenes made apart (ms)", 1.5),
        ("hour places", "hour drawn: median tick, worst of street/worlds (ms)", 0.2),
        ("hour void", "hour drawn: median tick in the void (ms)", 0.3),
        ("hour 1400", "hour drawn: median tick at 1,400-1,599 objects", 0.5),
        ("hour growth", "hour drawn: per object 1,400-1,599 / 200-599", 1.0),
        ("hour making", "hour drawn: busiest scene-making tick (ms, no goal)", float("inf"))]
a = figures("after")
b = figures("before") if have_before else None
print(f"{'':52} {'goal':>8} {'before':>9} {'after':>9}")
for key, label, goal in rows:
    bv = f"{b.get(key, float('nan')):9.3f}" if b else f"{'-':>9}"
    av = a.get(key, float("nan"))
    ok = "" if goal == float("inf") else "met" if av <= goal else "NOT met"
    gv = "-" if goal == float("inf") else f"{goal:g}"
    print(f"{label:52} {gv:>8} {bv} {av:9.3f}  {ok}")
EOF
