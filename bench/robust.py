#!/usr/bin/env python3
"""Two figures of robustness, measured rather than tested:

scaling  load time of one Join with N linked inputs (N small constants), for N = 2,000 and
         20,000: pairing the links is linear when ten times the links take about ten times as long.
memory   peak memory of a File item reading one endless entry, from /dev/zero until a time limit,
         from a pipe that carries a known number of bytes, and from a file of a known size, against
         the bytes read.
stdin    peak memory of a Large file item reading 2 GiB of lines from standard input through a
         Select into a Large file item writing standard output (--input 1=- --output 3=-): it
         stays bounded (goal: under 64 MiB) whatever the size of the stream.

Usage: robust.py BUILD_DIR [scaling] [memory] [stdin]   (environment: BENCH_RUNS, default 5;
       STDIN_BYTES, the size of the stream, default 2 GiB)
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
    # A file tells its size, so the entry is made once at that size.
    sized = os.path.join(folder, "sized")
    subprocess.run(["bash", "-c", "head -c 256M /dev/zero > %s" % sized], check=True)
    whole = os.path.join(folder, "sized.stw")
    reader_file(whole, sized)
    wall, peak, _ = peak_and_wall([runner, whole])
    print("memory         a file of  256 MiB read as one entry: peak %.0f MiB (%.2f per MiB read) in %.2f s"
          % (peak / 1024, peak / 1024 / 256, wall), flush=True)
    os.remove(sized)


STDIN_LIMIT_MIB = 64


def standard_input(runner, folder):
    structure = os.path.join(folder, "stdin.stw")
    with open(structure, "w") as out:
        out.write('<swData><item class="largefile" readtype="0"><link name="read" ref="a"/><path>in</path></item>'
                  '<item class="select"><link name="input" ref="a"/><link name="match" ref="b"/>'
                  '<pattern>ERROR|WARN</pattern></item>'
                  '<item class="largefile"><link name="write" ref="b"/><path>out</path></item></swData>')
    size = int(os.environ.get("STDIN_BYTES", str(2 << 30)))
    peak_file = os.path.join(folder, "peak.txt")
    lines = "2026-12-05 10:00:00.000 [WARN] #17 queue worker retry 12-34\n" \
            "2026-12-05 10:00:01.000 [INFO] #18 request served cache hit 56-78"
    command = ("yes $'%s' | head -c %d | /usr/bin/time -v -o %s %s --input 1=- --output 3=- %s > /dev/null"
               % (lines, size, peak_file, runner, structure))
    start = time.perf_counter()
    done = subprocess.run(["bash", "-c", command], capture_output=True, text=True)
    wall = time.perf_counter() - start
    with open(peak_file) as report:
        peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report.read()).group(1))
    ending = done.stderr.strip().splitlines()[-1].split(", ")[-1] if done.stderr.strip() else "?"
    print("stdin          %.1f GiB of lines through standard input and output: %s in %.1f s, peak %.1f MiB "
          "(goal: under %d) %s" % (size / (1 << 30), ending, wall, peak / 1024, STDIN_LIMIT_MIB,
                                   "ok" if peak < STDIN_LIMIT_MIB * 1024 else "MISSED"), flush=True)


def main():
    runner = os.path.join(os.path.abspath(sys.argv[1]), "strandwise-run")
    wanted = sys.argv[2:] or ["scaling", "memory", "stdin"]
    with tempfile.TemporaryDirectory() as folder:
        if "scaling" in wanted:
            scaling(runner, folder)
        if "memory" in wanted:
            memory(runner, folder)
        if "stdin" in wanted:
            standard_input(runner, folder)


if __name__ == "__main__":
    main()
