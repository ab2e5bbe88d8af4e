#!/usr/bin/env python3
"""Soft-lock finder: seeded random sessions of the whole game, headless.

Each seed makes one session: a data folder (empty, or a save fixture with random shop rows,
coins, scenery and consent), a first scene (or the whole way in from the splash), an ads mode,
and a replay file of random taps, holds, back keys, minimises and focus changes. A session fails
when the game exits non-zero, prints a sanitizer or assert line or an error line that is not in
ALLOWED below, or is stuck: no field of the report line changes for STILL ticks while input
arrives, and the same session replayed up to that point with a sweep of taps over a grid of the
screen and back keys still changes nothing. Headless runs are reproducible, so the replay up to
the quiet spell reaches the same state. A failure prints the seed, the way to run it again and
the last state.

  softlock.py GAME SCRATCH [--seeds A:B] [--minutes M] [--jobs J] [--ticks N]
"""
import argparse
import concurrent.futures
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import time

WIDTH, HEIGHT = 960, 540
STILL = 3600  # ticks without a change of the report that count as stuck
EVERY = 10  # report period

# Error lines the game gives on purpose in these sessions, each a regular expression matched
# against the whole line. None so far: the simulated ads' failures and the links that are logged
# instead of opened are info lines, and no other ERROR line is given on purpose.
ALLOWED = []

BAD = re.compile(r"runtime error|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|"
                 r"ENGINE_ASSERT|Assertion .* failed|terminate called|Segmentation fault")
ERROR = re.compile(r"^(ERROR|FATAL)\b")
ALLOWED_RE = [re.compile(a) for a in ALLOWED]

# Places worth pressing more often than a uniform draw would: the HUD's pause corner, the pause
# screen's buttons, dialog answers, the instructions' next, the title's play and gear.
HOT = [(930, 20), (480, 245), (311, 425), (480, 425), (649, 425), (379, 351), (581, 351),
       (835, 476), (480, 430), (480, 300), (906, 86), (815, 35), (224, 179), (480, 470)]
SCENES = ["titlescreen", "start", "start", "start", "shop", "storyscreen", "badges", "insscreen",
          "language", "agreement"]
COINS = [0, 16, 100, 500, 1500, 20000, 2147483647]


def plan(seed, ticks):
    """The session of a seed: game arguments, save fixture arguments and input lines."""
    r = random.Random(seed)
    fixture = None
    if r.random() < 0.6:
        rows = sorted(r.sample(range(46), r.randint(0, 12)))
        fixture = ["--write-save", "--coins", str(r.choice(COINS))]
        if rows:
            fixture += ["--own", ",".join(map(str, rows))]
        scenery = [s for s in rows if 42 <= s <= 45]
        if scenery and r.random() < 0.5:
            fixture += ["--scenery", str(r.choice(scenery))]
        if r.random() < 0.7:
            fixture += ["--accept"]
    args = ["--headless", "--seed", str(seed), "--frames", str(ticks),
            "--report-every", str(EVERY)]
    if r.random() < 0.65:
        args += ["--scene", r.choice(SCENES)]
    if r.random() < 0.4:
        args += ["--ads", r.choice(["fill", "nofill", "fail"])]
    if r.random() < 0.2:
        args += ["--language", r.choice(["en", "id", "ar"])]
    lines = []
    t = r.randint(20, 90)
    while t < ticks - 5:
        k = r.random()
        if k < 0.40:
            x, y = r.randrange(WIDTH), r.randrange(HEIGHT)
            lines.append(f"{t} tap {x} {y}")
        elif k < 0.52:
            x, y = r.choice(HOT)
            lines.append(f"{t} tap {x + r.randint(-6, 6)} {y + r.randint(-6, 6)}")
        elif k < 0.72:
            x, y = r.randrange(WIDTH), r.randrange(HEIGHT)
            hold = r.randint(5, 150)
            lines.append(f"{t} down {x} {y}")
            if r.random() < 0.3:
                lines.append(f"{t + hold // 2} move {r.randrange(WIDTH)} {r.randrange(HEIGHT)}")
            lines.append(f"{t + hold} up")
            t += hold
        elif k < 0.84:
            lines.append(f"{t} key escape")
        elif k < 0.90:
            gap = r.randint(1, 90)
            lines.append(f"{t} pause")
            lines.append(f"{t + gap} resume")
            t += gap
        elif k < 0.96:
            gap = r.randint(1, 90)
            lines.append(f"{t} unfocus")
            lines.append(f"{t + gap} focus")
            t += gap
        else:
            lines.append(f"{t} tap {r.randrange(WIDTH)} {r.randrange(HEIGHT)}")
            lines.append(f"{t + 2} tap {r.randrange(WIDTH)} {r.randrange(HEIGHT)}")
            t += 2
        t += r.choice([2, 5, 10, 20, 30, 45, 60, 90, 120])
    return fixture, args, lines


def sweep(start):
    """Taps over a grid of the screen with a back key after every row."""
    lines, t = [], start
    for gy in range(20, HEIGHT, 60):
        for gx in range(30, WIDTH, 75):
            lines.append(f"{t} tap {gx} {gy}")
            t += 12
        lines.append(f"{t} key escape")
        t += 40
    return lines, t


def tick_of(line):
    return int(line.split(" ", 1)[0])


def reports(text):
    """[(tick, fields without the tick)] of the report lines."""
    out = []
    for line in text.splitlines():
        if line.startswith("report tick="):
            head, _, rest = line[len("report tick="):].partition(" ")
            out.append((int(head), rest))
    return out


class Session:
    def __init__(self, game, scratch, seed, ticks):
        self.game, self.seed, self.ticks = game, seed, ticks
        self.dir = os.path.join(scratch, f"seed{seed}")
        self.fixture, self.args, self.lines = plan(seed, ticks)
        self.frames = {}

    def command(self, replay, frames=None):
        cmd = [self.game] + self.args + ["--input", replay]
        if frames is not None:
            cmd[cmd.index("--frames") + 1] = str(frames)
        return cmd

    def run(self, lines, frames, name):
        data = os.path.join(self.dir, name + ".data")
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        env = dict(os.environ, GAME_DATA_DIR=data)
        if self.fixture:
            subprocess.run([self.game] + self.fixture, env=env, capture_output=True, check=False)
        replay = os.path.join(self.dir, name + ".txt")
        with open(replay, "w") as f:
            f.write("\n".join(lines) + "\n")
        self.frames[name] = frames
        cmd = self.command(replay, frames)
        try:
            p = subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=900,
                               errors="replace")
            return p.returncode, p.stdout, p.stderr
        except subprocess.TimeoutExpired as e:
            return "timeout", (e.stdout or b"").decode(errors="replace"), \
                (e.stderr or b"").decode(errors="replace")

    def again(self, name):
        fix = ""
        if self.fixture:
            fix = (f"GAME_DATA_DIR=DIR {shlex.quote(self.game)} "
                   f"{' '.join(map(shlex.quote, self.fixture))} && ")
        replay = os.path.join(self.dir, name + ".txt")
        cmd = self.command(replay, self.frames.get(name))
        return fix + "GAME_DATA_DIR=DIR " + " ".join(map(shlex.quote, cmd))

    def check(self):
        """None when the session holds, else the failure's text."""
        os.makedirs(self.dir, exist_ok=True)
        code, out, err = self.run(self.lines, self.ticks, "session")
        rep = reports(out)
        last = f"report tick={rep[-1][0]} {rep[-1][1]}" if rep else "(no report line)"
        bad = [l for l in err.splitlines() + out.splitlines() if BAD.search(l)]
        errors = [l for l in err.splitlines() if ERROR.match(l)
                  and not any(a.fullmatch(l) for a in ALLOWED_RE)]
        why = None
        if code != 0:
            why = f"exit {code}"
        elif bad:
            why = "sanitizer or assert lines:\n    " + "\n    ".join(bad[:8])
        elif errors:
            why = "error lines not allowed:\n    " + "\n    ".join(sorted(set(errors))[:8])
        else:
            stuck = self.stuck(rep)
            if stuck is not None:
                why, last = stuck
        if why is None:
            shutil.rmtree(self.dir, ignore_errors=True)
            return None
        with open(os.path.join(self.dir, "session.out"), "w") as f:
            f.write(out)
        with open(os.path.join(self.dir, "session.err"), "w") as f:
            f.write(err)
        return (f"seed {self.seed}: {why}\n  again: {self.again('session')}\n  state: {last}\n"
                f"  logs: {self.dir}/session.out, session.err")

    def quiet(self, rep):
        """First tick by which nothing changed for STILL ticks while input arrived, or None."""
        inputs = sorted(tick_of(l) for l in self.lines)
        since, prev = None, None
        for tick, fields in rep:
            if fields != prev:
                since, prev = tick, fields
                continue
            if tick - since >= STILL and any(since < t <= tick for t in inputs):
                return since, tick
        return None

    def stuck(self, rep):
        spell = self.quiet(rep)
        if spell is None:
            return None
        since, at = spell
        frozen = next(f for t, f in rep if t == since)
        before = [l for l in self.lines if tick_of(l) < at]
        extra, end = sweep(at + 1)
        code, out, _ = self.run(before + extra, end + 120, "sweep")
        after = [f for t, f in reports(out) if t > at]
        if code != 0:
            return (f"exit {code} during the sweep that began at tick {at + 1}",
                    f"report tick={since} {frozen}\n  sweep again: {self.again('sweep')}")
        if not after or any(f != frozen for f in after):
            return None  # the sweep got out (or the game left by one of its buttons)
        return (f"stuck: no report field changed from tick {since} to {at} while input arrived, "
                f"nor during a sweep of taps and back keys to tick {end}",
                f"report tick={since} {frozen}\n  sweep again: {self.again('sweep')}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("scratch")
    ap.add_argument("--seeds", default="1:4", help="A:B, the seeds A to B-1")
    ap.add_argument("--minutes", type=float, default=0,
                    help="keep drawing new seeds after B until this much time has passed")
    ap.add_argument("--jobs", type=int, default=1)
    ap.add_argument("--ticks", type=int, default=6000, help="ticks of one session")
    o = ap.parse_args()
    a, b = (int(v) for v in o.seeds.split(":"))
    os.makedirs(o.scratch, exist_ok=True)
    deadline = time.time() + o.minutes * 60
    failures, done = [], 0

    def seeds():
        s = a
        while s < b or (o.minutes > 0 and time.time() < deadline):
            yield s
            s += 1

    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, o.jobs)) as pool:
        running = set()
        for s in seeds():
            running.add(pool.submit(Session(o.game, o.scratch, s, o.ticks).check))
            if len(running) >= o.jobs:
                finished, running = concurrent.futures.wait(
                    running, return_when=concurrent.futures.FIRST_COMPLETED)
                for f in finished:
                    done += 1
                    if f.result():
                        failures.append(f.result())
                        print(f.result(), flush=True)
        for f in concurrent.futures.as_completed(running):
            done += 1
            if f.result():
                failures.append(f.result())
                print(f.result(), flush=True)
    print(f"{done} sessions of {o.ticks} ticks, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
