#!/usr/bin/env bash
# bench/scale-out.sh on a small file made here: CR LF and LF lines, lines that the Select keeps
# and drops, numbers for the Replace, and a last line without an end, cut into twelve parts.
#   scale_out.sh RUNNER SOURCE_DIR
set -euo pipefail
runner=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk 'BEGIN {
    split("INFO ERROR WARN DEBUG", level, " ")
    for (i = 1; i <= 20000; i++)
        printf "2026-12-%02d [%s] #%d %d-%d%s", i % 28 + 1, level[i % 4 + 1], i, i * 7, i % 100,
               (i % 3 == 0 ? "\r\n" : "\n")
    printf "ERROR 1-2 the last line, without an end"
}' >"$work/input.txt"
SCALE_JOBS=4 SCALE_BLOCK=-3 "$source/bench/scale-out.sh" "$runner" "$work/input.txt"
