#!/usr/bin/env bash
# The window's --run-and-quit gives what the runner gives for the same structure: the viewers'
# text on standard output, the closing line on standard error, the same exit status.
#   run_and_quit.sh PROGRAM RUNNER FIXTURE
set -euo pipefail
program=$1
runner=$2
fixture=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A home of the test's own: the recent files the program writes stay in it.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

"$program" --run-and-quit "$fixture" >"$work/window.out" 2>"$work/window.err"
"$runner" "$fixture" >"$work/runner.out" 2>/dev/null
cmp "$work/window.out" "$work/runner.out" || { echo "the viewers' text differs from the runner's"; exit 1; }
grep -q '^1 passes, [0-9.]* seconds, Done$' "$work/window.err" || { cat "$work/window.err"; exit 1; }

# Output that cannot be written ends with the reason after the closing line, status 1.
status=0
"$program" --run-and-quit "$fixture" >/dev/full 2>"$work/full.err" || status=$?
[ "$status" -eq 1 ] || { echo "standard output on a full disk gave exit status $status, not 1"; exit 1; }
tail -n2 "$work/full.err" | head -n1 | grep -q '^1 passes, [0-9.]* seconds, Done$' || { cat "$work/full.err"; exit 1; }
[ "$(tail -n1 "$work/full.err")" = "Cannot write to standard output: No space left on device" ] ||
    { cat "$work/full.err"; exit 1; }

status=0
"$program" --run-and-quit "$work/missing.stw" >/dev/null 2>"$work/missing.err" || status=$?
[ "$status" -eq 2 ] || { echo "a missing file gave exit status $status, not 2"; exit 1; }
grep -q 'Could not load file.' "$work/missing.err" || { cat "$work/missing.err"; exit 1; }
echo "the window's run matches the runner's"
