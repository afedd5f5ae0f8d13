#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and runs
# every test there, the window's included when the window is built. Arguments go to cmake; JOBS
# sets the number of parallel jobs (default: every core).
#
# Leaks are looked for too; what the system libraries under Qt keep until the process ends
# (fonts, the offscreen platform, glib) is not counted: scripts/lsan.supp names them.
#
# The tests labelled "cluster" (scale/dask-run.py on a Dask cluster of this machine) run once, in
# the plain build: they exercise the Python side and its servers, which the sanitizers do not see.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRANDWISE_SANITIZE=ON \
    -DSTRANDWISE_WERROR="${STRANDWISE_WERROR:-OFF}" "$@" >/dev/null
jobs="${JOBS:-$(nproc)}"
cmake --build build-sanitize -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
ctest --output-on-failure -j"$jobs" -LE cluster
