#!/usr/bin/env bash
# Scales a line-wise structure out over every core: GNU parallel cuts one large file into parts at
# line ends (--pipepart --block), each part goes through its own strandwise-run on standard input,
# and the outputs are joined in order (-k). The joined output must be byte for byte the output of
# one run over the whole file; the script prints both times and the speed-up.
#
#   bench/scale-out.sh RUNNER INPUT [STRUCTURE]
#
# STRUCTURE (default bench/linewise.stw: Large file lines -> Select ERROR|WARN -> Replace
# (\d+)-(\d+) by $2-$1 -> Large file) must read with item 1 and write with its last item.
# Environment: SCALE_JOBS, the jobs at once (default: every core); SCALE_BLOCK, the --block of
# GNU parallel (default -1: one part per job; -4: four per job). The parts are written to a
# folder of their own, removed at the end.
# Exit status: 0 identical, 1 different or a run failed, 2 usage, 77 GNU parallel is missing.
set -euo pipefail
if [ $# -lt 2 ]; then
    sed -n '2,16p' "$0" >&2
    exit 2
fi
runner=$(realpath "$1")
input=$(realpath "$2")
structure=$(realpath "${3:-$(dirname "$0")/linewise.stw}")
jobs=${SCALE_JOBS:-$(nproc)}
block=${SCALE_BLOCK:--1}
if ! command -v parallel >/dev/null 2>&1; then
    echo "scale-out: skipped: GNU parallel is not installed (scripts/setup.sh installs it)"
    exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$runner" --list "$structure" >"$work/list" 2>"$work/list.err" || {
    cat "$work/list.err" >&2
    exit 1
}
last=$(tail -1 "$work/list" | cut -f1)

now() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.3f", b - a }'; }

start=$(now)
"$runner" --input 1="$input" --output "$last=-" "$structure" >"$work/single.out" 2>"$work/single.err" || {
    cat "$work/single.err" >&2
    exit 1
}
single=$(since "$start")

start=$(now)
parallel --will-cite --pipepart -a "$input" --block "$block" -j "$jobs" -k --halt now,fail=1 \
    -q "$runner" --input 1=- --output "$last=-" "$structure" >"$work/parallel.out" 2>"$work/parallel.err" || {
    echo "scale-out: a job failed:" >&2
    grep -v ' items\? loaded, \| pass\(es\)\?, .*, Done$' "$work/parallel.err" >&2 || true
    exit 1
}
spread=$(since "$start")
parts=$(grep -c ' pass\(es\)\?, ' "$work/parallel.err" || true)

bytes=$(stat -c %s "$work/single.out")
speedup=$(awk -v a="$single" -v b="$spread" 'BEGIN { printf "%.1f", a / b }')
echo "scale-out: one run $single s; $parts parts on $jobs jobs $spread s; speed-up $speedup"
if cmp -s "$work/single.out" "$work/parallel.out"; then
    echo "scale-out: outputs identical ($bytes bytes)"
else
    echo "scale-out: outputs differ: $(cmp "$work/single.out" "$work/parallel.out" || true)"
    exit 1
fi
