#!/usr/bin/env python3
"""A stand-in for the game that fails in the way FAKE_MODE names, so the soft-lock finder can be
shown to catch each kind of fault: stuck (the report never changes), quiet (it stops changing
but a tap after the quiet spell wakes it), error, sanitizer, exit, or fine."""
import os
import sys

a = sys.argv[1:]
if "--write-save" in a:
    sys.exit(0)
mode = os.environ.get("FAKE_MODE", "fine")
frames = int(a[a.index("--frames") + 1])
every = int(a[a.index("--report-every") + 1])
taps = []
with open(a[a.index("--input") + 1]) as f:
    for line in f:
        parts = line.split()
        if len(parts) >= 2 and parts[1] == "tap":
            taps.append(int(parts[0]))
if mode == "error":
    print("ERROR CORE: SendMessage 'leave' has no receiver on 'languagemenu'", file=sys.stderr)
if mode == "sanitizer":
    print("game.cpp:1:2: runtime error: signed integer overflow", file=sys.stderr)
for t in range(every, frames + 1, every):
    if mode == "fine":
        value = t
    elif mode == "quiet":
        value = 1 if any(4000 < x <= t for x in taps) else 0
    else:
        value = 0
    print(f"report tick={t} scene=start paused=1 objects={value}")
sys.exit(3 if mode == "exit" else 0)
