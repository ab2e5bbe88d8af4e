#!/usr/bin/env python3
# Test tooling: searches for a replay that keeps the runner alive on the street (seed 1). It
# runs the game to the first crash, tries a tap at every other tick of the 150 before it, keeps
# the tap that survives longest, and goes on from there. The save in DATA decides what the run
# owns (write it first with `game --write-save --own ROWS`).
#   street_replay.py GAME DATA TICKS OUT.txt [FROM.txt]
# FROM.txt (a replay of taps) is the start: the search goes on after its last tap. SEED in the
# environment picks another seed than 1.
import subprocess, sys, os, shutil, tempfile, concurrent.futures as cf
GAME, DATA, T, OUT = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
WORK = tempfile.mkdtemp(prefix="street_replay_")
SEED = os.environ.get("SEED", "1")
WORKERS = int(os.environ.get("WORKERS", "8"))
def run(taps, frames, tag):
    f = os.path.join(WORK, f"replay_{tag}.txt")
    with open(f, "w") as fh:
        for t in sorted(taps): fh.write(f"{t} tap 480 300\n")
    # Every run starts from the same save: a run that ends writes its score and coins back.
    data = os.path.join(WORK, f"data_{tag}")
    shutil.rmtree(data, ignore_errors=True)
    shutil.copytree(DATA, data)
    env = dict(os.environ, GAME_DATA_DIR=data, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    p = subprocess.run([GAME, "--headless", "--scene", "start", "--seed", SEED, "--frames", str(frames),
                        "--report-every", "1", "--input", f], capture_output=True, text=True, env=env)
    rows = {}
    for line in p.stdout.splitlines():
        if not line.startswith("report"): continue
        d = dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)
        rows[int(d["tick"])] = d
    return rows
def firstcrash(rows, after):
    for t in sorted(rows):
        if t > after and rows[t]["state"] == "80": return t
    return None
def evaluate(args):
    taps, k, frames = args
    rows = run(taps + [k], frames, f"c{k}")
    c = firstcrash(rows, k)
    landed = any(rows.get(t, {}).get("state") == "2" for t in range(k, k + 40))
    return (c if c else 10**9, landed, k)
taps = []
if len(sys.argv) > 5:
    for line in open(sys.argv[5]):
        parts = line.split()
        if len(parts) >= 2 and parts[1] == "tap": taps.append(int(parts[0]))
rows = run(taps, T, "main")
pool = cf.ProcessPoolExecutor(max_workers=WORKERS)
while True:
    last = max(taps) if taps else 0
    c = firstcrash(rows, last)
    print("taps", len(taps), "crash at", c, "xnow", rows[max(rows)]["xnow"], flush=True)
    if c is None: break
    cands = list(range(max(last + 3, c - 150), c, 2))
    horizon = min(c + 900, T)
    res = list(pool.map(evaluate, [(taps, k, horizon) for k in cands]))
    res.sort(key=lambda r: (r[0], r[1], r[2]), reverse=True)
    if not res or res[0][0] <= c:
        print("no tap saves the crash at", c); break
    taps.append(res[0][2])
    rows = run(taps, T, "main")
with open(OUT, "w") as fh:
    for t in sorted(taps): fh.write(f"{t} tap 480 300\n")
print("done", len(taps), "taps; last tick", max(rows), "xnow", rows[max(rows)]["xnow"], "multiplier", rows[max(rows)]["multiplier"])
