#!/usr/bin/env python3
"""Runs each benchmark structure through strandwise-run and, paired with it, the standard tool for
the same job and the fastest peers of that tool; checks that every one wrote the program's bytes,
and prints times, ratios, memory and whether each goal is met.

Every run of the program is followed at once by one run of the command it is compared with, so the
two of a pair see about the same load of a busy machine; the ratio shown is the median of
program/command over the pairs, not a ratio of medians. A peer that cannot write the same bytes is
named, and left out of the ratios.

Under each case a "limit" line gives the time to read its input (cat FILE > /dev/null) and to find
every line feed in it (lfcount: memchr over 128 KiB reads, built by run.sh), the floor for any
line-wise job.

The structure case loads and runs chains of 1,000, 10,000 and 50,000 items (a Tiny constant, string
transforms alternately Uppercase and Lowercase, a Viewer), written to data/ here.

With BENCH_CALLGRIND=1 and valgrind installed, each case also runs once under callgrind on a 20 MB
input, and its instructions per input line are printed (and per item for the chains of 1,000 and
10,000): figures that stay the same however busy the machine is. It is slow (minutes).

Usage: bench.py BUILD_DIR [CASE ...]
       CASE: filter replace "reverse order" count split case structure passloop desktop
       environment: BENCH_RUNS (pairs per comparison, default 5), BENCH_CALLGRIND=1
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
TOOL_ENV.pop("RIPGREP_CONFIG_PATH", None)

MIB = 1024 * 1024
# What a streaming case may hold at most, whatever the size of its input.
STREAMING_LIMIT_KB = 64 * 1024

# mawk has no back-references in gsub, so the swap walks the line with match().
MAWK_SWAP = ("mawk '{ s = $0; out = \"\"; while (match(s, /[0-9]+-[0-9]+/)) { "
             "m = substr(s, RSTART, RLENGTH); d = index(m, \"-\"); "
             "out = out substr(s, 1, RSTART - 1) substr(m, d + 1) \"-\" substr(m, 1, d - 1); "
             "s = substr(s, RSTART + RLENGTH) } print out s }'")


class Case:
    """name; structure; input (relative to bench/); small, the 20 MB input for callgrind; writer,
    the item that writes the output (for --output), or None; program_out; the standard tool and
    peers as (label, command run by bash in bench/, output); goal for program/standard tool;
    bounded: peak memory under STREAMING_LIMIT_KB; memory_goal: a function of the input's size in
    bytes giving the peak allowed in bytes, or None."""

    def __init__(self, name, structure, input, small, writer, program_out, tool, peers, goal,
                 bounded=False, memory_goal=None, memory_text=""):
        self.name, self.structure, self.input, self.small = name, structure, input, small
        self.writer, self.program_out, self.tool, self.peers = writer, program_out, tool, peers
        self.goal, self.bounded, self.memory_goal, self.memory_text = goal, bounded, memory_goal, memory_text


CRLF, LF = "data/log-crlf.txt", "data/log-lf.txt"
CRLF_SMALL, LF_SMALL = "data/log-crlf-20m.txt", "data/log-lf-20m.txt"

CASES = [
    Case("filter", "filter.stw", CRLF, CRLF_SMALL, 3, "out/filter.out",
         ("grep -E", "grep -E 'ERROR|WARN' %s > out/filter.tool" % CRLF, "out/filter.tool"),
         [("rg", "rg --no-config 'ERROR|WARN' %s > out/filter.rg" % CRLF, "out/filter.rg"),
          ("mawk", "mawk '/ERROR|WARN/' %s > out/filter.mawk" % CRLF, "out/filter.mawk")],
         1.0, bounded=True),
    Case("replace", "replace.stw", CRLF, CRLF_SMALL, 3, "out/replace.out",
         ("sed -E", "sed -E 's/([0-9]+)-([0-9]+)/\\2-\\1/g' %s > out/replace.tool" % CRLF,
          "out/replace.tool"),
         [("mawk match()", "%s %s > out/replace.mawk" % (MAWK_SWAP, CRLF), "out/replace.mawk")],
         0.2, bounded=True),
    Case("reverse order", "invert.stw", CRLF, CRLF_SMALL, 3, "out/invert.out",
         ("tac -s CRLF", "tac -s $'\\r\\n' %s > out/invert.tool" % CRLF, "out/invert.tool"),
         [], 2.0),
    Case("count", "count.stw", CRLF, CRLF_SMALL, None, "out/count.out",
         ("wc -l", "wc -l < %s > out/count.tool" % CRLF, "out/count.tool"),
         [], 1.6, bounded=True),
    Case("split", "split.stw", LF, LF_SMALL, 3, "out/split.out",
         ("grep -o | tr", "grep -oE '[0-9]+' %s | tr -d '\\n' > out/split.tool" % LF, "out/split.tool"),
         [("tr -cd 0-9", "tr -cd 0-9 < %s > out/split.tr" % LF, "out/split.tr")],
         2.0, memory_goal=lambda size: 1.1 * size + 16 * MIB, memory_text="1.1 x input + 16 MiB"),
    Case("case", "uppercase.stw", CRLF, CRLF_SMALL, 3, "out/case.out",
         ("tr a-z A-Z", "tr a-z A-Z < %s > out/case.tool" % CRLF, "out/case.tool"),
         [("dd conv=ucase", "dd if=%s of=out/case.dd ibs=1M obs=1M conv=ucase status=none" % CRLF,
           "out/case.dd")],
         0.8, bounded=True),
]

CHAIN_SIZES = (1000, 10000, 50000)
CHAIN_GOAL = 6.0  # the 50,000 items' time within this many times the 10,000 items'
DESKTOP_GOAL = 1.1

# Sort lines and Unique on the 1,000,000 lines, against sort and the usual ways of leaving out
# repeated lines.
LINES = "data/lines-1m.txt"
CASES += [
    Case("sort", "sort.stw", LINES, LINES, 3, "out/sort.out",
         ("sort -s", "sort -s %s > out/sort.tool" % LINES, "out/sort.tool"), [], 1.0),
    Case("sort numeric", "sort-numeric.stw", LINES, LINES, 3, "out/sort-numeric.out",
         ("sort -s -n", "sort -s -n %s > out/sort-numeric.tool" % LINES, "out/sort-numeric.tool"), [], 1.0),
    Case("unique", "unique.stw", LINES, LINES, 3, "out/unique.out",
         ("awk !seen", "awk '!seen[$0]++' %s > out/unique.tool" % LINES, "out/unique.tool"), [], 1.0),
    Case("unique adjacent", "unique-adjacent.stw", LINES, LINES, 3, "out/unique-adjacent.out",
         ("uniq", "uniq %s > out/unique-adjacent.tool" % LINES, "out/unique-adjacent.tool"), [], 1.0),
]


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


def shell(command):
    return timed(["bash", "-c", command], env=TOOL_ENV)


def runner(build, structure, *options):
    return [os.path.join(build, "strandwise-run"), "--json"] + list(options) + [structure]


def write_count(stdout):
    """The count case compares the Count item's total with wc -l's number."""
    counts = json.loads(stdout)["counts"]
    with open(os.path.join(OUT, "count.out"), "w") as out:
        out.write("%s\n" % counts[0])


def first_difference(a, b):
    """None when the two files hold the same bytes, else the offset of the first that differs."""
    with open(os.path.join(HERE, a), "rb") as fa, open(os.path.join(HERE, b), "rb") as fb:
        offset = 0
        while True:
            x, y = fa.read(1 << 20), fb.read(1 << 20)
            if x != y:
                return offset + next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            if not x:
                return None
            offset += len(x)


def verdict(misses):
    return "ok" if not misses else "MISSED (%s)" % ", ".join(misses)


ROW = "%-14s %-16s %8.3f %8.3f %7.2f %6s %9s   %s"


def print_header(runs):
    print("%d pairs each (BENCH_RUNS): every program run is followed by one of the command beside it;" % runs)
    print("times are medians in seconds, ratio the median of program/command over the pairs,")
    print("memory the program's peak in MiB; the goals are for the ratio to the first command")
    print("%-14s %-16s %8s %8s %7s %6s %9s" % ("case", "against", "program", "command", "ratio", "goal", "memory"))


def run_case(build, runs, case):
    program_times, peaks = [], []
    comparators = [case.tool] + case.peers
    pairs = {c[0]: [] for c in comparators}  # label -> [(program, command)]
    left_out = {label: "not installed (scripts/setup.sh installs it); left out"
                for label, command, _ in case.peers if not shutil.which(command.split()[0])}
    for _ in range(runs):
        for label, command, output in comparators:
            if label in left_out:
                continue
            wall, peak, stdout, _ = timed(runner(build, case.structure))
            if case.name == "count":
                write_count(stdout)
            program_times.append(wall)
            peaks.append(peak)
            tool_wall = shell(command)[0]
            if not pairs[label]:
                differs = first_difference(case.program_out, output)
                if differs is not None:
                    if label == case.tool[0]:
                        raise SystemExit("%s: the outputs differ from byte %d on (%s, %s)"
                                         % (case.name, differs, case.program_out, output))
                    left_out[label] = "writes other bytes (from byte %d on, %s); left out" % (differs, output)
                    continue
            pairs[label].append((wall, tool_wall))
    peak = max(peaks)
    input_size = os.path.getsize(os.path.join(HERE, case.input))
    for label, _, _ in comparators:
        first = label == case.tool[0]
        name = case.name if first else ""
        if label in left_out:
            print("%-14s %-16s %s" % (name, label, left_out[label]), flush=True)
            continue
        ratio = statistics.median(p / t for p, t in pairs[label])
        program = statistics.median(p for p, _ in pairs[label])
        command = statistics.median(t for _, t in pairs[label])
        if first:
            misses = []
            if ratio > case.goal:
                misses.append("ratio")
            if case.bounded and peak >= STREAMING_LIMIT_KB:
                misses.append("memory over %d MiB" % (STREAMING_LIMIT_KB // 1024))
            if case.memory_goal and peak * 1024 > case.memory_goal(input_size):
                misses.append("memory over %s = %.0f MiB" % (case.memory_text, case.memory_goal(input_size) / MIB))
            print(ROW % (name, label, program, command, ratio, "%.2f" % case.goal, "%.1f" % (peak / 1024),
                         verdict(misses)), flush=True)
        else:
            print((ROW % (name, label, program, command, ratio, "", "", "")).rstrip(), flush=True)
    limit(build, runs, case, statistics.median(program_times))


def limit(build, runs, case, program):
    """The time to read the case's input and to find its line feeds, against the program's."""
    counter = os.path.join(build, "lfcount")
    reads, scans = [], []
    for _ in range(runs):
        reads.append(shell("cat %s > /dev/null" % case.input)[0])
        if os.path.exists(counter):
            wall, _, stdout, _ = shell("%s %s" % (counter, case.input))
            scans.append(wall)
    text = "limit: cat %.3f s" % statistics.median(reads)
    if scans:
        expected = shell("wc -l < %s" % case.input)[2].strip()
        if stdout.strip() != expected:
            raise SystemExit("lfcount counted %s line feeds in %s, wc -l %s" % (stdout.strip(), case.input, expected))
        text += ", lfcount %.3f s; the program takes %.1f and %.1f times as long" % (
            statistics.median(scans), program / statistics.median(reads), program / statistics.median(scans))
    else:
        text += "; the program takes %.1f times as long (no %s: run.sh builds it)" % (
            program / statistics.median(reads), counter)
    print("%-14s %s" % ("", text), flush=True)


def pass_loop(build, runs):
    """Passes per second of a structure that does almost nothing per pass."""
    rates = []
    for _ in range(runs):
        wall, peak, stdout, _ = timed(runner(build, "passloop.stw"))
        result = json.loads(stdout)
        rates.append(result["passes"] / wall)
    print("%-14s %9.3f %s passes, %.0f passes per second (median), peak %.1f MiB" %
          ("pass loop", wall, result["passes"], statistics.median(rates), peak / 1024), flush=True)


def chain_file(items):
    """A Tiny constant, items - 2 string transforms, Uppercase and Lowercase by turns, and a
    Viewer, each linked to the next; returns its path and the text the Viewer must show."""
    path = os.path.join(DATA, "chain-%d.stw" % items)
    value = "Strand Wise"
    shown = value if items < 3 else (value.upper() if (items - 2) % 2 else value.lower())
    columns = 100

    def place(i):
        return 'left="%d" top="%d"' % (16 + (i % columns) * 140, 16 + (i // columns) * 80)

    elements = ['<swData version="1.0" scrollX="0" scrollY="0">',
             '<item class="tinyconst" %s width="155" height="60"><link name="output" ref="lp1" '
             'color="$0000FF"/><value>%s</value></item>' % (place(0), value)]
    for i in range(1, items - 1):
        elements.append('<item class="%s" %s width="121" height="57"><link name="input" ref="lp%d" '
                     'color="$0000FF"/><link name="output" ref="lp%d" color="$0000FF"/></item>'
                     % ("struppercase" if i % 2 else "strlowercase", place(i), i, i + 1))
    elements.append('<item class="viewer" %s width="211" height="194" wrap="0"><link name="input" ref="lp%d" '
                 'color="$0000FF"/></item>' % (place(items - 1), items - 1))
    elements.append("</swData>\n")
    os.makedirs(DATA, exist_ok=True)
    with open(path + ".part", "w") as out:
        out.write("\n".join(elements))
    os.replace(path + ".part", path)
    return path, shown


def structure_scale(build, runs):
    """Load and run time per item of chains of items; the goal is a time about linear in the items."""
    loads, runs_of = {}, {}
    for items in CHAIN_SIZES:
        path, shown = chain_file(items)
        load, run, peaks = [], [], []
        for _ in range(runs):
            load.append(timed([os.path.join(build, "strandwise-run"), "--no-run", path])[0])
            _, peak, stdout, _ = timed(runner(build, path))
            result = json.loads(stdout)
            if result["viewers"] != [shown] or result["message"] != "Done":
                raise SystemExit("structure: the chain of %d items showed %r (%s), not %r"
                                 % (items, result["viewers"], result["message"], shown))
            run.append(result["seconds"])
            peaks.append(peak)
        loads[items], runs_of[items] = statistics.median(load), statistics.median(run)
        print("%-14s %6d items: load %7.3f s (%5.1f us per item), run %7.3f s (%5.1f us per item), peak %.0f MiB"
              % ("structure", items, loads[items], loads[items] / items * 1e6, runs_of[items],
                 runs_of[items] / items * 1e6, max(peaks) / 1024), flush=True)
    big, small = CHAIN_SIZES[-1], CHAIN_SIZES[-2]
    load_ratio = loads[big] / loads[small]
    run_ratio = runs_of[big] / runs_of[small] if runs_of[small] > 0 else float("inf")
    misses = [what for what, ratio in (("load", load_ratio), ("run", run_ratio)) if ratio > CHAIN_GOAL]
    print("%-14s %d items against %d: load %.1f times as long, run %.1f times; goal %.1f   %s"
          % ("structure", big, small, load_ratio, run_ratio, CHAIN_GOAL, verdict(misses)), flush=True)


def run_seconds(stderr):
    """The run's own time from the closing line "N passes, S seconds, MESSAGE"."""
    return float(re.findall(r"(\d+) pass(?:es)?, ([0-9.]+) seconds", stderr)[-1][1])


def desktop(build, runs):
    """The filter structure run in the window program against the runner, in pairs. The goal
    compares the runs themselves (the closing line of each); whole-process times are shown beside
    them, the window's including the start of Xvfb and of the toolkit."""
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
    if first_difference("out/filter.out", "out/filter.tool") is not None:
        raise SystemExit("desktop: the window program's output differs")
    ratio = statistics.median(a / b if b > 0 else float("inf") for a, b in zip(window, headless))
    print(ROW % ("desktop", "strandwise-run", statistics.median(window), statistics.median(headless), ratio,
                 "%.2f" % DESKTOP_GOAL, "", verdict(["ratio"] if ratio > DESKTOP_GOAL else []))
          + "   (whole processes: %.3f and %.3f)" % (statistics.median(window_wall), statistics.median(headless_wall)),
          flush=True)


def callgrind_ir(command):
    """The instructions (Ir) callgrind counts for one run of command."""
    done = subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null"] + command,
                          cwd=HERE, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit("failed under callgrind (%d): %s\n%s" % (done.returncode, " ".join(command), done.stderr))
    return int(re.findall(r"Collected : (\d+)", done.stderr)[-1])


def instructions(build, cases, chains):
    print("instructions counted by callgrind (the same on every run); the cases read %s or %s"
          % (CRLF_SMALL, LF_SMALL), flush=True)
    run = os.path.join(build, "strandwise-run")
    for case in cases:
        with open(os.path.join(HERE, case.small), "rb") as data:
            lines = data.read().count(b"\n")
        options = ["--input", "1=" + case.small]
        if case.writer:
            options += ["--output", "%d=out/%s.callgrind" % (case.writer, case.name.replace(" ", "-"))]
        total = callgrind_ir([run] + options + [case.structure])
        start = callgrind_ir([run, "--no-run", case.structure])
        print("%-14s %10.1f Ir per line, %.1f less the load (%d lines; %d Ir, the load alone %d)"
              % (case.name, total / lines, (total - start) / lines, lines, total, start), flush=True)
    if chains:
        # The two smaller chains: 50,000 items take several minutes under callgrind.
        per_item = {}
        for items in CHAIN_SIZES[:2]:
            path, _ = chain_file(items)
            per_item[items] = callgrind_ir([run, path]) / items
            print("%-14s %10.1f Ir per item (a chain of %d, loaded and run)"
                  % ("structure", per_item[items], items), flush=True)
        small, big = CHAIN_SIZES[:2]
        print("%-14s %10.1f times the instructions for %.0f times the items"
              % ("structure", per_item[big] * big / (per_item[small] * small), big / small), flush=True)


def main():
    build = os.path.abspath(sys.argv[1])
    wanted = sys.argv[2:]
    runs = int(os.environ.get("BENCH_RUNS", "5"))
    os.makedirs(OUT, exist_ok=True)
    print_header(runs)
    chosen = [case for case in CASES if not wanted or case.name in wanted]
    for case in chosen:
        run_case(build, runs, case)
    if not wanted or "structure" in wanted:
        structure_scale(build, runs)
    if not wanted or "passloop" in wanted:
        pass_loop(build, runs)
    if not wanted or "desktop" in wanted:
        desktop(build, runs)
    if os.environ.get("BENCH_CALLGRIND") == "1":
        if shutil.which("valgrind"):
            instructions(build, chosen, not wanted or "structure" in wanted)
        else:
            print("instructions   skipped: valgrind is not installed (apt-get install valgrind)")
    else:
        print("instructions   not counted: BENCH_CALLGRIND=1 counts them under callgrind (slow)")


if __name__ == "__main__":
    main()
