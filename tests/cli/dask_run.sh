#!/usr/bin/env bash
# scale/dask-run.py against a cluster on this machine: a dask-scheduler and two dask-worker
# processes on the loopback interface, each on a free port. bench/linewise.stw runs over a file of
# a few MB made here (CR LF and LF lines, lines the Select keeps and drops, numbers for the
# Replace, a last line without an end), cut into many parts; the joined output must be byte for
# byte that of one run over the whole file. A structure with an Invert is refused, naming it.
#   dask_run.sh RUNNER SOURCE_DIR
# Exit status 77 (skipped) where the Python module distributed or its programs are missing.
set -euo pipefail
runner=$1
source=$2
python=/usr/bin/python3
if ! "$python" -c 'import distributed' 2>/dev/null; then
    echo "dask_run: skipped: the Python module distributed is missing (scripts/setup.sh installs python3-distributed)"
    exit 77
fi
for program in dask-scheduler dask-worker; do
    if ! command -v "$program" >/dev/null 2>&1; then
        echo "dask_run: skipped: $program is not installed (scripts/setup.sh installs python3-distributed)"
        exit 77
    fi
done

work=$(mktemp -d)
pids=()
# A worker whose scheduler goes first may wait for it a long while: after five seconds it is
# killed outright.
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 50); do
        alive=0
        for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
        [ "$alive" -eq 0 ] && break
        sleep 0.1
    done
    for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

awk 'BEGIN {
    split("INFO ERROR WARN DEBUG", level, " ")
    for (i = 1; i <= 100000; i++)
        printf "2026-12-%02d [%s] #%d %d-%d request served%s", i % 28 + 1, level[i % 4 + 1], i, i * 7,
               i % 100, (i % 3 == 0 ? "\r\n" : "\n")
    printf "ERROR 1-2 the last line, without an end"
}' >"$work/input.txt"

port=$("$python" -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scheduler=tcp://127.0.0.1:$port
dask-scheduler --host 127.0.0.1 --port "$port" --no-dashboard --no-show >"$work/scheduler.log" 2>&1 &
pids+=($!)
for n in 1 2; do
    dask-worker "$scheduler" --host 127.0.0.1 --nthreads 1 --no-nanny --no-dashboard \
        --local-directory "$work/worker$n" >"$work/worker$n.log" 2>&1 &
    pids+=($!)
done
# Both workers joined, or the reason why not.
if ! "$python" - "$scheduler" <<'PY'; then
import sys
from distributed import Client
with Client(sys.argv[1], timeout="60s") as client:
    client.wait_for_workers(2, timeout=60)
PY
    cat "$work"/*.log
    exit 1
fi

"$runner" --quiet --input 1="$work/input.txt" --output 4=- "$source/bench/linewise.stw" >"$work/one.out"
"$python" "$source/scale/dask-run.py" --scheduler "$scheduler" --runner "$runner" --part-size 200K \
    -o "$work/dask.out" "$source/bench/linewise.stw" "$work/input.txt"
if ! cmp "$work/one.out" "$work/dask.out"; then
    echo "dask_run: the parts' output differs from the one run's"
    exit 1
fi
echo "dask_run: outputs identical ($(stat -c %s "$work/one.out") bytes)"

status=0
"$python" "$source/scale/dask-run.py" --scheduler "$scheduler" --runner "$runner" \
    -o "$work/refused.out" "$source/bench/invert.stw" "$work/input.txt" 2>"$work/refused.err" || status=$?
expected="strandwise-run: item 2 (invert) does not work line by line: the parts of a cut stream would give other bytes"
if [ "$status" -ne 5 ] || [ "$(cat "$work/refused.err")" != "$expected" ]; then
    echo "dask_run: the structure with an Invert was not refused as expected (status $status):"
    cat "$work/refused.err"
    exit 1
fi
echo "dask_run: the structure with an Invert refused"
