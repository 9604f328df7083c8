#!/usr/bin/env python3
"""How long each stage takes the autopilot: plays the seeds headless (three at a time at
most), reads each run's summary line and prints, per stage, the fewest, the median and the
most simulated minutes it took from the stage before's clear (or the start) to its clear.

    python3 bench/balance_report.py [--game build/rel/tankyard] [--seeds 1-5] [--seconds 5400] [-j 3]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def seeds(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def play(game, seed, seconds):
    """One run on a fresh data folder: its summary, or None when it printed none."""
    with tempfile.TemporaryDirectory(prefix="balance_") as data:
        out = subprocess.run([game, "--headless", "--autopilot", "--seconds", str(seconds), "--seed", str(seed),
                              "--data-dir", data], capture_output=True, text=True)
    for line in reversed(out.stdout.splitlines()):
        if line.startswith("{"):
            return json.loads(line)
    print(f"seed {seed}: no summary (exit {out.returncode}): {out.stderr.strip()[-300:]}", file=sys.stderr)
    return None


def table(runs):
    """Rows (stage, cleared-in runs, min, median, max) in minutes, from the summaries."""
    per_stage = {}
    for summary in runs:
        seen = set()
        for c in summary.get("stageClears", []):
            # Only the first round of the stages: a loop's second clear is another climb.
            if c["stage"] in seen:
                continue
            seen.add(c["stage"])
            per_stage.setdefault(c["stage"], []).append(c["duration"] / 60.0)
    rows = []
    for stage in sorted(per_stage):
        m = per_stage[stage]
        rows.append((stage, len(m), min(m), statistics.median(m), max(m)))
    return rows


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", default=os.path.join("build", "rel", "tankyard"))
    ap.add_argument("--seeds", type=seeds, default=seeds("1-5"))
    ap.add_argument("--seconds", type=int, default=5400)
    ap.add_argument("-j", type=int, default=3, help="runs at once (at most 3)")
    args = ap.parse_args()
    with ThreadPoolExecutor(max_workers=max(1, min(3, args.j))) as pool:
        runs = list(pool.map(lambda s: play(args.game, s, args.seconds), args.seeds))
    for seed, r in zip(args.seeds, runs):
        if r is None:
            continue
        clears = ", ".join(f"{c['stage']}@{c['seconds'] / 60:.1f}" for c in r.get("stageClears", []))
        bosses = ", ".join(f"{k} {v}" for k, v in r.get("bossKills", {}).items())
        print(f"seed {seed}: clears [{clears}] min; bosses {bosses}; trucks {r.get('trucks')}, "
              f"prisons {r.get('prisons')}, deaths {r.get('deaths')}")
    print(f"{'stage':>5} {'runs':>4} {'min':>6} {'median':>6} {'max':>6}   (simulated minutes per stage)")
    for stage, n, lo, med, hi in table([r for r in runs if r]):
        print(f"{stage:>5} {n:>4} {lo:6.1f} {med:6.1f} {hi:6.1f}")
    return 0 if all(runs) else 1


if __name__ == "__main__":
    sys.exit(main())
