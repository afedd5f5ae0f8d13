#!/usr/bin/env bash
# Runs every example of examples/ through the runner, each from a copy of its own folder (as File >
# Examples leaves it, and as a user runs it: relative file names are taken from the current
# folder), and compares what its viewers write with its expected-output.txt. Each example is a
# folder NAME holding NAME.stw, the files it reads, expected-output.txt, and a Comment item that
# explains the structure.
#   examples.sh RUNNER EXAMPLES_DIR
set -euo pipefail
runner=$(realpath "$1")
examples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count=0
failed=0
for folder in "$examples"/*/; do
    name=$(basename "$folder")
    count=$((count + 1))
    if [ ! -f "$folder/$name.stw" ] || [ ! -f "$folder/expected-output.txt" ]; then
        echo "$name: the folder lacks $name.stw or expected-output.txt"
        failed=$((failed + 1))
        continue
    fi
    if ! grep -q '<item class="comment"' "$folder/$name.stw"; then
        echo "$name: no Comment item explains the structure"
        failed=$((failed + 1))
    fi
    cp -r "$folder" "$work/$name"
    status=0
    (cd "$work/$name" && "$runner" -q --timeout 30 "$name.stw" >"$work/$name.out" 2>"$work/$name.err") || status=$?
    if [ "$status" -ne 0 ]; then
        echo "$name: the runner ended with status $status: $(cat "$work/$name.err")"
        failed=$((failed + 1))
    elif ! cmp -s "$work/$name.out" "$folder/expected-output.txt"; then
        echo "$name: the output differs from expected-output.txt:"
        diff "$folder/expected-output.txt" "$work/$name.out" | head -n 20 || true
        failed=$((failed + 1))
    fi
done
echo "$count examples, $failed failed"
[ "$count" -gt 0 ] && [ "$failed" -eq 0 ]
