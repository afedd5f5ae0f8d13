#!/usr/bin/env bash
# Builds the fuzz target with clang (build-fuzz/) and fuzzes the loader, saver and a bounded run
# for SECONDS (default 60) on FUZZ_JOBS processes (default: every core). The corpus grows in
# build-fuzz/corpus; the seeds are every structure of tests/ and examples/, copied at each run.
# A crash leaves its input in build-fuzz/artifacts/ and ends with a non-zero status. The last
# line gives the executions per second, all processes together.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-$(nproc)}"
command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed" >&2; exit 1; }

CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSTRANDWISE_FUZZ=ON \
    -DSTRANDWISE_BUILD_TESTS=OFF -DSTRANDWISE_BUILD_GUI=OFF -DSTRANDWISE_WERROR="${STRANDWISE_WERROR:-OFF}" >/dev/null
cmake --build build-fuzz -j"$jobs" --target strandwise_fuzz >/dev/null

seeds="$(mktemp -d)"
trap 'rm -rf "$seeds"' EXIT
find tests examples bench -name '*.stw' -exec cp {} "$seeds/" \;
mkdir -p build-fuzz/corpus build-fuzz/artifacts
log="build-fuzz/fuzz.log"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
build-fuzz/fuzz/strandwise_fuzz -fork="$jobs" -max_total_time="$seconds" -dict=fuzz/structure.dict \
    -max_len=65536 -timeout=20 -rss_limit_mb=2048 -artifact_prefix=build-fuzz/artifacts/ \
    build-fuzz/corpus "$seeds" >"$log" 2>&1 || status=$?

# The fork mode's status lines read "#EXECS: cov: ... exec/s: N ... time: Ts".
last="$(grep -E '^#[0-9]+: cov:' "$log" | tail -n 1 || true)"
tail -n 5 "$log"
if [ -n "$last" ]; then
    execs="$(sed -E 's/^#([0-9]+):.*/\1/' <<<"$last")"
    time="$(sed -E 's/.* time: ([0-9]+)s.*/\1/' <<<"$last")"
    echo "fuzz: $execs executions in ${time}s on $jobs processes: $((execs / (time > 0 ? time : 1))) executions per second"
fi
if [ "$status" -ne 0 ]; then
    echo "fuzz: the fuzzer found a fault (status $status); see $log and build-fuzz/artifacts/" >&2
fi
exit "$status"
