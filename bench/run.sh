#!/usr/bin/env bash
# Builds the project (Release) and the line feed counter bench/lfcount.c, writes the benchmark data
# once (fixed seed, about 400 MB in bench/data), and compares each structure in bench/ with the
# standard tool for the same job and its fastest peers (scripts/setup.sh installs ripgrep and mawk).
# Arguments: case names to run only those (filter replace "reverse order" count split case
# structure passloop desktop). BENCH_RUNS sets the pairs per comparison (default 5); BENCH_SIZE the
# data size in bytes (default 200000000); BENCH_CALLGRIND=1 also counts instructions per line under
# valgrind's callgrind, where valgrind is installed (slow: minutes).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench -j"$(nproc)" >/dev/null
cc -O2 -o build-bench/lfcount bench/lfcount.c
python3 bench/generate.py bench/data "${BENCH_SIZE:-200000000}"
python3 bench/bench.py build-bench "$@"
# Undo and redo on a structure of 1,000 items and 1,000 links; the overview's drawing.
if [ $# -eq 0 ]; then
    build-bench/strandwise-undo-bench
    build-bench/src/app/strandwise-undo-window-bench
    # The overview drawing 10,000 items and links.
    build-bench/src/app/strandwise-overview-bench
fi
