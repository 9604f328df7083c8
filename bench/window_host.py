#!/usr/bin/env python3
"""Window-host benchmark: plays stage 1 with the autopilot in a real window (under Xvfb,
pinned to two cores, the software GL driver on two threads) and reports frames per
second, the frame split and the 3D render scale, full scale beside automatic; then the
time from the window host's start to the first frame shown, and the peak resident
memory after 60 s of play at 540x960.

    python3 bench/window_host.py [--binary build/rel/tankyard] [--runs 3] [--frames 900] [--language Korean] [--cores 2,3]

Each figure is the median of the runs. The game writes its own measurements to the file
named by TANKYARD_FRAME_REPORT; the first frames (stage load) are left out of the means.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def run_game(binary, size, scale, frames=None, seconds=None, cores="2,3", language=None):
    data = tempfile.mkdtemp(prefix="tank_bench_")
    report = os.path.join(data, "frames.json")
    env = dict(os.environ, LP_NUM_THREADS="2", TANKYARD_RENDER_SCALE=scale, TANKYARD_FRAME_REPORT=report)
    cmd = ["taskset", "-c", cores, "xvfb-run", "-a", "-s", "-screen 0 1080x1920x24",
           "/usr/bin/time", "-f", "maxrss_kb=%M",
           binary, "--data-dir", data, "--mute", "--window", size, "--autopilot", "--seed", "1"]
    cmd += ["--frames", str(frames)] if frames else ["--seconds", str(seconds)]
    cmd += ["--language", language] if language else []
    p = subprocess.run(cmd, env=env, capture_output=True, text=True)
    try:
        with open(report) as f:
            out = json.load(f)
    except (OSError, ValueError):
        sys.exit(f"no frame report from {' '.join(cmd)}:\n{p.stderr[-2000:]}")
    m = re.search(r"maxrss_kb=(\d+)", p.stderr)
    out["maxrssMB"] = int(m.group(1)) / 1024 if m else None
    shutil.rmtree(data, ignore_errors=True)
    return out


def median(runs, key):
    return statistics.median(key(r) for r in runs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--binary", default=os.path.join(HERE, "..", "build", "rel", "tankyard"))
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--frames", type=int, default=900)
    ap.add_argument("--sizes", default="540x960,1080x1920")
    ap.add_argument("--no-memory", action="store_true")
    ap.add_argument("--cores", default="2,3", help="the two cores the game, the driver and the X server are pinned to")
    ap.add_argument("--language", help="the texts' language (Korean bakes its glyphs into the font atlas)")
    a = ap.parse_args()

    print(f"{'window':>10} {'scale':>6} {'fps':>6} {'tick':>6} {'3D':>6} {'UI':>6} {'swap':>6} {'mean scale':>10} {'longest':>8}")
    for size in a.sizes.split(","):
        for mode in ("1", "auto"):
            runs = [run_game(a.binary, size, mode, frames=a.frames, cores=a.cores, language=a.language) for _ in range(a.runs)]
            s = lambda k: median(runs, lambda r: r["split"][k])
            print(f"{size:>10} {mode:>6} {median(runs, lambda r: r['fps']):6.1f} {s('tickMs'):6.2f} {s('sceneMs'):6.2f} "
                  f"{s('uiMs'):6.2f} {s('swapMs'):6.2f} {median(runs, lambda r: r['renderScale']['mean']):10.3f} "
                  f"{median(runs, lambda r: r['longestFrameMs']):7.1f}ms", flush=True)
            if size == "540x960" and mode == "auto":
                st = lambda k: median(runs, lambda r: r["startup"][k])
                print(f"  first frame shown {st('firstFrameMs'):.0f} ms after the host started "
                      f"(window and context {st('windowMs'):.0f}, interface {st('interfaceMs'):.0f}, "
                      f"renderer {st('rendererMs'):.0f})", flush=True)
    if not a.no_memory:
        r = run_game(a.binary, "540x960", "auto", seconds=60, cores=a.cores, language=a.language)
        print(f"peak resident memory, 540x960, 60 s of play: {r['maxrssMB']:.0f} MB (fps {r['fps']:.1f})")


if __name__ == "__main__":
    main()
