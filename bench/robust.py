#!/usr/bin/env python3
"""Two figures of robustness, measured rather than tested:

scaling  load time of one Join with N linked inputs (N small constants), for N = 2,000 and
         20,000: pairing the links is linear when ten times the links take about ten times as long.
memory   peak memory of a File item reading one endless entry, from /dev/zero until a time limit,
         and from a pipe that carries a known number of bytes, against the bytes read.

Usage: robust.py BUILD_DIR [scaling] [memory]   (environment: BENCH_RUNS, default 5)
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

RUNS = int(os.environ.get("BENCH_RUNS", "5"))


def join_file(path, inputs):
    parts = ['<swData><item class="join" inputs="%d">' % inputs]
    parts += ['<link name="input%d" ref="j%d"/>' % (i, i) for i in range(1, inputs + 1)]
    parts.append("</item>")
    parts += ['<item class="tinyconst"><link name="output" ref="j%d"/></item>' % i for i in range(1, inputs + 1)]
    parts.append("</swData>")
    with open(path, "w") as out:
        out.write("".join(parts))


def peak_and_wall(command, stdin=None):
    start = time.perf_counter()
    done = subprocess.run(["/usr/bin/time", "-v"] + command, stdin=stdin, capture_output=True, text=True)
    wall = time.perf_counter() - start
    peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", done.stderr).group(1))
    return wall, peak, done


def scaling(runner, folder):
    times = {}
    for inputs in (2000, 20000):
        path = os.path.join(folder, "join-%d.stw" % inputs)
        join_file(path, inputs)
        times[inputs] = statistics.median(peak_and_wall([runner, "--no-run", path])[0] for _ in range(RUNS))
        print("scaling        %6d linked inputs load in %.3f s" % (inputs, times[inputs]), flush=True)
    print("scaling        ten times the links take %.1f times as long (linear: about 10)"
          % (times[20000] / times[2000]), flush=True)


def reader_file(path, source):
    with open(path, "w") as out:
        out.write('<swData><item class="file"><link name="read" ref="a"/><path>%s</path></item>'
                  '<item class="drop"><link name="inout" ref="a"/></item></swData>' % source)


def memory(runner, folder):
    endless = os.path.join(folder, "zero.stw")
    reader_file(endless, "/dev/zero")
    for seconds in ("0.5", "2"):
        wall, peak, done = peak_and_wall([runner, "--timeout", seconds, endless])
        print("memory         /dev/zero, --timeout %-4s ended %s in %.2f s, peak %.0f MiB"
              % (seconds, done.stderr.splitlines()[1].split(", ")[-1] if done.stderr else "?", wall, peak / 1024),
              flush=True)
    pipe = os.path.join(folder, "pipe")
    os.mkfifo(pipe)
    piped = os.path.join(folder, "pipe.stw")
    reader_file(piped, pipe)
    for mib in (64, 512):
        feeder = subprocess.Popen(["bash", "-c", "head -c %dM /dev/zero > %s" % (mib, pipe)])
        wall, peak, _ = peak_and_wall([runner, piped])
        feeder.wait()
        print("memory         a pipe of %4d MiB read as one entry: peak %.0f MiB (%.2f per MiB read)"
              % (mib, peak / 1024, peak / 1024 / mib), flush=True)


def main():
    runner = os.path.join(os.path.abspath(sys.argv[1]), "strandwise-run")
    wanted = sys.argv[2:] or ["scaling", "memory"]
    with tempfile.TemporaryDirectory() as folder:
        if "scaling" in wanted:
            scaling(runner, folder)
        if "memory" in wanted:
            memory(runner, folder)


if __name__ == "__main__":
    main()
