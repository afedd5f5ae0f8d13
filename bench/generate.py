#!/usr/bin/env python3
"""Writes the benchmark's data files with a fixed seed, so every run measures the same bytes.

log-crlf.txt: log-like lines (timestamp, level, words, numbers) ending in CR LF.
log-lf.txt:   the same kind of lines ending in LF, for the block and separator readers.
lines-1m.txt: 1,000,000 short CR LF lines, for the pass-loop measurement.
log-crlf-20m.txt, log-lf-20m.txt: the first 20 MB or so of the two, for counting instructions
              under callgrind (the same seeds, so the same lines as the start of the large files).

A file is written again when its size is not the one asked for (the files end on the first chunk of
lines past it), so a change of BENCH_SIZE takes effect.
"""
import os
import random
import sys

# The lines of one write; the files end on the first whole chunk at or past the size asked for.
CHUNK_LINES = 10000
SLACK = 4 * 1000 * 1000  # well over one chunk of lines
CALLGRIND_SIZE = 20 * 1000 * 1000

LEVELS = ["INFO"] * 12 + ["DEBUG"] * 6 + ["WARN"] * 2 + ["ERROR"]
WORDS = ("request served cache miss hit user session opened closed queue worker started stopped "
         "retry timeout connection reset disk write read block index merge split join token parser "
         "config reload signal received handler value range offset").split()


def line(rng, n):
    hour, minute, second = rng.randrange(24), rng.randrange(60), rng.randrange(60)
    words = " ".join(rng.choice(WORDS) for _ in range(rng.randrange(2, 12)))
    numbers = " ".join("%d-%d" % (rng.randrange(10000), rng.randrange(1000)) for _ in range(rng.randrange(0, 3)))
    return "2026-12-%02d %02d:%02d:%02d.%03d [%s] #%d %s %s" % (
        1 + n % 28, hour, minute, second, rng.randrange(1000), rng.choice(LEVELS), n, words, numbers)


def write_lines(path, size, ending, seed):
    # Lines are drawn from a large pool of distinct ones: the data stays varied while the
    # generator writes 200 MB in seconds rather than minutes.
    rng = random.Random(seed)
    pool = [line(rng, n) + ending for n in range(200000)]
    written = 0
    with open(path, "w", newline="") as out:
        while written < size:
            chunk = "".join(rng.choices(pool, k=CHUNK_LINES))
            written += len(chunk)
            out.write(chunk)


def main():
    folder = sys.argv[1]
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 200 * 1000 * 1000
    os.makedirs(folder, exist_ok=True)
    jobs = [("log-crlf.txt", size, "\r\n", 1), ("log-lf.txt", size, "\n", 2),
            ("log-crlf-20m.txt", CALLGRIND_SIZE, "\r\n", 1), ("log-lf-20m.txt", CALLGRIND_SIZE, "\n", 2)]
    for name, want, ending, seed in jobs:
        path = os.path.join(folder, name)
        if not os.path.exists(path) or not want <= os.path.getsize(path) < want + SLACK:
            write_lines(path, want, ending, seed)
    path = os.path.join(folder, "lines-1m.txt")
    if not os.path.exists(path):
        with open(path, "w", newline="") as out:
            out.write("".join("%d\r\n" % i for i in range(1000000)))


if __name__ == "__main__":
    main()
