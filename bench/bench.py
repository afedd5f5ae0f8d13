#!/usr/bin/env python3
"""Runs each benchmark structure through strandwise-run and the standard tool that does the same
job, alternately, checks that both wrote the same bytes, and prints medians, ratios and memory.

Usage: bench.py BUILD_DIR [CASE ...]   (environment: BENCH_RUNS, default 5)
"""
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "data")
OUT = os.path.join(HERE, "out")
TOOL_ENV = dict(os.environ, LC_ALL="C")

# name, structure, tool command (run by bash in bench/), program output, tool output,
# goal for the ratio program/tool, whether memory must stay bounded.
CASES = [
    ("filter", "filter.stw", "grep -E 'ERROR|WARN' data/log-crlf.txt > out/filter.tool",
     "out/filter.out", "out/filter.tool", 2.0, True),
    ("replace", "replace.stw",
     "sed -E 's/([0-9]+)-([0-9]+)/\\2-\\1/g' data/log-crlf.txt > out/replace.tool",
     "out/replace.out", "out/replace.tool", 0.5, True),
    ("reverse order", "invert.stw", "tac -s $'\\r\\n' data/log-crlf.txt > out/invert.tool",
     "out/invert.out", "out/invert.tool", 2.0, False),
    ("count", "count.stw", "wc -l < data/log-crlf.txt > out/count.tool",
     "out/count.out", "out/count.tool", 2.0, True),
    ("split", "split.stw", "grep -oE '[0-9]+' data/log-lf.txt | tr -d '\\n' > out/split.tool",
     "out/split.out", "out/split.tool", 2.0, False),
    ("case", "uppercase.stw", "tr a-z A-Z < data/log-crlf.txt > out/case.tool",
     "out/case.out", "out/case.tool", 2.0, True),
]

# Sort lines and Unique on the 1,000,000 lines, against sort and the usual ways of leaving out
# repeated lines.
CASES += [
    ("sort", "sort.stw", "sort -s data/lines-1m.txt > out/sort.tool", "out/sort.out", "out/sort.tool", 1.0, False),
    ("sort numeric", "sort-numeric.stw", "sort -s -n data/lines-1m.txt > out/sort-numeric.tool",
     "out/sort-numeric.out", "out/sort-numeric.tool", 1.0, False),
    ("unique", "unique.stw", "awk '!seen[$0]++' data/lines-1m.txt > out/unique.tool",
     "out/unique.out", "out/unique.tool", 1.0, False),
    ("unique adjacent", "unique-adjacent.stw", "uniq data/lines-1m.txt > out/unique-adjacent.tool",
     "out/unique-adjacent.out", "out/unique-adjacent.tool", 1.0, False),
]

STREAMING_LIMIT_KB = 64 * 1024


def timed(command, env=None):
    """Runs command under /usr/bin/time -v; returns (wall seconds, peak KiB, stdout, stderr)."""
    wrapped = ["/usr/bin/time", "-v"] + command
    start = time.perf_counter()
    done = subprocess.run(wrapped, cwd=HERE, env=env, capture_output=True, text=True)
    wall = time.perf_counter() - start
    if done.returncode != 0:
        raise SystemExit("failed (%d): %s\n%s" % (done.returncode, " ".join(command), done.stderr))
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))
    return wall, peak, done.stdout, done.stderr


def runner(build, structure):
    return [os.path.join(build, "strandwise-run"), "--json", structure]


def write_count(stdout):
    """The count case compares the Count item's total with wc -l's number."""
    counts = json.loads(stdout)["counts"]
    with open(os.path.join(OUT, "count.out"), "w") as out:
        out.write("%s\n" % counts[0])


def same_bytes(a, b):
    with open(os.path.join(HERE, a), "rb") as fa, open(os.path.join(HERE, b), "rb") as fb:
        while True:
            x, y = fa.read(1 << 20), fb.read(1 << 20)
            if x != y:
                return False
            if not x:
                return True


def run_case(build, runs, case):
    name, structure, tool, program_out, tool_out, goal, bounded = case
    program_times, tool_times, peaks = [], [], []
    for _ in range(runs):
        wall, peak, stdout, _ = timed(runner(build, structure))
        if name == "count":
            write_count(stdout)
        program_times.append(wall)
        peaks.append(peak)
        wall, _, _, _ = timed(["bash", "-c", tool], env=TOOL_ENV)
        tool_times.append(wall)
    if not same_bytes(program_out, tool_out):
        raise SystemExit("%s: the outputs differ (%s, %s)" % (name, program_out, tool_out))
    program, tool_median = statistics.median(program_times), statistics.median(tool_times)
    ratio = program / tool_median
    peak = max(peaks)
    verdict = "ok" if ratio <= goal and (not bounded or peak < STREAMING_LIMIT_KB) else "MISSED"
    print("%-14s %9.3f %9.3f %7.2f %6.2f %9.1f   %s" %
          (name, program, tool_median, ratio, goal, peak / 1024, verdict), flush=True)


def pass_loop(build, runs):
    """Passes per second of a structure that does almost nothing per pass."""
    rates = []
    for _ in range(runs):
        wall, peak, stdout, _ = timed(runner(build, "passloop.stw"))
        result = json.loads(stdout)
        rates.append(result["passes"] / wall)
    print("%-14s %9.3f %s passes, %.0f passes per second (median), peak %.1f MiB" %
          ("pass loop", wall, result["passes"], statistics.median(rates), peak / 1024), flush=True)


def run_seconds(stderr):
    """The run's own time from the closing line "N passes, S seconds, MESSAGE"."""
    return float(re.findall(r"(\d+) passes, ([0-9.]+) seconds", stderr)[-1][1])


def desktop(build, runs):
    """The filter structure run in the window program against the runner. The goal compares
    the runs themselves (the closing line of each); whole-process times are shown beside them,
    the window's including the start of Xvfb and of the toolkit."""
    program = os.path.join(build, "src", "app", "strandwise")
    if not os.path.exists(program) or not shutil.which("xvfb-run"):
        print("desktop        skipped: no window program or no xvfb-run")
        return
    window, headless, window_wall, headless_wall = [], [], [], []
    for _ in range(runs):
        wall, _, _, err = timed(["xvfb-run", "-a", program, "--run-and-quit", "filter.stw"])
        window.append(run_seconds(err))
        window_wall.append(wall)
        wall, _, _, err = timed([os.path.join(build, "strandwise-run"), "filter.stw"])
        headless.append(run_seconds(err))
        headless_wall.append(wall)
    if not same_bytes("out/filter.out", "out/filter.tool"):
        raise SystemExit("desktop: the window program's output differs")
    a, b = statistics.median(window), statistics.median(headless)
    print("%-14s %9.3f %9.3f %7.2f %6.2f %9s   %s   (whole processes: %.3f and %.3f)" %
          ("desktop", a, b, a / b, 1.3, "", "ok" if a / b <= 1.3 else "MISSED",
           statistics.median(window_wall), statistics.median(headless_wall)), flush=True)


def main():
    build = os.path.abspath(sys.argv[1])
    wanted = sys.argv[2:]
    runs = int(os.environ.get("BENCH_RUNS", "5"))
    os.makedirs(OUT, exist_ok=True)
    print("%d runs each; times are medians in seconds; memory is the program's peak in MiB" % runs)
    print("%-14s %9s %9s %7s %6s %9s" % ("case", "program", "tool", "ratio", "goal", "memory"))
    for case in CASES:
        if not wanted or case[0] in wanted:
            run_case(build, runs, case)
    if not wanted or "passloop" in wanted:
        pass_loop(build, runs)
    if not wanted or "desktop" in wanted:
        desktop(build, runs)


if __name__ == "__main__":
    main()
