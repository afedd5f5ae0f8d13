#!/usr/bin/env python3
"""Open time of the window for large structures: grids of 1,000, 10,000 and 40,000 unlinked
Lowercase items and a chain of 50,000 linked items, each opened with --run-and-quit under Xvfb.
Prints the time per item and the program's peak memory for each, what an item adds to the memory
of an empty window, and the ratio of 10,000 to 1,000 items; then the paste benchmark
(strandwise-paste-window-bench) under Xvfb.

Usage: window_scale.py BUILD_DIR   (environment: BENCH_RUNS, default 3)
"""
import os
import subprocess
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
sys.path.insert(0, HERE)


def grid_file(items):
    """items Lowercase items in rows of 100, unlinked."""
    path = os.path.join(DATA, "grid-%d.stw" % items)
    rows = ['<swData version="1.0" scrollX="0" scrollY="0">']
    for i in range(items):
        rows.append('<item class="strlowercase" left="%d" top="%d" width="121" height="57">'
                    '<link name="input" ref="lp%d" color="$0000FF"/>'
                    '<link name="output" ref="lq%d" color="$0000FF"/></item>'
                    % (16 + (i % 100) * 140, 16 + (i // 100) * 80, i, i))
    rows.append("</swData>\n")
    os.makedirs(DATA, exist_ok=True)
    with open(path + ".part", "w") as out:
        out.write("\n".join(rows))
    os.replace(path + ".part", path)
    return path


def opened(build, path):
    """Seconds and the program's peak MiB of one --run-and-quit under Xvfb; the exit status must
    be 0."""
    peak_file = os.path.join(DATA, "peak.txt")
    start = time.monotonic()
    done = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1000x700x24", "/usr/bin/time", "-f", "%M",
                           "-o", peak_file, os.path.join(build, "src", "app", "strandwise"),
                           "--run-and-quit", path],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    seconds = time.monotonic() - start
    if done.returncode != 0:
        raise SystemExit("window: %s ended with status %d: %s"
                         % (os.path.basename(path), done.returncode, done.stderr.decode()[-500:]))
    with open(peak_file) as peak:
        return seconds, int(peak.read().split()[-1]) / 1024


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    build = os.path.abspath(sys.argv[1])
    runs = int(os.environ.get("BENCH_RUNS", "3"))
    from bench import chain_file
    empty = statistics.median(opened(build, grid_file(0))[1] for _ in range(runs))
    print("empty window: peak %.0f MiB" % empty)
    cases = [(n, grid_file(n)) for n in (1000, 10000, 40000)]
    cases.append((50000, chain_file(50000)[0]))
    times = {}
    for items, path in cases:
        figures = [opened(build, path) for _ in range(runs if items <= 10000 else 1)]
        seconds = statistics.median(f[0] for f in figures)
        peak = statistics.median(f[1] for f in figures)
        times[os.path.basename(path)] = seconds
        print("%-16s %6d items: open, run and quit %7.2f s (%6.1f us per item), peak %4.0f MiB "
              "(%.1f KiB per item)" % (os.path.basename(path), items, seconds, seconds / items * 1e6, peak,
                                       (peak - empty) * 1024 / items), flush=True)
    print("10,000 / 1,000 items: %.1f x the time" % (times["grid-10000.stw"] / times["grid-1000.stw"]))
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x800x24",
                    os.path.join(build, "src", "app", "strandwise-paste-window-bench")],
                   env=dict(os.environ, QT_QPA_PLATFORM="xcb"), stderr=subprocess.DEVNULL, check=True)


if __name__ == "__main__":
    main()
